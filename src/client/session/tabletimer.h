#pragma once
// TimerBong: the 50 ms engine of the table. Each tick advances the counters of ten duty slots
// and runs, in a fixed order, the duties that are on and due.

#include <array>
#include <cstdint>
#include <optional>

namespace tarvel {

class Client;

namespace duty {
constexpr int kSend = 0;
constexpr int kReceive = 1;
constexpr int kLogin = 2;
constexpr int kBlink = 3;
constexpr int kLinkWatch = 5;
constexpr int kTurnCountdown = 6;
constexpr int kContinueCountdown = 7;
constexpr int kBubble = 9;
constexpr int kSlots = 10;
// Ticks between runs, by slot; 0 for the unused slots.
constexpr std::array<int, kSlots> kPeriod = {1, 2, 4, 8, 0, 2, 20, 20, 0, 20};
}  // namespace duty

// Per-slot state of the duties: anyone reads it, only the timer's operations change it.
template <typename T>
class DutySlots {
 public:
  T operator[](int slot) const { return values_.at(static_cast<std::size_t>(slot)); }

 private:
  friend class TableTimer;
  std::array<T, duty::kSlots> values_{};
};

constexpr int kTableTickMs = 50;
constexpr int kTicksPerSecond = 20;

class TableTimer {
 public:
  explicit TableTimer(Client& client) : client_(client) {}

  // Whether each duty runs, and the ticks counted towards its next run.
  DutySlots<bool> DutyOn;
  DutySlots<int> DutyTicks;
  std::uint16_t DeclareTicks = 0;

  // True while a tick waits part-way: for the login duty's connection, or for a pause that a
  // dispatched packet started. No other tick starts meanwhile.
  bool TickSuspended() const { return suspended_.has_value(); }

  // On or off, counting from 0.
  void SwitchOn(int slot) { Set(slot, true, 0); }
  void SwitchOff(int slot) { Set(slot, false, 0); }
  // Off or on with the count where it stands: a duty held while others decide, or one that
  // resumes a backlog.
  void Halt(int slot) { DutyOn.values_.at(static_cast<std::size_t>(slot)) = false; }
  void KeepOn(int slot) { DutyOn.values_.at(static_cast<std::size_t>(slot)) = true; }
  // The count starts again from ticks (the duty's next run is a full period away for 0).
  void RestartCount(int slot, int ticks = 0) {
    DutyTicks.values_.at(static_cast<std::size_t>(slot)) = ticks;
  }
  // Every duty off; the counters of the link watch and slot 8 back to 0.
  void AllDutiesOff();
  // Every duty off and every count 0: the timer as a new table starts it.
  void Reset();

  // TimerBong on for a new connection attempt; a tick still waiting for an earlier attempt is
  // dropped with its wait.
  void Start();
  // Every duty off and TimerBong off, and it stays off: a tick under way ends without enabling
  // it again, and a tick waiting for the connection is dropped with its wait.
  void Stop();
  // Runs the rest of a tick that a pause held, once the pause is over.
  void ResumeAfterPause() { Resume(Waiting::Pause); }

  // One TimerBong tick.
  void Tick();

 private:
  enum class Stage { Send, Receive, Login, AfterLogin };
  enum class Waiting { Connection, Pause };
  struct Suspension {
    Stage next;
    Waiting reason;
  };
  void RunFrom(Stage stage);
  void Suspend(Stage next, Waiting reason);
  void Resume(Waiting reason);
  void DropSuspendedTick();
  bool Due(int slot) const { return DutyOn[slot] && DutyTicks[slot] >= duty::kPeriod[slot]; }
  void WrapCounter(int slot) {
    if (duty::kPeriod[slot] > 0 && DutyTicks[slot] >= duty::kPeriod[slot]) RestartCount(slot);
  }
  void Set(int slot, bool on, int ticks) {
    DutyOn.values_.at(static_cast<std::size_t>(slot)) = on;
    RestartCount(slot, ticks);
  }
  Client& client_;
  std::optional<Suspension> suspended_;
  bool stopped_ = false;  // Stop was called during the tick under way
};

}  // namespace tarvel
