/*
 * Checks how the own hand reacts to mouse presses and keys at a seated table with nine dealt
 * cards. A left press on a card picks it and plays a sound. A right press, on a card or on the
 * table surface, sends a play only on the own turn while the session is answered. A press on the
 * surface also hides the small satellite windows. Alt with C, Esc and F1 open the chat history,
 * the exit window and the hidden mode. Each test gets a new harness through SetUp, and
 * table-driven tests call SetUp again per case so that no state leaks between cases.
 */
#include "client/ui/handselection.h"

#include <gtest/gtest.h>

#include "client/table/handdisplay.h"
#include "support/cardtext.h"
#include "support/harness.h"
#include "wire/dealmessages.h"

namespace tarvel::testing {
namespace {

// kOwn is the seat passed to SeatTable; kOther is the seat that plays before the own turn in the
// play notices.
constexpr std::uint8_t kOwn = 1;
constexpr std::uint8_t kOther = 8;

class HandSelection : public ::testing::Test {
 protected:
  // A fresh table for every test and for every case of a table of cases.
  void SetUp() override {
    // Emplacing destroys any previous harness first, so a second SetUp inside a test starts from
    // an empty client.
    harness_.emplace();
    h().StartDirect();
    h().SeatTable(kOwn);
    h().DealHand(Cards("9h 7c bj 9d Js 2c 7d Qh 9s"), 2, 4);
  }
  Table& table() { return h().client.table; }
  // Element e of the card-picture array; the hand occupies elements 0 up to the own player's
  // CardCount.
  Control& Element(int e) { return h().Main(mainform::cardImage0, e); }
  void Press(int element, int button) {
    h().Act(mainform::cardImage0, element, ControlEvent::MouseDown, button);
  }
  void Surface(int button) { h().Act(mainform::Pic1, 0, ControlEvent::MouseDown, button); }
  void Keys(std::initializer_list<int> keys) {
    for (int key : keys) h().KeyDown(key);
  }
  // The own turn: the seat on the right played a single eight.
  void OwnTurn() {
    // A notice that the last player leads, then kOther's single 8d handing the turn to kOwn,
    // leaves the own player to follow.
    h().client.HandlePacket(PlayNoticePacket(kOther, kOther, trick::kLastPlayerLeads));
    h().client.HandlePacket(PlayNoticePacket(kOther, kOwn, trick::kGoesOn, Cards("8d", 50)));
  }
  void ShowSatellites() {
    for (Form* form : {static_cast<Form*>(&h().Window(huifu::kForm)),
                       static_cast<Form*>(&h().Window(talk::kForm)),
                       static_cast<Form*>(&h().Window(score::kForm)),
                       static_cast<Form*>(&h().Window(hero::kForm))}) {
      form->loaded = true;
      form->visible = true;
    }
  }
  std::size_t Plays() {
    // Two ticks pass before the count so that a play the client has queued has been sent.
    h().Ticks(2);
    return h().Sent(MessageType::PlayRequest).size();
  }
  Harness& h() { return *harness_; }
  std::optional<Harness> harness_;
};

TEST_F(HandSelection, TheLeftButtonRaisesAndLowersAnOwnCard) {
  const double base = table().HandBaseTop;
  Control& card = Element(3);
  // Clearing first leaves only the sounds of this test's presses to compare.
  h().sound.played.clear();
  Press(3, mousebutton::kLeft);
  EXPECT_EQ(card.top, base - 24);  // a fifth of the card at full scale
  EXPECT_TRUE(SlotPicked(h().client, 3));
  Press(3, mousebutton::kLeft);
  EXPECT_EQ(card.top, base);
  // Raising plays sys020 and lowering plays sys030.
  EXPECT_EQ(h().PlayedSounds(), (std::vector<QString>{QStringLiteral("pk/sys020.wav"),
                                                      QStringLiteral("pk/sys030.wav")}));
  // With system sounds off, the next raise and lower add nothing, so the list stays at two.
  h().client.sound.SystemSoundOn = false;
  Press(3, mousebutton::kLeft);
  Press(3, mousebutton::kLeft);
  EXPECT_EQ(h().PlayedSounds().size(), 2u);
  // Other buttons, and elements that hold no card of the hand, change nothing.
  Press(3, mousebutton::kMiddle);
  EXPECT_EQ(card.top, base);
  // With CardCount 3 only elements 0 to 2 are hand cards, so element 3 is no longer picked; with
  // CardCount 0 even element 0 is excluded.
  table().Players[0].CardCount = 3;
  EXPECT_FALSE(IsOwnHandPicture(h().client, 3));
  Press(3, mousebutton::kLeft);
  EXPECT_EQ(card.top, base);
  table().Players[0].CardCount = 0;
  EXPECT_FALSE(IsOwnHandPicture(h().client, 0));
  // Picking does not need the session.
  table().Players[0].CardCount = 9;
  loginphase::LinkLost(h().client.transport);
  Press(0, mousebutton::kLeft);
  EXPECT_LT(Element(0).top, base);
}

TEST_F(HandSelection, TheRightButtonPlaysOnlyOnTheOwnTurn) {
  // Outside the own turn a right press neither plays nor resets MissedTurns.
  table().MissedTurns = 2;
  Press(5, mousebutton::kLeft);  // 9d
  Press(5, mousebutton::kRight);
  EXPECT_EQ(Plays(), 0u);
  EXPECT_EQ(table().MissedTurns, 2);

  OwnTurn();
  loginphase::LinkLost(h().client.transport);
  Press(5, mousebutton::kRight);
  EXPECT_EQ(Plays(), 0u);
  loginphase::Answered(h().client.transport, true);
  // With 9d picked, a right press on any hand card sends one play, resets MissedTurns to 0 and
  // takes the hand from nine cards to eight.
  Press(0, mousebutton::kRight);  // anywhere on the hand
  EXPECT_EQ(Plays(), 1u);
  EXPECT_EQ(table().MissedTurns, 0);
  EXPECT_EQ(table().Players[0].CardCount, 8);
}

TEST_F(HandSelection, ThePressOnTheSurfaceClosesTheSmallWindowsAndPlaysWithTheRightButton) {
  ShowSatellites();
  // A left press on the surface hides all four satellite windows and sends nothing.
  Surface(mousebutton::kLeft);
  for (Form* form :
       {static_cast<Form*>(&h().Window(huifu::kForm)), static_cast<Form*>(&h().Window(talk::kForm)),
        static_cast<Form*>(&h().Window(score::kForm)),
        static_cast<Form*>(&h().Window(hero::kForm))}) {
    EXPECT_FALSE(form->visible) << form->name.toStdString();
  }

  // On the own turn after the link was lost: the chat windows go, the score board stays.
  OwnTurn();
  Press(5, mousebutton::kLeft);
  ShowSatellites();
  loginphase::LinkLost(h().client.transport);
  // While the link is lost, the right press still hides the chat window but sends no play and
  // leaves the score and hero windows up.
  Surface(mousebutton::kRight);
  EXPECT_FALSE(h().Window(talk::kForm).visible);
  EXPECT_TRUE(h().Window(score::kForm).visible);
  EXPECT_TRUE(h().Window(hero::kForm).visible);
  EXPECT_EQ(Plays(), 0u);
  loginphase::Answered(h().client.transport, true);
  Surface(mousebutton::kRight);
  // Once answered, the same press plays and also hides the score window.
  EXPECT_EQ(Plays(), 1u);
  EXPECT_FALSE(h().Window(score::kForm).visible);
}

TEST_F(HandSelection, AltAndCOpenTheChatHistoryWithNoKeyBetween) {
  struct Case {
    std::initializer_list<int> keys;
    bool opens;
  };
  // Alt and C open the history in either order; Shift, F1 or a second Alt between them clear the
  // pending pair, while Esc does not.
  const Case cases[] = {
      {{vk::kAlt, 'C'}, true},
      {{'C', vk::kAlt}, true},
      {{vk::kAlt, vk::kShift, 'C'}, false},
      {{vk::kAlt, vk::kF1, 'C'}, false},
      {{vk::kAlt, vk::kEscape, 'C'}, true},  // Esc leaves the flags alone
      {{vk::kAlt, vk::kAlt}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<int>(c.keys)));
    SetUp();
    Keys(c.keys);
    auto& talk = h().Window(talk::kForm);
    EXPECT_EQ(talk.visible, c.opens);
    if (c.opens) {
      EXPECT_TRUE(talk.topmost);
      // Over the table wherever the table window stands.
      const auto& main = h().Main();
      // The history is placed at 30 % of the table's width and 66 % of its height from the table's
      // corner.
      EXPECT_DOUBLE_EQ(talk.left, main.left + 0.3 * main.width);
      EXPECT_DOUBLE_EQ(talk.top, main.top + 0.66 * main.height);
      // Both Alt and C flags are cleared once the history has opened.
      EXPECT_EQ(table().AltPressed, (std::array<bool, 2>{}));
    }
  }
}

TEST_F(HandSelection, EscTogglesTheExitWindow) {
  auto& exit = h().Window(frmexit::kForm);
  Keys({vk::kEscape});
  EXPECT_TRUE(exit.visible);
  // Label2 shows while playing a deal and stays hidden in watch mode.
  EXPECT_TRUE(exit(frmexit::Label2).visible);  // a deal is in progress
  Keys({vk::kEscape});
  EXPECT_FALSE(exit.visible);
  table().WatchMode = true;
  Keys({vk::kEscape});
  EXPECT_TRUE(exit.visible);
  EXPECT_FALSE(exit(frmexit::Label2).visible);
}

TEST_F(HandSelection, TheHideKeyClosesEverythingAndAnswersTheTurnsAtOnce) {
  ShowSatellites();
  for (Form* form : {static_cast<Form*>(&h().Window(information::kForm)),
                     static_cast<Form*>(&h().Window(vosset::kForm)),
                     static_cast<Form*>(&h().Window(frmexit::kForm)),
                     static_cast<Form*>(&h().Window(chupai::kForm))}) {
    form->loaded = form->visible = true;
  }
  // F1 sets the hide flags, sets the turn time to 0, minimises the table, sends kMinimize to the
  // lobby, hides every other form and unloads the information and chupai windows.
  Keys({vk::kF1});
  EXPECT_TRUE(table().HideKeyPressed);
  EXPECT_TRUE(table().QuickAnswers);
  EXPECT_TRUE(table().HiddenMode);
  EXPECT_EQ(table().TurnSeconds, 0);
  EXPECT_EQ(h().Main().state, WindowState::Minimized);
  EXPECT_EQ(h().lobby.SysCommands().back(), lobbymsg::kMinimize);
  for (const auto& [name, form] : h().client.screen.Forms()) {
    if (form != &h().Main()) {
      EXPECT_FALSE(form->visible) << name.toStdString();
    }
  }
  EXPECT_FALSE(h().Window(information::kForm).loaded);
  EXPECT_FALSE(h().Window(chupai::kForm).loaded);

  OwnTurn();
  // A little over one second of ticks is enough for the hidden mode to answer the turn with one
  // play on its own.
  h().Ticks(kTicksPerSecond + 2);
  EXPECT_EQ(h().Sent(MessageType::PlayRequest).size(), 1u);

  // Restoring the window brings the ten-second turns back.
  h().Act(mainform::kForm, ControlEvent::Resize);
  EXPECT_FALSE(table().HiddenMode);
  EXPECT_EQ(table().TurnSeconds, 10);
}

}  // namespace
}  // namespace tarvel::testing
