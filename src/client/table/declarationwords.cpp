/*
 * Holds the table of declaration words and the lookups that read it by value, by offer and by
 * answer code. AcesRevealed says which red aces a declaration shows. BubbleForm picks one of the
 * three bubble shapes by seat. RedAcesAmong reads the red aces in a hand. JudgeTeams works out
 * team marks from the own hand, the revealed aces and the seats that answered as red.
 */
#include "client/table/declarationwords.h"

#include <algorithm>

#include "wire/dealmessages.h"

namespace tarvel {
namespace {

using namespace declaration;

// 天独 is answered as 天跟.
constexpr DeclarationWord kWords[] = {
    {kSilent, 1, 0, kSilent, {}},
    {kFollow, 2, 1, kFollow, u"跟："},
    {kDeclare, 0, 2, kDeclare, u"宣："},
    {kLoneDeclare, 3, 3, kLoneDeclare, u"独："},
    {kHeavenDeclare, 4, 4, kHeavenDeclare, u"天宣："},
    {kSurrender, 5, 5, kSurrender, {}},
    {kHeavenFollow, 6, 6, kHeavenFollow, u"天跟："},
    {kHeavenLone, 7, 7, kHeavenFollow, u"天独："},
};

// Marks a red ace whose holder is not known.
constexpr int kNoHolder = -1;

}  // namespace

// Linear scan in table order. The first entry with the value wins.
std::optional<DeclarationWord> WordOfValue(std::uint16_t value) {
  for (const DeclarationWord& w : kWords)
    if (w.Value == value) return w;
  return std::nullopt;
}

// Any other word whose offer equals the given one is returned, the first in table order.
std::optional<DeclarationWord> WordOfOffer(std::uint16_t offer) {
  // 不说话 is never the offered declaration: it comes with every offer.
  for (const DeclarationWord& w : kWords)
    if (w.Value != kSilent && OfferOf(w.Value) == offer) return w;
  return std::nullopt;
}

// The first entry in table order with the code wins.
std::optional<DeclarationWord> WordOfCode(int code) {
  for (const DeclarationWord& w : kWords)
    if (w.AnswerCode == code) return w;
  return std::nullopt;
}

// A single-ace declaration reveals an ace only when the mask names exactly one. Example: kFollow
// with mask kBoth reveals none. Lone declarations reveal both only with kBoth. Every other value
// reveals nothing.
RevealedAces AcesRevealed(std::uint16_t value, std::uint8_t mask) {
  switch (value) {
    case kFollow:
    case kDeclare:
    case kHeavenDeclare:
    case kHeavenFollow:
      return {mask == redace::kHearts, mask == redace::kDiamonds};
    case kLoneDeclare:
    case kHeavenLone:
      return mask == redace::kBoth ? RevealedAces{true, true} : RevealedAces{};
    default:
      return {};
  }
}

// Position 0 uses form 0, position 3 uses form 2 and every other position uses form 1.
int BubbleForm(int position) {
  if (position == 0) return 0;
  return position == 3 ? 2 : 1;
}

// ORs one bit per red ace found, so a card seen twice changes nothing.
std::uint8_t RedAcesAmong(std::span<const CardWord> cards) {
  std::uint8_t mask = 0;
  for (CardWord card : cards) {
    if (CardCode(card) == kRedAceHeartsCode) mask |= redace::kHearts;
    if (CardCode(card) == kRedAceDiamondsCode) mask |= redace::kDiamonds;
  }
  return mask;
}

TeamMarks JudgeTeams(std::uint8_t ownAces, int heartsSeat, int diamondsSeat,
                     const TeamMarks& answered) {
  // The holder of an ace: the own seat when the hand holds it, else where it was revealed.
  auto holder = [ownAces](std::uint8_t ace, int revealedAt) {
    // A revealed seat counts only in 1 to kSeats - 1. The own seat is known only from the own
    // hand.
    if ((ownAces & ace) != 0) return 0;
    return revealedAt >= 1 && revealedAt < kSeats ? revealedAt : kNoHolder;
  };
  const int hearts = holder(redace::kHearts, heartsSeat);
  const int diamonds = holder(redace::kDiamonds, diamondsSeat);
  std::array<bool, kSeats> red{};
  if (hearts != kNoHolder) red[static_cast<std::size_t>(hearts)] = true;
  if (diamonds != kNoHolder) red[static_cast<std::size_t>(diamonds)] = true;
  const bool bothKnown = hearts != kNoHolder && diamonds != kNoHolder;
  // Answers from seats 1 and up are added only when the red seats would still number two or fewer.
  // Otherwise the answers are ignored.
  if (!bothKnown) {
    std::array<bool, kSeats> withAnswers = red;
    for (int p = 1; p < kSeats; ++p)
      if (answered[static_cast<std::size_t>(p)] == team::kRed)
        withAnswers[static_cast<std::size_t>(p)] = true;
    if (std::count(withAnswers.begin(), withAnswers.end(), true) <= 2) red = withAnswers;
  }
  // Two seats holding a red ace each are the whole red team.
  const bool allKnown = bothKnown || std::count(red.begin(), red.end(), true) == 2;
  TeamMarks marks{};
  for (int p = 0; p < kSeats; ++p) {
    const auto i = static_cast<std::size_t>(p);
    if (red[i]) {
      marks[i] = team::kRed;
    } else if (allKnown || p == 0) {
      marks[i] = team::kBlack;
    }
  }
  return marks;
}

}  // namespace tarvel
