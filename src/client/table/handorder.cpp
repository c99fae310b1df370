/*
 * Orders a hand in place with two exchange passes: highest rank first, then higher suit bit first
 * within a rank.
 */
#include "client/table/handorder.h"

#include <utility>

namespace tarvel {

void SortHand(std::span<CardWord> cards) {
  const std::size_t n = cards.size();
  for (std::size_t i = 0; i + 1 < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (CardRank(cards[i]) < CardRank(cards[j])) std::swap(cards[i], cards[j]);
  // This pass swaps only cards of equal rank, so the rank order left by the first pass stays.
  for (std::size_t i = 0; i + 1 < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (CardRank(cards[i]) == CardRank(cards[j]) && CardSuitBit(cards[i]) < CardSuitBit(cards[j]))
        std::swap(cards[i], cards[j]);
}

}  // namespace tarvel
