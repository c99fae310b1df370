#pragma once
// The timed table duties run by TimerBong besides the network ones: the chat-button blink, the
// declaration, turn and continue countdowns, and hiding the speech bubble.

namespace tarvel {

class Client;

class Countdowns {
 public:
  explicit Countdowns(Client& client) : client_(client) {}
  // The chat button's blink belongs to the chat.
  void BlinkDuty();
  // Runs every tick while the session is active; steps once a second while switched on.
  void DeclareCountdown() {}
  // The own-turn countdown's step belongs to the play.
  void TurnCountdownDuty();
  void ContinueCountdownDuty() {}
  void BubbleDuty() {}

 private:
  Client& client_;
};

}  // namespace tarvel
