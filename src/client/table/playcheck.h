#pragma once
// The play check: whether picked cards form a combination, and whether it beats the play on the
// table. Pure functions over card values; the submission, the hints and the notices use them.

#include <cstdint>
#include <span>

#include "wire/cards.h"

namespace tarvel {

// An entry of the play to beat: rank * 256 + suit bit.
using TableCard = std::int32_t;

constexpr TableCard TableCardOf(CardWord word) { return CardRank(word) * 256 + CardSuitBit(word); }
constexpr TableCard TableCardOf(int rank, int suitBit) { return rank * 256 + suitBit; }
constexpr int TableCardRank(TableCard entry) { return entry / 256; }

// Whether a word names a card of the game: ranks 3..2 in one of the four suits, or a joker
// (suit bit 1). Only the low nibble of the suit byte counts.
constexpr bool IsCard(CardWord word) {
  const int r = CardRank(word);
  const int s = CardSuitBit(word);
  if (r == rank::kSmallJoker || r == rank::kBigJoker) return s == suit::kDiamonds;
  return r >= rank::kThree && r <= rank::kTwo &&
         (s == suit::kDiamonds || s == suit::kClubs || s == suit::kHearts || s == suit::kSpades);
}

// True for fewer than two cards, for two jokers, and for cards of one rank.
bool AllSameRank(std::span<const CardWord> cards);

// The type of a combination, its number of cards: a single, two or more cards of one rank, or
// the two jokers (a pair). 0 when the cards form no combination.
int ClassifyPlay(std::span<const CardWord> cards);

// Whether cards of type beat the play on the table: the same type and a higher first rank. The
// first card decides, so the jokers (big joker first in hand order) beat every pair.
bool BeatsTable(std::span<const CardWord> cards, int type, std::span<const TableCard> tableCards,
                int tableType);

// The whole check of a submission: the type of cards when they form a combination that leads
// (tableType 0) or beats the table; 0 otherwise.
int CheckPlay(std::span<const CardWord> cards, std::span<const TableCard> tableCards,
              int tableType);

}  // namespace tarvel
