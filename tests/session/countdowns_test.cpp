/*
 * Tests the client's countdown clock and timed duties through a Harness. Each test starts from a
 * direct start and a connection at seat 2, with the login duty switched off and sent packets
 * cleared. Tests start countdowns or switch duties on, advance ticks, then check the Number and
 * Time_Img controls, the duty flags and the packets sent. Starting one countdown stops the others,
 * digits go red below six, and a finished continue countdown resets the table once and sends one
 * continue request. Countdowns wait while the link is lost, and closing the table switches them
 * all off.
 */
#include <gtest/gtest.h>

#include "support/harness.h"
#include "wire/seatmessages.h"

namespace tarvel::testing {
namespace {

class CountdownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.StartDirect();
    h.Connect(2);
    // Without this, the login duty's ticks could send packets of their own during the tests.
    h.client.tableTimer.SwitchOff(duty::kLogin);
    h.ClearSent();
  }
  Table& table() { return h.client.table; }
  TableTimer& timer() { return h.client.tableTimer; }
  Control& Number() { return h.Main(mainform::Number); }
  // The clock counts as shown only when both the image and the digits over it are visible.
  bool ClockShown() { return h.Main(mainform::Time_Img).visible && Number().visible; }
  Harness h;
};

TEST_F(CountdownTest, StartingOneCountdownStopsTheOthers) {
  Countdowns& c = h.client.countdowns;
  c.Start(Countdown::Turn, 12);
  EXPECT_TRUE(timer().DutyOn[duty::kTurnCountdown]);
  EXPECT_EQ(table().CountdownSeconds, 12);
  EXPECT_EQ(Number().caption, QStringLiteral("12"));
  EXPECT_EQ(Number().color, kCountdownGreen);
  EXPECT_TRUE(ClockShown());
  EXPECT_GT(Number().z, h.Main(mainform::Time_Img).z) << "the digits on the clock";

  // Each kind of countdown is tracked in its own place: the declare countdown by a table flag, the
  // others by duty slots. Starting one clears whichever other is running.
  c.Start(Countdown::Declare, 10);
  EXPECT_TRUE(table().DeclareCountdownOn);
  EXPECT_FALSE(timer().DutyOn[duty::kTurnCountdown]);

  c.Start(Countdown::Continue, 15);
  EXPECT_TRUE(timer().DutyOn[duty::kContinueCountdown]);
  EXPECT_FALSE(table().DeclareCountdownOn);

  c.Start(Countdown::Turn, 3);
  EXPECT_FALSE(timer().DutyOn[duty::kContinueCountdown]);
  EXPECT_EQ(Number().caption, QStringLiteral("3"));
  EXPECT_EQ(Number().color, kCountdownGreen) << "a start is green whatever the value";
}

TEST_F(CountdownTest, DigitsTurnRedBelowSix) {
  for (const auto& [value, color] : std::vector<std::pair<int, std::uint32_t>>{
           {15, kCountdownGreen}, {6, kCountdownGreen}, {5, kCountdownRed}, {0, kCountdownRed}}) {
    // The colour follows the value alone: 6 stays green and 5 turns red.
    h.client.countdowns.ShowSeconds(value);
    EXPECT_EQ(Number().caption, QString::number(value));
    EXPECT_EQ(Number().color, color) << value;
  }
}

TEST_F(CountdownTest, PlayerLeftAloneAfterASettlementGoesOnToTheNextDeal) {
  phase::DealSettled(table());
  table().CountdownSeconds = 0;
  // Starts from 0 seconds left, so the digits come only from Start.
  h.client.countdowns.Start(Countdown::Continue, kContinueSeconds);
  h.Main(mainform::Speak, 1).visible = true;  // left over from the deal, cleared by the reset

  std::vector<QString> digits;
  std::vector<std::uint32_t> colors;
  // One reading per second: the first shows 14 and the last 0, so the run starts at 15. Index 8
  // shows 6 (still green) and index 9 shows 5 (red).
  for (int s = 0; s < kContinueSeconds; ++s) {
    h.Ticks(kTicksPerSecond);
    digits.push_back(Number().caption);
    colors.push_back(Number().color);
  }
  EXPECT_EQ(digits.front(), QStringLiteral("14"));
  EXPECT_EQ(digits.back(), QStringLiteral("0"));
  EXPECT_EQ(colors[8], kCountdownGreen);  // 6
  EXPECT_EQ(colors[9], kCountdownRed);    // 5
  EXPECT_TRUE(ClockShown());
  // Nothing is sent while the clock is still running.
  EXPECT_TRUE(h.Sent().empty());

  // The second after 0 ends the countdown: the clock hides, the table is prepared and reset, and
  // the continue button is made inactive.
  h.Ticks(kTicksPerSecond);
  EXPECT_FALSE(ClockShown());
  EXPECT_TRUE(table().TablePrepared);
  EXPECT_FALSE(h.Main(mainform::Speak, 1).visible) << "the table was reset";
  EXPECT_TRUE(table().ButtonInactive[kContinueButton]);
  EXPECT_EQ(h.Main(mainform::AnNiu, kContinueButton).picture,
            h.client.pictures.ButtonPictureIds[6]);
  EXPECT_FALSE(timer().DutyOn[duty::kContinueCountdown]);
  // The continue request for seat 2 goes out within the following twenty seconds, exactly once.
  h.Ticks(kTicksPerSecond * 20);
  const auto sent = h.Sent(MessageType::ContinueOrLeave);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(ReadContinueOrLeaveRequest(sent[0]),
            (msg::ContinueOrLeaveRequest{2, continueorleave::kContinue}));
}

TEST_F(CountdownTest, ContinueCountdownOnAPreparedTableOnlySaysReady) {
  phase::TablePrepared(table());
  h.Main(mainform::Speak, 1).visible = true;
  // On a table already prepared, running out only sends the continue request, so the bubble left
  // visible survives.
  h.client.countdowns.Start(Countdown::Continue, 1);
  h.Ticks(2 * kTicksPerSecond + 2);
  EXPECT_TRUE(h.Main(mainform::Speak, 1).visible) << "no second reset";
  EXPECT_EQ(h.Sent(MessageType::ContinueOrLeave).size(), 1u);
}

TEST_F(CountdownTest, CountdownsWaitWhileTheSessionIsInactive) {
  h.client.countdowns.Start(Countdown::Continue, 1);
  // With the link lost, ticks leave the digits at 1 and send nothing.
  loginphase::LinkLost(h.client.transport);
  h.Ticks(10 * kTicksPerSecond);
  EXPECT_EQ(Number().caption, QStringLiteral("1"));
  EXPECT_TRUE(h.Sent().empty());
}

TEST_F(CountdownTest, BubbleHidesASecondAfterItWasShownAndTheDutyStaysOn) {
  table().BubbleSeat = 3;
  Control& bubble = h.Main(mainform::Speak, 3);
  bubble.visible = true;
  timer().SwitchOn(duty::kBubble);
  // The bubble is still up one tick short of a second and gone at the second, while the duty stays
  // switched on.
  h.Ticks(kTicksPerSecond - 1);
  EXPECT_TRUE(bubble.visible);
  h.Ticks(1);
  EXPECT_FALSE(bubble.visible);
  EXPECT_TRUE(timer().DutyOn[duty::kBubble]);

  // Out of range: nothing to hide, nothing breaks.
  table().BubbleSeat = 7;
  h.Ticks(kTicksPerSecond);
  EXPECT_FALSE(h.host.Ended());
}

TEST_F(CountdownTest, ClosingTheTableSwitchesEveryCountdownOff) {
  h.client.countdowns.Start(Countdown::Declare, 10);
  for (int slot : {duty::kBlink, duty::kTurnCountdown, duty::kContinueCountdown, duty::kBubble})
    timer().SwitchOn(slot);
  // Closing clears the declare flag and the four duty slots, so later ticks send nothing.
  h.client.CloseTable();
  EXPECT_FALSE(table().DeclareCountdownOn);
  for (int slot : {duty::kBlink, duty::kTurnCountdown, duty::kContinueCountdown, duty::kBubble})
    EXPECT_FALSE(timer().DutyOn[slot]) << slot;
  h.Ticks(20 * kTicksPerSecond);
  EXPECT_TRUE(h.Sent().empty());
}

}  // namespace
}  // namespace tarvel::testing
