#pragma once

namespace tarvel {

class Client;

// Hides and clears the table's per-deal controls before a new game and on every teardown.
void ResetTable(Client& client);

}  // namespace tarvel
