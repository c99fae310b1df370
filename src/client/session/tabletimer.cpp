#include "client/session/tabletimer.h"

#include "client/client.h"

namespace tarvel {

void TableTimer::AllDutiesOff() {
  DutyOn.values_.fill(false);
  RestartCount(duty::kLinkWatch);
  RestartCount(8);
}

void TableTimer::Reset() {
  DutyOn.values_.fill(false);
  DutyTicks.values_.fill(0);
}

void TableTimer::Start() {
  DropSuspendedTick();
  stopped_ = false;
  client_.timers[timername::kBong].SetEnabled(true);
}

void TableTimer::Stop() {
  AllDutiesOff();
  stopped_ = true;
  client_.timers[timername::kBong].SetEnabled(false);
  DropSuspendedTick();
}

void TableTimer::DropSuspendedTick() {
  if (suspended_ && suspended_->reason == Waiting::Connection) {
    client_.transport.AbandonConnectWait();
  }
  suspended_.reset();
}

void TableTimer::Tick() {
  // A tick never re-enters itself, also while one waits part-way.
  if (suspended_) return;
  stopped_ = false;
  for (int k = 0; k <= 7; ++k) ++DutyTicks.values_[static_cast<std::size_t>(k)];
  ++DeclareTicks;
  ++DutyTicks.values_[duty::kBubble];
  RunFrom(Stage::Send);
}

void TableTimer::Suspend(Stage next, Waiting reason) {
  suspended_ = Suspension{next, reason};
  // No tick starts while this one waits. A tick that runs to its end leaves the timer running:
  // switching it off and on again in every tick would only cost time.
  client_.timers[timername::kBong].SetEnabled(false);
}

void TableTimer::Resume(Waiting reason) {
  if (!suspended_ || suspended_->reason != reason || client_.Ended()) return;
  const Stage next = suspended_->next;
  suspended_.reset();
  RunFrom(next);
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
      // A dispatched packet may pause the engine; the rest of the tick waits for the pause.
      if (client_.Paused() && !stopped_) {
        Suspend(Stage::Login, Waiting::Pause);
        return;
      }
      [[fallthrough]];
    case Stage::Login:
      if (Due(duty::kLogin)) {
        // The rest of the tick runs once the login duty is done, in the same way whether that
        // is at once or after the connect wait.
        Suspend(Stage::AfterLogin, Waiting::Connection);
        net.LoginDuty([this] { Resume(Waiting::Connection); });
        return;
      }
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

  ModelTimer& bong = client_.timers[timername::kBong];
  if (!stopped_ && !bong.Enabled()) bong.SetEnabled(true);
}

}  // namespace tarvel
