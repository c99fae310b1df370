#pragma once
// Getting the seat back after the link drops during a deal: the hidden reconnect window's two
// timers settle briefly, then make an attempt every three seconds, each a new connection that
// sends the login again as a Reconnect stamped with the last server tag; after 21 attempts
// without a connection the table goes back to the lobby.

#include <QString>
#include <cstdint>

#include "wire/login.h"
#include "wire/packet.h"

namespace tarvel {

class Client;

namespace timername {
inline const QString kReconnect = QStringLiteral("TimerReconnect");
inline const QString kCount = QStringLiteral("TimerCount");
}  // namespace timername

constexpr int kReconnectSettleMs = 1;
constexpr int kAttemptIntervalMs = 3000;
constexpr int kMaxReconnectAttempts = 21;

// Idle; settling before the first attempt; attempting every kAttemptIntervalMs.
enum class ReconnectPhase { Idle, Settling, Attempting };

// What a tick of the attempt timer does.
enum class AttemptStep {
  Connected,  // the game connection is up: the reconnect packet is on its way; stop
  GiveUp,     // every attempt has been made
  Attempt,    // one more attempt
  DealOver,   // the deal ended meanwhile: stop, the table stays as it is
};

// The transition of the attempt timer: from whether the game connection is up, the attempts
// made so far and whether the deal is still on.
AttemptStep NextAttemptStep(bool linkUp, int attemptsMade, bool handInProgress);

class Reconnection {
 public:
  explicit Reconnection(Client& client) : client_(client) {}

  std::int16_t ReconnectCountdown = 0;
  std::int16_t AttemptCount = 0;
  // A ReconnectResult has accepted the client; leaving then pauses longer.
  bool Reconnected = false;

  ReconnectPhase Phase() const { return phase_; }
  bool Active() const { return phase_ != ReconnectPhase::Idle; }

  // The link dropped during a deal: loads the reconnect window (hidden) and starts its timers.
  void Begin();
  // TimerReconnect: the short settling step before the attempt timer takes over.
  void ReconnectTick();
  // TimerCount, every three seconds.
  void CountTick();
  // One attempt: the message area tells its number, the socket is closed and connected again.
  void ReconnectAttempt();
  // The connection of the last attempt came up but the server never answered: the attempts go
  // on from where they were, and still end after kMaxReconnectAttempts.
  void Resume();
  // The server's answer to the Reconnect packet.
  void OnReconnectResult(const msg::ReconnectResult& result);
  // Both timers off and the window unloaded: the table is closed, attempts end.
  void Stop();

 private:
  void GiveUp();
  Client& client_;
  ReconnectPhase phase_ = ReconnectPhase::Idle;
};

}  // namespace tarvel
