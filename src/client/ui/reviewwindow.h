#pragma once
// The review window (牌局回顾): the tricks of the latest deals, one at a time, on a small table
// with the table's own card pictures, the seat names and the declarations above. It shows only
// what the client received (its trick log); opened from the score board's button or with
// Ctrl+R at the table, placed and closed as the score board is.

#include <QString>
#include <array>

#include "client/play/tricklog.h"

namespace tarvel {

class Client;
struct InputEvent;

namespace reviewtext {
// "♠9", "♥A", "小王": a card as the review writes it.
QString CardText(CardWord card);
// The word of a declaration value ("宣", "天独"...); empty for a value outside the round.
QString DeclarationText(std::uint16_t value);
// The deal's declarations and the seats of the red aces, by the names of its seats.
QString DeclaredLine(const DealLog& deal);
// Trick turns in order: "bob ♠9 → carol 过 → ...".
QString PlaysLine(const DealLog& deal, const LoggedTrick& trick);
}  // namespace reviewtext

class ReviewWindow {
 public:
  explicit ReviewWindow(Client& client) : client_(client) {}

  // The messages of a deal, as their handlers received them.
  void OnDeal(const msg::Deal& deal);
  void OnDeclarePrompt(const msg::DeclarePrompt& prompt);
  void OnDeclaration(const msg::Declaration& declaration);
  void OnPlayNotice(const msg::PlayNotice& notice);
  void OnSettlement(const msg::Settlement& sheet);
  const TrickLog& Log() const { return log_; }

  // Shows the latest settled deal (the latest deal when none has settled) from its first trick:
  // over the middle of the score board when opened from it, else over the table.
  void OpenOverScoreBoard();
  void OpenOverTable();
  // The key at the table: opens the window, or closes it when it is up.
  void Toggle();
  // A key on the felt or in the chat box: Ctrl+R toggles the window. True when it was that key.
  bool TableKey(const InputEvent& event);
  void Hide();
  // Moves by step tricks, or step deals (to the first trick), within what the log holds.
  void StepTrick(int step);
  void StepDeal(int step);

  // The deal and trick shown (indexes into Log().Deals() and its tricks); -1 for none.
  int ShownDeal() const;
  int ShownTrick() const { return trick_; }

  // The stay is over: the log is emptied and the window hidden.
  void ClearStay();

  // The close button, the step buttons, the window's keys and drag, and the table's key.
  void RegisterInput();

 private:
  void Open();
  void Seat();
  void Refresh();
  void KeyDown(const InputEvent& event);
  Client& client_;
  TrickLog log_;
  // The deal shown, by its serial (a deal that begins meanwhile does not move it), and its trick.
  int serial_ = 0;
  int trick_ = 0;
};

}  // namespace tarvel
