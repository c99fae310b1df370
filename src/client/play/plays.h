#pragma once
// Plays and turns: the notices of every seat's play, the own turn, submitting the selection and
// the hints. The action bar, the table's right click and the turn countdown reach the play
// through this class only.

#include "wire/packet.h"

namespace tarvel {

class Client;

class Plays {
 public:
  explicit Plays(Client& client) : client_(client) {}

  // A PlayNotice from the server: shows the play and moves the turn.
  void PlayNotice(const Packet& packet);
  // Checks the raised cards against the play to beat and sends them, or shows the invalid-play
  // window.
  void SubmitPlay();
  // Raises the cards of the lead hint, or of the follow hint against the play to beat.
  void Hint();
  // One step of the own-turn countdown (once a second while its duty is on).
  void TurnCountdownStep();

 private:
  [[maybe_unused]] Client& client_;
};

}  // namespace tarvel
