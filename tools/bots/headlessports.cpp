#include "bots/headlessports.h"

#include <algorithm>
#include <utility>

#include "client/client.h"

namespace tarvel::bots {

namespace {
constexpr int kMaxCatchUpTicks = 100;
}  // namespace

BotHost::BotHost(TickClock& clock) : clock_(clock) {}

BotHost::~BotHost() {
  for (const auto& [name, t] : tickers_) clock_.Remove(t.alarm);
}

QString BotHost::ProgramFolder() const { return folder_.path(); }

void BotHost::ShowMessage(const QString& text, const QString& title, Callback onDismissed) {
  messages_.push_back(title + QStringLiteral(": ") + text);
  // Closed by nobody in particular, as soon as the event loop turns.
  QtHost::RunLater(0, [onDismissed] {
    if (onDismissed) onDismissed();
  });
}

void BotHost::StartTimer(const QString& name, int intervalMs) {
  Ticker& t = tickers_[name];
  if (t.alarm == 0) {
    t.name = name;
    t.alarm = clock_.Add([this, &t] { Fire(t); });
  }
  const bool keepsSchedule = &t == firing_ && intervalMs == t.intervalMs;
  t.intervalMs = std::max(1, intervalMs);
  if (!keepsSchedule) t.nextDueMs = MonotonicMs() + t.intervalMs;
  t.running = true;
  // A timer restarted from its own tick is armed again once its ticks are delivered.
  if (&t != firing_) clock_.Arm(t.alarm, t.nextDueMs);
}

void BotHost::StopTimer(const QString& name) {
  const auto it = tickers_.find(name);
  if (it == tickers_.end()) return;
  it->second.running = false;
  clock_.Disarm(it->second.alarm);
}

void BotHost::Fire(Ticker& t) {
  const Ticker* outer = std::exchange(firing_, &t);
  // Bounded, so that a machine that stalls for long does not get a flood of ticks after it.
  for (int n = 0;
       n < kMaxCatchUpTicks && driven_ && !ended_ && t.running && MonotonicMs() >= t.nextDueMs;
       ++n) {
    t.nextDueMs += t.intervalMs;
    ++ticks_;
    driven_->OnTimer(t.name);
  }
  firing_ = outer;
  // An ended client takes no further tick.
  if (!t.running || !driven_ || ended_) return;
  // Far behind: the schedule starts again from now.
  if (MonotonicMs() >= t.nextDueMs) t.nextDueMs = MonotonicMs() + t.intervalMs;
  clock_.Arm(t.alarm, t.nextDueMs);
}

std::uint64_t BotHost::RunLater(int delayMs, Callback callback) {
  return QtHost::RunLater(clock_.RealMs(delayMs), std::move(callback));
}

}  // namespace tarvel::bots
