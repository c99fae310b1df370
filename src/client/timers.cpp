/*
 * Keeps model timers by name and passes enabling, stopping and interval changes to the host, whose
 * ticks return through Timers::Fire; a tick runs the callback only while the timer is enabled.
 */
#include "client/timers.h"

#include <stdexcept>

#include "client/ports.h"

namespace tarvel {

ModelTimer::ModelTimer(Host& host, QString name, int intervalMs, std::function<void()> onTick)
    : host_(host), name_(std::move(name)), intervalMs_(intervalMs), onTick_(std::move(onTick)) {}

void ModelTimer::SetEnabled(bool on) {
  // Enabling calls StartTimer even when the timer is already enabled, which restarts the interval;
  // the host is asked to stop only a timer that was enabled.
  if (on) {
    host_.StartTimer(name_, intervalMs_);
  } else if (enabled_) {
    host_.StopTimer(name_);
  }
  enabled_ = on;
}

void ModelTimer::SetInterval(int intervalMs) {
  intervalMs_ = intervalMs;
  if (enabled_) host_.StartTimer(name_, intervalMs_);
}

void ModelTimer::Fire() const {
  if (enabled_ && onTick_) onTick_();
}

ModelTimer& Timers::Add(const QString& name, int intervalMs, std::function<void()> onTick) {
  auto [it, inserted] = timers_.try_emplace(name, host_, name, intervalMs, std::move(onTick));
  // A second Add with the same name throws and keeps the first timer and its callback.
  if (!inserted) throw std::logic_error("timer added twice: " + name.toStdString());
  return it->second;
}

ModelTimer& Timers::operator[](const QString& name) {
  auto it = timers_.find(name);
  if (it == timers_.end()) throw std::out_of_range("no timer " + name.toStdString());
  return it->second;
}

void Timers::Fire(const QString& name) {
  auto it = timers_.find(name);
  if (it != timers_.end()) it->second.Fire();
}

void Timers::StopAll() {
  for (auto& [name, timer] : timers_) timer.SetEnabled(false);
}

}  // namespace tarvel
