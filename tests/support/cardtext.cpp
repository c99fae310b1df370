/*
 * Parses the space-separated card notation into card words and writes cards back as that text, so
 * tests can state hands and plays as strings. Cards numbers each token by its position after
 * firstNumber, HandOf re-sorts that result into hand order, TableOf turns it into table entries,
 * and CardText reverses the parse.
 */
#include "support/cardtext.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace tarvel::testing {
namespace {

const QString kRanks = QStringLiteral("3456789TJQKA2");
const QString kSuits = QStringLiteral("dchs");
constexpr int kSuitBits[] = {suit::kDiamonds, suit::kClubs, suit::kHearts, suit::kSpades};

// Both jokers take the diamonds suit bit; any other token must be exactly a rank character then a
// suit character, or std::invalid_argument is thrown.
CardWord Parse(const QString& token, int number) {
  if (token == QLatin1String("sj")) return MakeCardWord(suit::kDiamonds, rank::kSmallJoker, number);
  if (token == QLatin1String("bj")) return MakeCardWord(suit::kDiamonds, rank::kBigJoker, number);
  const qsizetype r = token.size() == 2 ? kRanks.indexOf(token[0]) : -1;
  const qsizetype s = token.size() == 2 ? kSuits.indexOf(token[1]) : -1;
  if (r < 0 || s < 0) throw std::invalid_argument("not a card: " + token.toStdString());
  // The rank is its index in kRanks counted up from rank::kThree; for example "Ts" gives r = 7 and
  // s = 3, so spades at rank::kThree + 7.
  return MakeCardWord(kSuitBits[s], rank::kThree + static_cast<int>(r), number);
}

}  // namespace

std::vector<CardWord> Cards(const char* text, int firstNumber) {
  std::vector<CardWord> out;
  // Empty pieces from repeated spaces are skipped, so they take no card number.
  for (const QString& token : QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts))
    out.push_back(Parse(token, firstNumber + static_cast<int>(out.size())));
  return out;
}

std::vector<CardWord> HandOf(const char* text, int firstNumber) {
  std::vector<CardWord> out = Cards(text, firstNumber);
  // A stable sort keeps equal cards in the order written.
  std::stable_sort(out.begin(), out.end(), HandOrderBefore);
  return out;
}

std::vector<TableCard> TableOf(const char* text) {
  std::vector<TableCard> out;
  for (CardWord c : Cards(text)) out.push_back(TableCardOf(c));
  return out;
}

QString CardText(const std::vector<CardWord>& cards) {
  QStringList out;
  for (CardWord c : cards) {
    const int r = CardRank(c);
    if (r == rank::kSmallJoker || r == rank::kBigJoker) {
      out << (r == rank::kSmallJoker ? QStringLiteral("sj") : QStringLiteral("bj"));
      continue;
    }
    const int s = BitIndex(static_cast<std::uint8_t>(CardSuitBit(c)));
    // Ranks outside three to two print as '?', and the suit index is masked to stay inside kSuits.
    out << QString(r >= rank::kThree && r <= rank::kTwo ? kRanks[r - rank::kThree] : u'?') +
               kSuits[s & 3];
  }
  return out.join(u' ');
}

}  // namespace tarvel::testing
