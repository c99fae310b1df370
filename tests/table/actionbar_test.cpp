#include "client/table/actionbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "client/table/handdisplay.h"
#include "client/table/hints.h"
#include "support/cardtext.h"
#include "support/harness.h"
#include "wire/dealmessages.h"

namespace tarvel::testing {
namespace {

// The own seat is seat bit 2: seat bit 4 sits left, 8 top, 1 right.
constexpr std::uint8_t kOwn = 2, kLeft = 4, kTop = 8, kRight = 1;
constexpr std::uint8_t kGoesOn = trick::kGoesOn;
constexpr std::uint8_t kLeads = trick::kLastPlayerLeads;

// Seated after an accepted login (turns of 15 seconds), ten own cards dealt.
class DealtTable : public ::testing::Test {
 protected:
  void SetUp() override {
    h.SitDown(kOwn);
    h.DealHand(Cards("9c 8s Kd Qs Qh 7c bj Js 2c Ad"), kOwn, kTop);
  }
  void Notice(std::uint8_t actor, std::uint8_t next, std::uint8_t code, const char* cards = "") {
    h.client.HandlePacket(PlayNoticePacket(actor, next, code, Cards(cards, 60)));
  }
  // The player clicks card image e of the own hand: it goes up, or down again.
  void ClickCard(int e) { h.Click(mainform::cardImage0, e); }
  Control& Operation(int i) { return h.Main(mainform::Operation, i); }
  Control& Card(int e) { return h.Main(mainform::cardImage0, e); }
  // Whether a card of the own hand is raised.
  bool AnyRaised() {
    for (int slot = 0; slot < h.client.table.Players[0].CardCount; ++slot)
      if (SlotPicked(h.client, slot)) return true;
    return false;
  }
  bool ClockShown() {
    return h.Main(mainform::Time_Img).visible || h.Main(mainform::Number).visible;
  }
  // The packet a pass of the own seat goes out as.
  Packet SentPass() {
    Packet pass = BuildPlayRequest({kOwn, playrequest::kPass, 0, {}});
    pass.SetTag(h.client.transport.StoredTag);
    return pass;
  }
  Harness h;
};

// The own turn opens on a follow: the top seat led a pair and passed later, the left seat and the
// right seat beat it (the right seat twice). On the table: the left seat's and the right seat's
// last pairs; in the previous trick the top seat's pair and the right seat's first. One card is
// raised, and the turn's clock has run for two seconds.
class ActionBar : public DealtTable {
 protected:
  void SetUp() override {
    DealtTable::SetUp();
    Notice(kTop, kTop, kLeads);
    Notice(kTop, kRight, kGoesOn, "5s 5h");
    Notice(kRight, kOwn, kGoesOn, "6s 6h");
    Notice(kOwn, kLeft, kGoesOn);
    Notice(kLeft, kTop, kGoesOn, "7s 7h");
    Notice(kTop, kRight, kGoesOn);
    Notice(kRight, kOwn, kGoesOn, "8h 8d");
    current_ = Images(h.client.table.CurrentTrickTable);
    previous_ = Images(h.client.table.PreviousTrickTable);
    ClickCard(1);
    h.Ticks(2 * kTicksPerSecond);
    h.ClearSent();
  }
  // Which trick the table shows: "current", "previous", or "mixed".
  std::string TrickView() {
    auto all = [](const std::vector<Control*>& images, bool shown) {
      return std::all_of(images.begin(), images.end(),
                         [shown](const Control* c) { return c->visible == shown; });
    };
    if (all(current_, true) && all(previous_, false)) return "current";
    if (all(current_, false) && all(previous_, true)) return "previous";
    return "mixed";
  }

 private:
  std::vector<Control*> Images(const TrickTable& trick) {
    std::vector<Control*> out;
    for (int p = 0; p < kSeats; ++p) {
      const auto& column = trick[static_cast<std::size_t>(p)];
      for (int row = 0; row < column[kTrickCountRow]; ++row)
        out.push_back(&h.Main(kCardImages[p], column[static_cast<std::size_t>(row)]));
    }
    return out;
  }
  std::vector<Control*> current_, previous_;
};

// The own seat leads the deal's first trick; one card is raised.
class OwnLead : public DealtTable {
 protected:
  void SetUp() override {
    DealtTable::SetUp();
    Notice(kOwn, kOwn, kLeads);
    ClickCard(1);
    h.ClearSent();
  }
};

TEST_F(ActionBar, PassOnTheOwnTurnSendsThePassAndClosesTheTurn) {
  // The pointer has lit the turn's buttons up.
  for (int i : {kPlayButton, kHintButton, kPassButton})
    h.Act(mainform::Operation, i, ControlEvent::MouseMove);
  h.sound.played.clear();
  h.Click(mainform::Operation, kPassButton);
  EXPECT_EQ(h.PlayedSounds(), std::vector<QString>{QStringLiteral("pk/sys080.wav")});
  h.Ticks(1);
  const auto sent = h.Sent(MessageType::PlayRequest);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], SentPass());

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
  // The server answered the turn for the seat; the clock runs at the left seat.
  Notice(kOwn, kLeft, kGoesOn);
  h.Ticks(2 * kTicksPerSecond);
  ASSERT_TRUE(ClockShown());
  h.sound.played.clear();
  h.Click(mainform::Operation, kPassButton);
  h.Ticks(2);
  EXPECT_TRUE(h.Sent().empty());
  EXPECT_TRUE(h.PlayedSounds().empty());
  EXPECT_FALSE(ClockShown());
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kTurnCountdown]);
  EXPECT_EQ(h.client.table.CountdownSeconds, 15);
  EXPECT_TRUE(AnyRaised()) << "the rest of the pass waits for the turn";
}

TEST_F(OwnLead, HintAndRestoreLowerTheRaisedCards) {
  h.Click(mainform::Operation, kRestoreButton);
  EXPECT_FALSE(AnyRaised());
  // The card raised before goes down and the lead hint raises its pick.
  Table& t = h.client.table;
  const PlayerRecord& own = t.Players[0];
  std::vector<CardWord> hand;
  for (int i = 0; i < own.CardCount; ++i) hand.push_back(own.Hand[i].Card);
  const HintChoice pick = HintLead(hand, 0);
  ASSERT_EQ(pick.action, HintChoice::Action::Raise);
  const int before = pick.slots.front() == 0 ? 1 : 0;
  ClickCard(own.Hand[before].Picture);
  h.sound.played.clear();
  h.Click(mainform::Operation, kHintButton);
  for (int i = 0; i < own.CardCount; ++i) {
    const bool picked = std::find(pick.slots.begin(), pick.slots.end(), i) != pick.slots.end();
    EXPECT_EQ(Card(own.Hand[i].Picture).top < t.HandBaseTop, picked) << i;
  }
  EXPECT_EQ(h.PlayedSounds(), std::vector<QString>{QStringLiteral("pk/sys110.wav")});
  EXPECT_TRUE(ClockShown()) << "a hint leaves the turn running";

  h.Click(mainform::Operation, kRestoreButton);
  // The server answered the turn for the seat.
  Notice(kOwn, kLeft, kGoesOn, "9c");
  ClickCard(own.Hand[0].Picture);
  h.Click(mainform::Operation, kHintButton);
  EXPECT_TRUE(AnyRaised()) << "no hint outside the own turn";
  h.Click(mainform::Operation, kRestoreButton);
  EXPECT_FALSE(AnyRaised()) << "restoring needs no turn";
}

TEST_F(OwnLead, ClicksCloseTheInvalidPlayWindowAndMissedTurnsStartAgain) {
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
  loginphase::LinkLost(h.client.transport);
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
  ASSERT_EQ(TrickView(), "current");
  h.Click(mainform::Operation, kPreviousTrickButton);
  EXPECT_EQ(TrickView(), "previous");
  h.Advance(1000);
  // A second click while it shows does nothing, nor does it prolong the view.
  h.Click(mainform::Operation, kPreviousTrickButton);
  EXPECT_EQ(TrickView(), "previous");
  h.Advance(1999);
  EXPECT_EQ(TrickView(), "previous");
  h.Advance(1);
  EXPECT_EQ(TrickView(), "current");
  EXPECT_TRUE(h.client.table.PrevTrickShowable);
  h.Advance(6000);
  EXPECT_EQ(TrickView(), "current") << "the timer ran once";

  // The server ends the game: the deal is broken off.
  h.client.HandlePacket(ExitNoticePacket(QStringLiteral("游戏结束")));
  h.Click(mainform::Operation, kPreviousTrickButton);
  EXPECT_EQ(TrickView(), "current") << "only during a deal";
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

class DeclareButtons : public DealtTable {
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
