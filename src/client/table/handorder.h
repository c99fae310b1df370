#pragma once
// Hand order, the order in which every hand is kept: higher rank first, and within a rank spades,
// hearts, clubs, diamonds. A rule over card values; the hand display applies it.

#include <span>

#include "wire/cards.h"

namespace tarvel {

// Puts cards into hand order in place: an exchange pass by rank, then one by suit within each
// rank. Cards equal in rank and suit keep the order those passes leave them in.
void SortHand(std::span<CardWord> cards);

}  // namespace tarvel
