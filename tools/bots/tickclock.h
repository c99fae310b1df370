#pragma once
// The game clock of a run of headless players, and the ticks of all their named timers on one Qt
// timer. A Qt timer for each client's 50 ms timer costs a timer event and a walk of Qt's timer
// list per tick, which grows with the clients; here a tick costs a step of an ordered queue. The
// alarms ring in turns at least kMinRingGapMs of real time apart, every alarm due by then in one
// turn: a turn of the event loop costs some 30 us, as much as a few hundred idle ticks, and at
// speed 50 a 50 ms tick falls due every real millisecond. A tick is then up to that late, which
// the client's catch-up (BotHost) and its countdowns on the game clock absorb.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

namespace tarvel::bots {

constexpr int kMinRingGapMs = 8;

class TickClock : public QObject {
 public:
  using Id = std::uint64_t;

  // Game time runs speed times faster than real time.
  explicit TickClock(int speed);
  ~TickClock() override;
  TickClock(const TickClock&) = delete;
  TickClock& operator=(const TickClock&) = delete;

  int Speed() const { return speed_; }
  // Game time since the clock was made.
  std::int64_t NowMs() const { return elapsed_.elapsed() * speed_; }
  // Real milliseconds for a span of game time (at least 1 for a span above 0).
  int RealMs(std::int64_t gameMs) const;

  // An alarm that calls fire each time it rings; unarmed until Arm.
  Id Add(std::function<void()> fire);
  void Remove(Id id);
  // Rings the alarm once, at game time dueMs or as soon after as the event loop turns; arming it
  // again moves it. An alarm that rings may arm itself again, for a time to come.
  void Arm(Id id, std::int64_t dueMs);
  void Disarm(Id id);
  bool Armed(Id id) const;

 private:
  struct Alarm {
    std::function<void()> fire;
    std::multimap<std::int64_t, Id>::iterator due;
    bool armed = false;
  };
  void Ring();
  void Wind();

  int speed_;
  QElapsedTimer elapsed_;
  QTimer timer_;
  std::int64_t lastRingMs_ = 0;  // real time
  Id nextId_ = 1;
  std::unordered_map<Id, Alarm> alarms_;
  std::multimap<std::int64_t, Id> queue_;  // armed alarms by due time
  bool ringing_ = false;
};

}  // namespace tarvel::bots
