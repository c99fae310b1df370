#include "client/table/actionbar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/table/hints.h"
#include "support/cardtext.h"
#include "support/harness.h"
#include "wire/dealmessages.h"

namespace tarvel::testing {
namespace {

constexpr std::uint8_t kOwn = 2;

// Seated in a deal with ten own cards, the own turn open: the action bar up, the clock
// running and the middle card raised.
class ActionBar : public ::testing::Test {
 protected:
  void SetUp() override {
    h.StartDirect();
    h.SeatInADeal(kOwn);
    // The rest of the own ten cards.
    h.client.HandlePacket(DealSecondPacket(kOwn, Cards("Qs Qh 7c bj Js 2c Ad", 10)));
    Table& t = h.client.table;
    t.TurnSeconds = 15;
    phase::TurnOpened(t, false);
    for (int i = 0; i < kActionButtons; ++i) {
      Control& b = Operation(i);
      b.visible = true;
      b.enabled = true;
      b.picture = 999;
    }
    h.client.countdowns.Start(Countdown::Turn, 8);
    Card(1).top = t.HandBaseTop - 20;
  }
  Control& Operation(int i) { return h.Main(mainform::Operation, i); }
  Control& Card(int e) { return h.Main(mainform::cardImage0, e); }
  bool AnyRaised() {
    for (int e = 0; e < kHandSlots; ++e)
      if (Card(e).top < h.client.table.HandBaseTop) return true;
    return false;
  }
  bool ClockShown() {
    return h.Main(mainform::Time_Img).visible || h.Main(mainform::Number).visible;
  }
  // Shows the trick tables' elements: the current trick on cardImage1(0) and cardImage3(0..1),
  // the previous one on cardImage2(5).
  void FillTricks() {
    Table& t = h.client.table;
    t.CurrentTrickTable[1][0] = 0;
    t.CurrentTrickTable[1][kTrickCountRow] = 1;
    t.CurrentTrickTable[3][0] = 0;
    t.CurrentTrickTable[3][1] = 1;
    t.CurrentTrickTable[3][kTrickCountRow] = 2;
    t.PreviousTrickTable[2][0] = 5;
    t.PreviousTrickTable[2][kTrickCountRow] = 1;
    for (Control* c : {&h.Main(mainform::cardImage1, 0), &h.Main(mainform::cardImage3, 0),
                       &h.Main(mainform::cardImage3, 1)})
      c->visible = true;
  }
  std::vector<bool> TrickShown() {
    return {h.Main(mainform::cardImage1, 0).visible, h.Main(mainform::cardImage3, 0).visible,
            h.Main(mainform::cardImage3, 1).visible, h.Main(mainform::cardImage2, 5).visible};
  }
  Harness h;
};

TEST_F(ActionBar, PassOnTheOwnTurnSendsThePassAndClosesTheTurn) {
  h.sound.played.clear();
  h.Click(mainform::Operation, kPassButton);
  EXPECT_EQ(h.PlayedSounds(), std::vector<QString>{QStringLiteral("pk/sys080.wav")});
  h.Ticks(1);
  const auto sent = h.Sent(MessageType::PlayRequest);
  ASSERT_EQ(sent.size(), 1u);
  Packet expected(ToByte(MessageType::PlayRequest), kOwn);
  expected[15] = 1;
  expected.SetTag(h.client.transport.StoredTag);
  EXPECT_EQ(sent[0], expected);

  Table& t = h.client.table;
  EXPECT_TRUE(t.MyTurnToPlay) << "the next notice moves the turn";
  EXPECT_FALSE(t.PlayControlsShown);
  EXPECT_EQ(t.CountdownSeconds, 15);
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kTurnCountdown]);
  EXPECT_FALSE(ClockShown());
  EXPECT_FALSE(AnyRaised());
  const auto& ids = h.client.pictures.ActionButtonPictureIds;
  for (int i : {kPlayButton, kHintButton, kPassButton}) {
    EXPECT_FALSE(Operation(i).visible || Operation(i).enabled) << i;
    EXPECT_EQ(Operation(i).picture, ids[3 * i]) << i;
  }
  EXPECT_TRUE(Operation(kRestoreButton).visible) << "the others stay";
}

TEST_F(ActionBar, PassOutsideTheOwnTurnOnlyStopsTheClock) {
  phase::TurnClosed(h.client.table);
  h.sound.played.clear();
  h.Click(mainform::Operation, kPassButton);
  h.Ticks(2);
  EXPECT_TRUE(h.Sent().empty());
  EXPECT_TRUE(h.PlayedSounds().empty());
  EXPECT_FALSE(ClockShown());
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kTurnCountdown]);
  EXPECT_EQ(h.client.table.CountdownSeconds, 15);
  EXPECT_TRUE(Operation(kPlayButton).visible) << "the rest of the pass waits for the turn";
  EXPECT_TRUE(AnyRaised());
}

TEST_F(ActionBar, HintAndRestoreLowerTheRaisedCards) {
  h.Click(mainform::Operation, kRestoreButton);
  EXPECT_FALSE(AnyRaised());
  // The own seat leads: the card raised before goes down and the lead hint raises its pick.
  Table& t = h.client.table;
  const PlayerRecord& own = t.Players[0];
  std::vector<CardWord> hand;
  for (int i = 0; i < own.CardCount; ++i) hand.push_back(own.Hand[i].Card);
  const HintChoice pick = HintLead(hand, 0);
  ASSERT_EQ(pick.action, HintChoice::Action::Raise);
  const int before = pick.slots.front() == 0 ? 1 : 0;
  Card(own.Hand[before].Picture).top -= 20;
  h.sound.played.clear();
  h.Click(mainform::Operation, kHintButton);
  for (int i = 0; i < own.CardCount; ++i) {
    const bool picked = std::find(pick.slots.begin(), pick.slots.end(), i) != pick.slots.end();
    EXPECT_EQ(Card(own.Hand[i].Picture).top < t.HandBaseTop, picked) << i;
  }
  EXPECT_EQ(h.PlayedSounds(), std::vector<QString>{QStringLiteral("pk/sys110.wav")});
  EXPECT_TRUE(ClockShown()) << "a hint leaves the turn running";

  h.Click(mainform::Operation, kRestoreButton);
  phase::TurnClosed(t);
  Card(0).top -= 20;
  h.Click(mainform::Operation, kHintButton);
  EXPECT_TRUE(Card(0).top < t.HandBaseTop) << "no hint outside the own turn";
  h.Click(mainform::Operation, kRestoreButton);
  EXPECT_FALSE(AnyRaised()) << "restoring needs no turn";
}

TEST_F(ActionBar, ClicksCloseTheInvalidPlayWindowAndMissedTurnsStartAgain) {
  auto& invalid = h.Window(chupai::kForm);
  h.client.table.MissedTurns = 2;
  for (int i = 0; i < kActionButtons; ++i) {
    invalid.loaded = invalid.visible = true;
    h.Click(mainform::Operation, i);
    EXPECT_FALSE(invalid.visible) << i;
  }
  EXPECT_EQ(h.client.table.MissedTurns, 0);
}

TEST_F(ActionBar, NothingWhileTheSessionIsInactive) {
  h.client.transport.SessionActive = false;
  auto& invalid = h.Window(chupai::kForm);
  invalid.visible = true;
  for (int i = 0; i < kActionButtons; ++i) h.Click(mainform::Operation, i);
  h.client.table.DeclareButtonCode[0] = 2;
  h.Click(mainform::btnJiaofen, 0);
  h.Ticks(2);
  EXPECT_TRUE(h.Sent().empty());
  EXPECT_TRUE(ClockShown());
  EXPECT_TRUE(AnyRaised());
  EXPECT_TRUE(invalid.visible);
}

TEST_F(ActionBar, PreviousTrickShowsForThreeSecondsAndOnlyOnceAtATime) {
  FillTricks();
  const std::vector<bool> current = {true, true, true, false};
  const std::vector<bool> previous = {false, false, false, true};
  h.Click(mainform::Operation, kPreviousTrickButton);
  EXPECT_EQ(TrickShown(), previous);
  h.Advance(1000);
  // A second click while it shows does nothing, nor does it prolong the view.
  h.Click(mainform::Operation, kPreviousTrickButton);
  EXPECT_EQ(TrickShown(), previous);
  h.Advance(1999);
  EXPECT_EQ(TrickShown(), previous);
  h.Advance(1);
  EXPECT_EQ(TrickShown(), current);
  EXPECT_TRUE(h.client.table.PrevTrickShowable);
  h.Advance(6000);
  EXPECT_EQ(TrickShown(), current) << "the timer ran once";

  phase::DealEnded(h.client.table);
  h.Click(mainform::Operation, kPreviousTrickButton);
  EXPECT_EQ(TrickShown(), current) << "only during a deal";
}

TEST_F(ActionBar, PreviousTrickSkipsElementsThatDoNotExist) {
  Table& t = h.client.table;
  t.PreviousTrickTable[1][0] = 42;
  t.PreviousTrickTable[1][1] = -3;
  t.PreviousTrickTable[1][kTrickCountRow] = 2;
  t.PreviousTrickTable[3][kTrickCountRow] = 500;  // more rows than there are
  t.CurrentTrickTable[2][kTrickCountRow] = -1;
  h.Click(mainform::Operation, kPreviousTrickButton);
  h.Advance(3000);
  EXPECT_TRUE(t.PrevTrickShowable);
  EXPECT_FALSE(h.host.Ended());
}

TEST_F(ActionBar, SortButtonAndUnknownElementsDoNothing) {
  h.Click(mainform::Operation, kSortButton);
  for (int i : {int{kActionButtons}, -1}) OperationClick(h.client, i);
  h.Ticks(2);
  EXPECT_TRUE(h.Sent().empty());
  EXPECT_TRUE(AnyRaised());
  EXPECT_TRUE(ClockShown());
}

// Declaration buttons.

class DeclareButtons : public ActionBar {
 protected:
  void Prompt(std::uint16_t value) { h.client.HandlePacket(BuildDeclarePrompt({kOwn, value, 1})); }
  Control& Button(int i) { return h.Main(mainform::btnJiaofen, i); }
};

TEST_F(DeclareButtons, HoverShowsTheButtonsOwnPictureUntilThePointerIsOnTheTable) {
  Prompt(33);  // 投降
  Control& button = Button(0);
  EXPECT_EQ(button.picture, 440);
  const double left = button.left;
  h.Act(mainform::btnJiaofen, 0, ControlEvent::MouseMove);
  EXPECT_EQ(button.picture, 441);
  EXPECT_EQ(button.left, left);
  EXPECT_EQ(h.client.table.DeclareButtonCode[0], 5);
  h.Act(mainform::btnJiaofen, 1, ControlEvent::MouseMove);
  EXPECT_EQ(Button(1).picture, 432) << "one hover at a time";
  h.Act(mainform::Pic1, 0, ControlEvent::MouseMove);
  EXPECT_EQ(button.picture, 440);
  EXPECT_EQ(h.client.table.DeclareButtonCode[0], 5);
  h.Act(mainform::btnJiaofen, 1, ControlEvent::MouseMove);
  EXPECT_EQ(Button(1).picture, 433);  // 不说话, hover
  h.Act(mainform::Pic1, 0, ControlEvent::MouseMove);
  EXPECT_EQ(Button(1).picture, 432);
}

TEST_F(DeclareButtons, ANewOfferIsNotRepaintedWithTheOldButtonsPicture) {
  Prompt(5);  // 宣
  h.Act(mainform::btnJiaofen, 0, ControlEvent::MouseMove);
  EXPECT_EQ(Button(0).picture, 431);
  // The countdown answers while the pointer rests on the button; the next offer is 跟.
  h.Ticks(11 * kTicksPerSecond);
  Prompt(3);
  h.Act(mainform::Pic1, 0, ControlEvent::MouseMove);
  EXPECT_EQ(Button(0).picture, 434);
  EXPECT_EQ(h.client.table.DeclareButtonCode[0], 1);
  h.Act(mainform::btnJiaofen, 0, ControlEvent::MouseMove);
  EXPECT_EQ(Button(0).picture, 435);
}

TEST_F(DeclareButtons, ButtonWithoutADeclarationStopsTheCountdownAndSendsNothing) {
  Prompt(5);
  h.client.table.DeclareButtonCode[0] = 8;
  h.Act(mainform::btnJiaofen, 0, ControlEvent::MouseMove);
  EXPECT_EQ(Button(0).picture, 430) << "no hover picture for it";
  h.Click(mainform::btnJiaofen, 0);
  h.Ticks(20 * kTicksPerSecond);
  EXPECT_TRUE(h.Sent(MessageType::Declaration).empty());
  EXPECT_FALSE(h.client.table.DeclareCountdownOn);
  EXPECT_FALSE(h.Main(mainform::Number).visible);
  EXPECT_TRUE(Button(0).visible) << "only an answer hides the buttons";
}

}  // namespace
}  // namespace tarvel::testing
