#pragma once
// Where hover pictures end: the pointer seen over the table surface or the bottom bar gives every
// button that shows a hover picture its normal picture back and hides the player details; the
// top bar hides the details, the room strip ends the quick-phrase buttons' hovers.

namespace tarvel {

class Client;

// The panel and action-bar buttons back to normal, the player details hidden.
void EndButtonHovers(Client& client);

// The pointer moved over the table surface Pic1.
void TableSurfaceMouseMove(Client& client);

// Registers the pointer moves that end hovers; called once by Client.
void RegisterHoverOut(Client& client);

}  // namespace tarvel
