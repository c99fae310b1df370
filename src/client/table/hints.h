#pragma once
// Hints: which cards of the own hand to propose. Repeated requests walk the candidates from the
// lowest card upwards and then start again; the cursor says where the next request starts.
// Pure functions over the hand (in hand order, highest first) and the play to beat.

#include <span>
#include <vector>

#include "client/table/playcheck.h"
#include "wire/cards.h"

namespace tarvel {

struct HintChoice {
  enum class Action {
    Nothing,  // nothing raised; the next request searches again
    Raise,    // raise slots
    Pass,     // nothing in the hand beats the table
  };
  Action action = Action::Nothing;
  // Hand slots to raise, lowest card first.
  std::vector<int> slots;
  // Where the next request starts (an index into the hand's ranks from the lowest card).
  int cursor = 0;
  friend bool operator==(const HintChoice&, const HintChoice&) = default;
};

// The own seat leads: the run of equal ranks (at most four) that starts at cursor.
HintChoice HintLead(std::span<const CardWord> hand, int cursor);

// A play of tableType cards to beat: the first combination from cursor up of the same size and
// a higher rank, or the two jokers against a pair. Passes when a search from the lowest card
// finds none, when the table holds the joker pair, and for a type the game does not know.
HintChoice HintFollow(int tableType, std::span<const TableCard> tableCards,
                      std::span<const CardWord> hand, int cursor);

}  // namespace tarvel
