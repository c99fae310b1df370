#pragma once
// TimerBong: the 50 ms engine of the table. Each tick advances the counters of ten duty slots
// and runs, in a fixed order, the duties that are on and due.

#include <array>
#include <cstdint>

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

constexpr int kTableTickMs = 50;
constexpr int kTicksPerSecond = 20;

class TableTimer {
 public:
  explicit TableTimer(Client& client) : client_(client) {}

  std::array<bool, duty::kSlots> DutyOn{};
  std::array<int, duty::kSlots> DutyTicks{};
  std::uint16_t DeclareTicks = 0;
  // True while a tick waits inside a duty (the login duty's connect wait).
  bool TickSuspended = false;

  void SwitchOn(int slot) {
    DutyOn[slot] = true;
    DutyTicks[slot] = 0;
  }
  void SwitchOff(int slot) {
    DutyOn[slot] = false;
    DutyTicks[slot] = 0;
  }
  // Every duty off; the counters of the link watch and slot 8 back to 0.
  void AllDutiesOff();

  // One TimerBong tick.
  void Tick();

 private:
  enum class Stage { Send, Receive, Login, AfterLogin };
  void RunFrom(Stage stage);
  bool Due(int slot) const { return DutyOn[slot] && DutyTicks[slot] >= duty::kPeriod[slot]; }
  void WrapCounter(int slot) {
    if (duty::kPeriod[slot] > 0 && DutyTicks[slot] >= duty::kPeriod[slot]) DutyTicks[slot] = 0;
  }
  Client& client_;
};

}  // namespace tarvel
