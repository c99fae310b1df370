#pragma once
// Plays and turns: the notices of every seat's play, the own turn, submitting the selection and
// the hints. The action bar, the table's right click and the turn countdown reach the play
// through this class only.

#include <optional>
#include <span>

#include "client/table/hints.h"
#include "wire/dealmessages.h"
#include "wire/packet.h"

namespace tarvel {

class Client;

class Plays {
 public:
  explicit Plays(Client& client) : client_(client) {}

  // A PlayNotice from the server: shows the play and moves the turn. A notice the table cannot
  // take (no deal, a seat nobody holds, more cards than the seat has left, a word that is no
  // card) is refused before anything is drawn.
  void OnPlayNotice(const msg::PlayNotice& notice);
  // Checks the raised cards against the play to beat and sends them, or shows the invalid-play
  // window.
  void SubmitPlay();
  // The hint button: the raised cards go down, then the lead hint raises the next group, or
  // the follow hint the next combination that beats the table (or passes when none does).
  void Hint();
  // Queues a pass for the own seat (the pass button, a hint that finds nothing, a turn that runs
  // out).
  void SendPass();
  // One step of the own-turn countdown (once a second while its duty is on).
  void TurnCountdownStep();

  // The invalid-play window: shown with its notice, and hidden.
  void ShowChuPai();
  void HideChuPai();

 private:
  // Where a notice's seats sit on the screen, once it is known to be one the table can take.
  struct Seats {
    int actor = 0;
    int next = 0;
  };
  std::optional<Seats> Accept(const msg::PlayNotice& notice) const;
  // The first notice of a deal ends the declaration round.
  void BeginPlayPhase();
  void ClearTrickStart();
  void ShowPass(int actor);
  void OpenOwnTurn(const msg::PlayNotice& notice);
  void PlaceTurnClock(int next);
  void StartTurnCountdown();
  void ShowPlay(const msg::PlayNotice& notice, int actor);
  // A notice of the own seat's answer ends the own turn, whoever gave the answer.
  void EndOwnTurn();
  // The own seat's play as the server reports it.
  void TakeOwnPlay(const msg::PlayNotice& notice);
  // The play sent was not taken (the server answered the turn otherwise while it was on its
  // way): its cards leave the own row and go back into the hand.
  void ReturnSentPlay();
  // The cards of a position's current trick go to its previous trick, hidden, and its current
  // trick is left empty; a position with nothing on the table keeps its previous trick.
  void RetireCurrentTrick(int position);
  void ShowFanOrPlace(int actor);
  void GivePlace(int position);

  // Raises what the hint proposes, or passes for it.
  void ApplyHint(const HintChoice& choice);
  void RunHint(bool lead);
  // The turn ran out while it was the player's: the answer given for them.
  void AnswerForPlayer();
  // The own hand's slots leave it as a play of type: drawn in the own row, the rest of the hand
  // closed up, a place given when the hand is empty.
  void LayOwnPlay(int type, std::span<const int> slots);
  void DrawOwnPlay(std::span<const int> slots);
  void RemoveFromHand(std::span<const int> slots);
  void LayOutHand();

  Client& client_;
};

}  // namespace tarvel
