#pragma once
// Emptying seats on the table window and in the model.

namespace tarvel {

class Client;

// Clears position k's portrait and its name, cash and level labels.
void ClearSeatDisplay(Client& client, int position);

// What closing the table does to the seats: every position emptied (names, seat bits, player
// information), the ready marks hidden and the seated count back to 0.
void ClearAllSeats(Client& client);

}  // namespace tarvel
