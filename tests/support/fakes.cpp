/*
 * Test doubles for the client's clock, socket, lobby, sound and host ports that record each call
 * and play back scripted input. VirtualClock moves time only when Advance is called and fires due
 * one-shots and periodic timers in time order. FakeSocket holds the peer's bytes in unread and
 * hands them to the client only as far as readRoom allows, deferring that through the clock when
 * room is granted later.
 */
#include "support/fakes.h"

#include <QFile>
#include <limits>

namespace tarvel::testing {

void VirtualClock::StartTimer(const QString& name, int intervalMs) {
  // Restarting a name replaces its timer, so the first tick comes a full interval from now.
  timers_[name] = PeriodicTimer{intervalMs, now_ + intervalMs, nextId_++};
}

void VirtualClock::StopTimer(const QString& name) { timers_.erase(name); }

std::uint64_t VirtualClock::RunLater(int delayMs, Callback callback) {
  const std::uint64_t id = nextId_++;
  // Negative delays are clamped to zero, so the callback runs on the next Advance, even
  // Advance(0).
  oneShots_[id] = OneShot{now_ + std::max(0, delayMs), std::move(callback)};
  return id;
}

void VirtualClock::Advance(std::int64_t ms) {
  const std::int64_t target = now_ + ms;
  for (;;) {
    // The earliest due event; one-shots before timers at the same time, then by age.
    std::int64_t due = std::numeric_limits<std::int64_t>::max();
    const QString* timer = nullptr;
    std::uint64_t shot = 0;
    for (const auto& [id, s] : oneShots_) {
      if (s.due < due) {
        due = s.due;
        shot = id;
      }
    }
    std::uint64_t bestOrder = std::numeric_limits<std::uint64_t>::max();
    for (const auto& [name, t] : timers_) {
      // A timer wins a tie only when no one-shot is due at that time; among timers, the lower
      // order number, the one started earlier, goes first.
      if (t.due < due || (t.due == due && shot == 0 && t.order < bestOrder)) {
        due = t.due;
        timer = &name;
        bestOrder = t.order;
        shot = 0;
      }
    }
    // Example: a 100 ms timer started at 0 and Advance(250) fires at 100 and 200, leaves the timer
    // due at 300, and ends at 250.
    if (due > target) break;
    now_ = due;
    if (shot != 0) {
      // The callback is moved out and erased before it runs, so it may schedule or cancel other
      // events.
      Callback cb = std::move(oneShots_[shot].callback);
      oneShots_.erase(shot);
      cb();
    } else {
      // The name is copied because onTimer may stop this timer and erase the key the pointer
      // refers to.
      const QString name = *timer;
      PeriodicTimer& t = timers_[name];
      t.due += t.interval;
      if (onTimer) onTimer(name);
    }
  }
  now_ = target;
}

void FakeSocket::Connect(const QString& h, std::uint16_t p) {
  host = h;
  port = p;
  ++connectCount;
  state = connectAtOnce ? socketstate::kConnected : socketstate::kConnecting;
}

bool FakeSocket::Send(const QByteArray& bytes) {
  if (state != socketstate::kConnected) return false;
  sent.append(bytes);
  return true;
}

void FakeSocket::SetReadRoom(std::size_t maxBytes) {
  readRoom = maxBytes;
  // At most one deferred handover is pending; without a clock, room only counts for the next
  // PeerSends.
  if (readRoom == 0 || unread.isEmpty() || handOverDue_ || clock_ == nullptr) return;
  handOverDue_ = true;
  clock_->RunLater(0, [this] {
    handOverDue_ = false;
    HandOver();
  });
}

void FakeSocket::PeerSends(const QByteArray& bytes) {
  unread.append(bytes);
  HandOver();
}

void FakeSocket::HandOver() {
  const auto take =
      static_cast<qsizetype>(std::min(readRoom, static_cast<std::size_t>(unread.size())));
  if (take == 0 || !toClient_) return;
  const QByteArray bytes = unread.first(take);
  unread.remove(0, take);
  readRoom -= static_cast<std::size_t>(take);
  received.append(bytes);
  toClient_(bytes);
}

bool FakeLobby::Post(const QString& t, std::uint32_t message) {
  if (!Find(t)) return false;
  events.push_back({LobbyEvent::Post, t, message});
  return true;
}

bool FakeLobby::SysCommand(const QString& t, std::uint32_t command) {
  if (!Find(t)) return false;
  events.push_back({LobbyEvent::SysCommand, t, command});
  return true;
}

std::vector<std::uint32_t> FakeLobby::Posted() const {
  std::vector<std::uint32_t> out;
  for (const LobbyEvent& e : events)
    if (e.kind == LobbyEvent::Post) out.push_back(e.value);
  return out;
}

std::vector<std::uint32_t> FakeLobby::SysCommands() const {
  std::vector<std::uint32_t> out;
  for (const LobbyEvent& e : events)
    if (e.kind == LobbyEvent::SysCommand) out.push_back(e.value);
  return out;
}

bool FakeSound::Create() {
  calls.push_back({Call::Create, {}});
  created = !noDevice;
  return created;
}

bool FakeSound::LoadBuffer(const QString& wavPath) {
  calls.push_back({Call::Load, wavPath});
  buffer.clear();
  // The buffer is cleared first, so after a failed load Play finds nothing and returns false.
  if (!created || missing.count(wavPath)) return false;
  buffer = wavPath;
  return true;
}

void FakeSound::Release() {
  calls.push_back({Call::Release, {}});
  buffer.clear();
}

bool FakeSound::Play(bool looped) {
  calls.push_back({Call::Play, {}, looped ? 1 : 0});
  if (buffer.isEmpty()) return false;
  played.push_back({buffer, looped});
  return true;
}

bool FakeSound::Stop() {
  calls.push_back({Call::Stop, {}});
  ++stops;
  return !stopFails;
}

bool FakeSound::Rewind() {
  calls.push_back({Call::Rewind, {}});
  return !rewindFails;
}

bool FakeSound::SetAttenuation(int hundredthsOfDb) {
  calls.push_back({Call::Attenuation, {}, hundredthsOfDb});
  if (attenuationFails) return false;
  attenuation = hundredthsOfDb;
  return true;
}

double FakeHost::Random() {
  // Queued values are returned first, oldest first; after that the values are uniform in [0, 1).
  if (!randomValues.empty()) {
    const double v = randomValues.front();
    randomValues.erase(randomValues.begin());
    return v;
  }
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
}

bool FakeHost::FileExists(const QString& path) const { return QFile::exists(path); }

bool FakeHost::DeleteFile(const QString& path) { return QFile::remove(path); }

void FakeHost::ShowMessage(const QString& text, const QString& title, Callback onDismissed) {
  messages.push_back({text, title});
  // Without autoDismiss the box stays open until DismissMessage closes the oldest one and calls
  // its callback.
  if (autoDismiss) {
    if (onDismissed) onDismissed();
  } else {
    openBoxes_.push_back(std::move(onDismissed));
  }
}

void FakeHost::DismissMessage() {
  if (openBoxes_.empty()) return;
  Callback cb = std::move(openBoxes_.front());
  openBoxes_.erase(openBoxes_.begin());
  if (cb) cb();
}

}  // namespace tarvel::testing
