#include "bots/headlessports.h"

#include <algorithm>
#include <utility>

#include "client/client.h"

namespace tarvel::bots {

namespace {
constexpr int kMaxCatchUpTicks = 100;
}  // namespace

BotHost::BotHost(int speed) : speed_(std::max(1, speed)) {}

BotHost::~BotHost() = default;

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
  if (!t.timer) {
    t.timer = std::make_unique<QTimer>();
    t.timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(t.timer.get(), &QTimer::timeout, this, [this, name] { Fire(name); });
  }
  const bool keepsSchedule = name == firing_ && intervalMs == t.intervalMs;
  t.intervalMs = std::max(1, intervalMs);
  if (!keepsSchedule) t.nextDueMs = MonotonicMs() + t.intervalMs;
  t.timer->start(Scaled(t.intervalMs));
}

void BotHost::StopTimer(const QString& name) {
  const auto it = tickers_.find(name);
  if (it != tickers_.end()) it->second.timer->stop();
}

void BotHost::Fire(const QString& name) {
  Ticker& t = tickers_[name];
  const QString outer = std::exchange(firing_, name);
  // Bounded, so that a machine that stalls for long does not get a flood of ticks after it.
  for (int n = 0; n < kMaxCatchUpTicks && driven_ && !ended_ && t.timer->isActive() &&
                  MonotonicMs() >= t.nextDueMs;
       ++n) {
    t.nextDueMs += t.intervalMs;
    driven_->OnTimer(name);
  }
  firing_ = outer;
  // Far behind: the schedule starts again from now.
  if (MonotonicMs() >= t.nextDueMs) t.nextDueMs = MonotonicMs() + t.intervalMs;
}

std::uint64_t BotHost::RunLater(int delayMs, Callback callback) {
  return QtHost::RunLater(Scaled(delayMs), std::move(callback));
}

int BotHost::Scaled(int ms) const { return ms <= 0 ? ms : std::max(1, ms / speed_); }

}  // namespace tarvel::bots
