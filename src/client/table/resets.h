#pragma once
// State resets of the table model.

namespace tarvel {

class Client;

// Prepares the table state for the next deal when the player continues.
void ResetForNextDeal(Client& client);
// Clears the table state when a seat is given up.
void ResetOnLeave(Client& client);

}  // namespace tarvel
