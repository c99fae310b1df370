#pragma once
// Where hover pictures end: the pointer seen over the table surface gives every button that
// shows a hover picture its normal picture back.

namespace tarvel {

class Client;

// The pointer moved over the table surface Pic1.
void TableSurfaceMouseMove(Client& client);

// Registers the pointer moves that end hovers; called once by Client.
void RegisterHoverOut(Client& client);

}  // namespace tarvel
