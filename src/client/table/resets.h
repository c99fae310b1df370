#pragma once
// State resets of the table model. Seats, names and player information survive both.

namespace tarvel {

class Client;

// Empties the hands before the next deal when the player continues. The packet rings start again
// at index 0 but keep what they hold: packets received and not yet dispatched, one still
// arriving, and packets not yet sent.
void ResetForNextDeal(Client& client);
// The player goes on to the next deal (continue button or countdown): unless that already
// happened, the table is reset, the hands emptied and the table marked prepared.
void PrepareNextDeal(Client& client);
// Empties the hands for a new game, when the table fills or is given up; the next deal resets
// the table again.
void ResetOnLeave(Client& client);

}  // namespace tarvel
