#pragma once
// Emptying seats on the table window and in the model.

namespace tarvel {

class Client;

// What the table shows about the seats is also what the client knows of them: a position is
// seated while its name label has a caption, and ready while its ready mark shows. These are
// the only readers of those controls.
bool Seated(Client& client, int position);
bool ReadyShown(Client& client, int position);

// Clears position k's portrait and its name, cash and level labels.
void ClearSeatDisplay(Client& client, int position);

// What closing the table does to the seats: every position emptied (names, seat bits, player
// information), the ready marks hidden and the seated count back to 0.
void ClearAllSeats(Client& client);

}  // namespace tarvel
