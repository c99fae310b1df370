#pragma once
// The button panel AnNiu: its click handler owns every element and sends each to the action of
// its button; the elements' normal and hover pictures.

namespace tarvel {

class Client;

// ButtonPictureIds entries of the start/continue button's normal pictures (hover: the next one).
constexpr int kStartPicture = 4;
constexpr int kContinuePicture = 6;

// The ButtonPictureIds entry element (a PanelButton) shows, normal or under the pointer. The
// start/continue button shows "start" until it is first pressed while no deal has been settled
// since the table was joined, "continue" afterwards.
int PanelPictureEntry(const Client& client, int element, bool hover);
// Gives element its normal or its hover picture.
void ShowPanelButton(Client& client, int element, bool hover);

// What a click on element (a PanelButton) does.
void ClickPanelButton(Client& client, int element);
// The start/continue button: once per deal, ready for the next one (the table reset for it,
// and the server told when no deal is on).
void ClickContinueButton(Client& client);

// Every element that shows its hover picture gets its normal picture back.
void EndPanelHovers(Client& client);

// Registers the click and pointer handlers of AnNiu.
void RegisterButtonPanel(Client& client);

}  // namespace tarvel
