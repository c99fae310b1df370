#pragma once
// The timed table duties run by TimerBong besides the network ones: the chat-button blink, the
// declaration, turn and continue countdowns, and hiding the speech bubble.
//
// The three countdowns share one value (Table::CountdownSeconds) and one clock (Time_Img with
// the digits Number), so only one runs at a time: Start switches the other two off.

#include <cstdint>

namespace tarvel {

class Client;

// Colours of the countdown digits: red for the last five seconds, green before.
constexpr std::uint32_t kCountdownRed = 0xFF0000;
constexpr std::uint32_t kCountdownGreen = 0x00FF00;
constexpr int kCountdownWarnBelow = 6;

constexpr std::int16_t kDeclareSeconds = 10;
constexpr std::int16_t kHiddenDeclareSeconds = 1;  // the hidden table answers at once
constexpr std::int16_t kContinueSeconds = 15;

enum class Countdown {
  Declare,   // a declaration prompt; runs out into the default declaration button
  Turn,      // the own turn; its steps belong to the play
  Continue,  // after a settlement; runs out into the next deal
};

class Countdowns {
 public:
  explicit Countdowns(Client& client) : client_(client) {}

  // Starts countdown kind at seconds and stops the other two. Number shows the seconds in
  // green; Time_Img and Number are shown where they stand and brought to the front (the
  // caller moves them first when the clock belongs elsewhere).
  void Start(Countdown kind, std::int16_t seconds);
  // Stops the declaration countdown without pressing anything.
  void StopDeclareCountdown();
  // Number shows value, red below six, green otherwise.
  void ShowSeconds(int value);
  // Hides Time_Img and Number.
  void HideClock();

  // Duties, each run by the table timer when due. The chat button's blink belongs to the chat.
  void BlinkDuty();
  // Runs every tick while the session is active; steps once a second while switched on.
  void DeclareCountdown();
  // The own-turn countdown's step belongs to the play.
  void TurnCountdownDuty();
  void ContinueCountdownDuty();
  void BubbleDuty();

 private:
  Client& client_;
};

}  // namespace tarvel
