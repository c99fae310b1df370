#pragma once
// Keyboard play on the own turn: Left and Right move a focus mark over the own hand, Space
// raises or lowers the focused card as a left click does, and Enter, H and P press the action
// bar's play, hint and pass buttons while they are up. Keys typed into the chat box go to that
// box and never reach here.

namespace tarvel {

class Client;

class KeyboardPlay {
 public:
  explicit KeyboardPlay(Client& client) : client_(client) {}

  // A key of the table surface (a virtual-key code); keys that are not keyboard play's do
  // nothing.
  void KeyDown(int key);
  // Puts the focus mark over the focused card while the own turn is open, hides it otherwise.
  void ShowFocus();
  // The focused slot of the own hand; -1 before the player first moves the focus.
  int FocusSlot() const { return focus_; }

 private:
  bool OwnTurn() const;
  void MoveFocus(int step);
  void PressButton(int n);

  Client& client_;
  int focus_ = -1;
};

}  // namespace tarvel
