#pragma once
// A table in the middle of a deal, brought about as a player's client gets there: start-up for
// a screen, four PlayerJoin messages and the two Deal messages through the client's handlers,
// then a trick in progress and the own turn.

#include <QSize>

namespace tarvel::testing {

class Harness;

// The own seat is seat bit 2; the right seat (bit 1) and the player hold ten cards.
void PlayMidDealTable(Harness& h, QSize screen);

}  // namespace tarvel::testing
