#pragma once
// The phase of the deal: the table's flags that say whether a deal is on, whether the table has
// been reset for the next one and whether the own turn is open. Anyone reads them; only the
// transitions below change them, one call for each event, so that a handler cannot leave the
// flags half changed.

#include "client/ownedflag.h"

namespace tarvel {

class Table;

// A flag of the phase: reads as a bool, and is set only by the transitions of this header.
class PhaseChange;
using PhaseFlag = OwnedFlag<PhaseChange>;

namespace phase {

// A Deal message: a deal is in progress, its previous trick may be shown, and no turn of the
// player is open.
void DealStarted(Table& table);
// The server opened the player's turn: they may play or pass, and the play controls are up.
// leads: the turn starts a trick.
void TurnOpened(Table& table, bool leads);
// The play controls are down (a pass, another seat's turn); the turn itself stays with the
// player until the next notice.
void ControlsClosed(Table& table);
// The player's turn is over: a play was sent or its time ran out.
void TurnClosed(Table& table);
// The deal was broken off before its settlement (a departure, leaving, a reset).
void DealEnded(Table& table);
// The deal was settled: no deal, and the table waits for its reset before the next one.
void DealSettled(Table& table);
// The table was reset for the next deal.
void TablePrepared(Table& table);
// A seat was vacated: the table is reset again once it fills.
void SeatVacated(Table& table);
// The table is given up: no deal, and a new game starts with a reset.
void TableClosed(Table& table);

}  // namespace phase
}  // namespace tarvel
