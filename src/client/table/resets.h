#pragma once
// State resets of the table model. Seats, names and player information survive both.

namespace tarvel {

class Client;

// Empties the hands before the next deal when the player continues; packets received but not
// dispatched and packets not yet sent are dropped with the rings.
void ResetForNextDeal(Client& client);
// The player goes on to the next deal (continue button or countdown): unless that already
// happened, the table is reset, the hands emptied and the table marked prepared.
void PrepareNextDeal(Client& client);
// Empties the hands for a new game, when the table fills or is given up; the next deal resets
// the table again.
void ResetOnLeave(Client& client);

}  // namespace tarvel
