#pragma once

namespace tarvel {

class Client;

// Hides and clears the table's per-deal controls before a new game and on every teardown.
void ResetTable(Client& client);
// Hides the own hand's nine card images and puts them back on the hand row, unpicked.
void ClearOwnHand(Client& client);

}  // namespace tarvel
