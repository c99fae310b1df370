/*
 * Finds which hand slots a play uses, comparing cards by rank and suit only. HeldSlots cuts a
 * player's hand to its held slots, and CardsOf reads their cards. SameCards compares two card
 * lists as multisets. SlotsHolding maps a play back onto slot indices.
 */
#include "client/table/handcards.h"

#include <algorithm>

namespace tarvel {

bool SameCards(std::span<const CardWord> a, std::span<const CardWord> b) {
  // Each card of a is counted in both lists, so repeats must match in number. For example, a =
  // {3♠,3♠} and b = {3♠,4♠} have equal sizes, but 3♠ counts 2 against 1.
  return a.size() == b.size() && std::all_of(a.begin(), a.end(), [&](CardWord card) {
           const auto same = [card](CardWord other) { return SameCard(card, other); };
           return std::count_if(a.begin(), a.end(), same) ==
                  std::count_if(b.begin(), b.end(), same);
         });
}

std::span<const HandSlot> HeldSlots(const PlayerRecord& player) {
  return std::span<const HandSlot>(player.Hand)
      .first(static_cast<std::size_t>(std::clamp<int>(player.CardCount, 0, kHandSlots)));
}

std::vector<CardWord> CardsOf(std::span<const HandSlot> slots) {
  std::vector<CardWord> cards;
  cards.reserve(slots.size());
  for (const HandSlot& slot : slots) cards.push_back(slot.Card);
  return cards;
}

std::vector<int> SlotsHolding(std::span<const HandSlot> hand, std::span<const CardWord> play) {
  // taken stops a second card of the same rank and suit in play from claiming the slot the first
  // one took.
  std::vector<bool> taken(hand.size(), false);
  for (CardWord card : play) {
    for (std::size_t i = 0; i < hand.size(); ++i) {
      if (taken[i] || !SameCard(hand[i].Card, card)) continue;
      taken[i] = true;
      break;
    }
  }
  std::vector<int> slots;
  for (std::size_t i = 0; i < hand.size(); ++i)
    if (taken[i]) slots.push_back(static_cast<int>(i));
  return slots;
}

}  // namespace tarvel
