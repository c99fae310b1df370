#pragma once
// The button panel AnNiu: its click handler owns every element and sends each to the action of
// its button.

namespace tarvel {

class Client;

// What a click on element (a PanelButton) does. The settings and exit buttons act so far; the
// other buttons' actions join the switch here as they are built.
void ClickPanelButton(Client& client, int element);

// Registers the click handler of AnNiu.
void RegisterButtonPanel(Client& client);

}  // namespace tarvel
