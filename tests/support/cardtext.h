#pragma once
// Cards written as tests read them: "9h" nine of hearts, "Ts" ten of spades, "Ad", "2c", and the
// jokers "sj" and "bj". Card numbers count up from first in the order written.

#include <QString>
#include <vector>

#include "client/table/playcheck.h"
#include "wire/cards.h"

namespace tarvel::testing {

// The cards in the order written.
std::vector<CardWord> Cards(const char* text, int firstNumber = 0);
// The same, in hand order (highest first), as a hand is kept.
std::vector<CardWord> HandOf(const char* text, int firstNumber = 0);
// A play on the table as its entries (rank * 256 + suit bit), in the order written.
std::vector<TableCard> TableOf(const char* text);
// "9h Ts" back from cards, for messages.
QString CardText(const std::vector<CardWord>& cards);

}  // namespace tarvel::testing
