#pragma once
// Which cards of a hand a play takes. A card is known by its rank and suit: the deck holds one
// of each, so the server's card numbers are not needed to find it.

#include <span>
#include <vector>

#include "client/table/table.h"
#include "wire/cards.h"

namespace tarvel {

constexpr bool SameCard(CardWord a, CardWord b) {
  return CardRank(a) == CardRank(b) && CardSuitBit(a) == CardSuitBit(b);
}

// The slots of player's hand that hold cards: the first CardCount, within the hand.
std::span<const HandSlot> HeldSlots(const PlayerRecord& player);

// The cards of slots, in their order.
std::vector<CardWord> CardsOf(std::span<const HandSlot> slots);

// Whether a and b hold the same cards, in any order.
bool SameCards(std::span<const CardWord> a, std::span<const CardWord> b);

// The slots of hand that hold the cards of play, in hand order, each slot at most once; a card
// the hand does not hold takes none.
std::vector<int> SlotsHolding(std::span<const HandSlot> hand, std::span<const CardWord> play);

}  // namespace tarvel
