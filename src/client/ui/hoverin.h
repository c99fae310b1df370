#pragma once
// What the pointer lights up on the table: the action bar's and the quick-phrase buttons' hover
// pictures, and the player details that pop up over a portrait. Where they end is hoverout.h's.

#include <QPointF>

namespace tarvel {

class Client;

// The ActionButtonPictureIds entry element (an ActionButton) shows, normal or under the pointer:
// play, hint and pass have hover pictures of their own, the other three their grey picture.
int ActionPictureEntry(int element, bool hover);
// Every action-bar button that shows its hover picture gets its normal picture back.
void EndActionHovers(Client& client);
// The quick-phrase buttons 1 and 2 get their normal pictures back where they show hover ones.
void EndPhraseHovers(Client& client);

// Where the information window goes for the portrait at position: under its third of the top
// bar for the other players, above the own portrait for the player.
QPointF InformationPlace(Client& client, int position);
// Hides the player information window when it is shown.
void HideInformation(Client& client);

// Registers the pointer moves over Operation, imgword1, imgword2 and the portraits Tou.
void RegisterHoverIn(Client& client);

}  // namespace tarvel
