#pragma once
// Keyboard play on the own turn, with keys that typing never produces: Left and Right move a
// focus mark over the own hand, Up raises and Down lowers the focused card as a left click
// does, and Ctrl+Enter, Ctrl+H and Ctrl+P press the action bar's play, hint and pass buttons
// while they are up. What a key types goes to the chat box instead (ui/handselection.h), and
// keys typed into the chat box never reach here.

namespace tarvel {

class Client;
struct InputEvent;

class KeyboardPlay {
 public:
  explicit KeyboardPlay(Client& client) : client_(client) {}

  // A key-down of the table surface that types nothing; keys that are not keyboard play's do
  // nothing.
  void KeyDown(const InputEvent& event);
  // Puts the focus mark over the focused card while the own turn is open, hides it otherwise.
  void ShowFocus();
  // The focused slot of the own hand; -1 before the player first moves the focus.
  int FocusSlot() const { return focus_; }

 private:
  bool OwnTurn() const;
  void MoveFocus(int step);
  // Raises (or lowers) the focused card unless it already stands so.
  void PickFocused(bool raise);
  void PressButton(int n);

  Client& client_;
  int focus_ = -1;
};

}  // namespace tarvel
