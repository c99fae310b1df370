#pragma once
// The player's direct input on the table: picking own cards with the left button, playing the
// picked cards with the right one, the table surface's mouse-down, and the table's keys (Esc
// the exit window, F1 the hide key, Alt and C the chat history window, keyboard play). What a
// key types on the table goes to the chat box.

namespace tarvel {

class Client;
struct InputEvent;

// A picked card stands this fraction of its height above the hand.
constexpr double kPickedRaise = 0.2;

// Whether element of cardImage0 shows a card of the own hand.
bool IsOwnHandPicture(Client& client, int element);

// A press on element of cardImage0: the left button raises or lowers an own card (at any time),
// the right one plays the picked cards on the own turn.
void CardImageMouseDown(Client& client, int element, int button);
// A press on the bare table surface: the chat and quick-reply windows go, the right button
// plays the picked cards on the own turn, then the score board and rankings go.
void SurfaceMouseDown(Client& client, int button);
// Whether a key-down types text: a printable character without Ctrl or Alt held.
bool TypesText(const InputEvent& event);
// A key on the table surface (a virtual-key code, the modifiers and what it types).
void SurfaceKeyDown(Client& client, const InputEvent& event);

// The hide key: every small window closes, the own turns are answered one second after they
// start, and the table and the lobby are minimised. Restoring the window undoes it.
void PressHideKey(Client& client);

// Registers the handlers above and the close label of the invalid-play window.
void RegisterHandSelection(Client& client);

}  // namespace tarvel
