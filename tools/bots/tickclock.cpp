#include "bots/tickclock.h"

#include <algorithm>

namespace tarvel::bots {

TickClock::TickClock(int speed) : speed_(std::max(1, speed)) {
  elapsed_.start();
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Ring(); });
}

TickClock::~TickClock() = default;

int TickClock::RealMs(std::int64_t gameMs) const {
  if (gameMs <= 0) return 0;
  return static_cast<int>(std::max<std::int64_t>(1, gameMs / speed_));
}

TickClock::Id TickClock::Add(std::function<void()> fire) {
  const Id id = nextId_++;
  alarms_[id].fire = std::move(fire);
  return id;
}

void TickClock::Remove(Id id) {
  Disarm(id);
  alarms_.erase(id);
}

void TickClock::Arm(Id id, std::int64_t dueMs) {
  const auto it = alarms_.find(id);
  if (it == alarms_.end()) return;
  Alarm& alarm = it->second;
  if (alarm.armed) queue_.erase(alarm.due);
  alarm.due = queue_.emplace(dueMs, id);
  alarm.armed = true;
  if (!ringing_) Wind();
}

void TickClock::Disarm(Id id) {
  const auto it = alarms_.find(id);
  if (it == alarms_.end() || !it->second.armed) return;
  queue_.erase(it->second.due);
  it->second.armed = false;
}

bool TickClock::Armed(Id id) const {
  const auto it = alarms_.find(id);
  return it != alarms_.end() && it->second.armed;
}

void TickClock::Ring() {
  ringing_ = true;
  lastRingMs_ = elapsed_.elapsed();
  const std::int64_t now = NowMs();
  // An alarm armed while ringing for a time already past rings in this turn too (an owner arms
  // its alarm again for a time to come).
  while (!queue_.empty() && queue_.begin()->first <= now) {
    const Id id = queue_.begin()->second;
    queue_.erase(queue_.begin());
    Alarm& alarm = alarms_.at(id);
    alarm.armed = false;
    // A copy: the call may remove its own alarm.
    const std::function<void()> fire = alarm.fire;
    fire();
  }
  ringing_ = false;
  Wind();
}

void TickClock::Wind() {
  if (queue_.empty()) {
    timer_.stop();
    return;
  }
  const int delay =
      std::max<int>(RealMs(queue_.begin()->first - NowMs()),
                    static_cast<int>(lastRingMs_ + kMinRingGapMs - elapsed_.elapsed()));
  // Only ever moved earlier, or set once it has gone off: a timer restarted for every arming
  // would cost more than the ticks.
  if (timer_.isActive() && timer_.remainingTime() <= delay) return;
  timer_.start(delay);
}

}  // namespace tarvel::bots
