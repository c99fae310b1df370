/*
 * Checks a picked play. ClassifyPlay gives its size when its cards share a rank or are two cards
 * above rank two. BeatsTable compares first ranks against the table's first entry, and CheckPlay
 * combines the two.
 */
#include "client/table/playcheck.h"

namespace tarvel {

bool AllSameRank(std::span<const CardWord> cards) {
  if (cards.size() < 2) return true;
  // Two cards both ranked above rank::kTwo (the jokers, by the header) pass as one pair.
  if (cards.size() == 2 && CardRank(cards[0]) > rank::kTwo && CardRank(cards[1]) > rank::kTwo)
    return true;
  const int first = CardRank(cards[0]);
  for (CardWord c : cards)
    if (CardRank(c) != first) return false;
  return true;
}

int ClassifyPlay(std::span<const CardWord> cards) {
  const int n = static_cast<int>(cards.size());
  return n == 1 || AllSameRank(cards) ? n : 0;
}

bool BeatsTable(std::span<const CardWord> cards, int type, std::span<const TableCard> tableCards,
                int tableType) {
  if (type != tableType || cards.empty() || tableCards.empty()) return false;
  // Only the first cards are compared, so the play's order decides. In hand order it starts with
  // its highest card.
  return TableCardRank(tableCards[0]) < CardRank(cards[0]);
}

int CheckPlay(std::span<const CardWord> cards, std::span<const TableCard> tableCards,
              int tableType) {
  const int type = ClassifyPlay(cards);
  if (type == 0) return 0;
  return tableType == 0 || BeatsTable(cards, type, tableCards, tableType) ? type : 0;
}

}  // namespace tarvel
