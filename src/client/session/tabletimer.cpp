#include "client/session/tabletimer.h"

#include "client/client.h"

namespace tarvel {

void TableTimer::AllDutiesOff() {
  DutyOn.fill(false);
  DutyTicks[duty::kLinkWatch] = 0;
  DutyTicks[8] = 0;
}

void TableTimer::Tick() {
  if (TickSuspended) return;
  ModelTimer& bong = client_.timers[timername::kBong];
  bong.SetEnabled(false);
  for (int k = 0; k <= 7; ++k) ++DutyTicks[k];
  ++DeclareTicks;
  ++DutyTicks[duty::kBubble];
  RunFrom(Stage::Send);
}

void TableTimer::RunFrom(Stage stage) {
  Transport& net = client_.transport;
  switch (stage) {
    case Stage::Send:
      if (Due(duty::kSend)) net.SendDuty();
      if (client_.Ended()) return;
      WrapCounter(duty::kSend);
      [[fallthrough]];
    case Stage::Receive:
      if (Due(duty::kReceive)) net.ReceiveDuty();
      if (client_.Ended()) return;
      WrapCounter(duty::kReceive);
      [[fallthrough]];
    case Stage::Login:
      if (Due(duty::kLogin)) {
        const bool done = net.LoginDuty([this] {
          TickSuspended = false;
          if (!client_.Ended()) RunFrom(Stage::AfterLogin);
        });
        if (!done) {
          // The rest of this tick runs once the connect wait is over.
          TickSuspended = true;
          return;
        }
      }
      if (client_.Ended()) return;
      [[fallthrough]];
    case Stage::AfterLogin:
      WrapCounter(duty::kLogin);
      break;
  }

  const bool active = client_.transport.SessionActive;
  Countdowns& countdowns = client_.countdowns;
  if (Due(duty::kBlink)) countdowns.BlinkDuty();
  WrapCounter(duty::kBlink);
  if (active) countdowns.DeclareCountdown();
  if (active && Due(duty::kTurnCountdown)) countdowns.TurnCountdownDuty();
  WrapCounter(duty::kTurnCountdown);
  if (active && Due(duty::kContinueCountdown)) countdowns.ContinueCountdownDuty();
  WrapCounter(duty::kContinueCountdown);
  if (client_.Ended()) return;

  if (Due(duty::kLinkWatch)) net.LinkWatchDuty();
  if (client_.Ended()) return;
  WrapCounter(duty::kLinkWatch);

  if (Due(duty::kBubble)) countdowns.BubbleDuty();
  WrapCounter(duty::kBubble);

  client_.timers[timername::kBong].SetEnabled(true);
}

}  // namespace tarvel
