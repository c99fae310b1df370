#include "client/ui/keyboardplay.h"

#include <gtest/gtest.h>

#include "support/cardtext.h"
#include "support/harness.h"
#include "wire/chatmessage.h"
#include "wire/dealmessages.h"

namespace tarvel::testing {
namespace {

constexpr std::uint8_t kOwn = 1;
constexpr std::uint8_t kOther = 8;

// In hand order: bj 2c Qh Js 9s 9h 9d 7c 7d, slots 0..8 (numbered from 10 as dealt).
class KeyboardPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_.emplace();
    h().StartDirect();
    h().SeatTable(kOwn);
    h().DealHand(Cards("9h 7c bj 9d Js 2c 7d Qh 9s", 10), 2, 4);
  }
  Table& table() { return h().client.table; }
  Control& Card(int slot) {
    return h().Main(mainform::cardImage0, table().Players[0].Hand[slot].Picture);
  }
  bool Raised(int slot) { return Card(slot).top < table().HandBaseTop; }
  const Control& Mark() { return h().Main(mainform::KeyFocus); }
  struct Key {
    int key;
    int shift = 0;
  };
  void Keys(std::initializer_list<Key> keys) {
    for (const Key& k : keys) h().KeyDown(k.key, k.shift);
  }
  // The Operation elements clicked from now on.
  std::vector<int>& WatchPresses() {
    h().client.input.Watch(
        [this](const QString&, const QString& control, int index, const InputEvent& e) {
          if (control == mainform::Operation.Name() && e.kind == ControlEvent::Click) {
            EXPECT_EQ(e.button, mousebutton::kLeft);
            pressed_.push_back(index);
          }
        });
    return pressed_;
  }
  void Open(const char* tableCards) {
    if (*tableCards == 0) {
      h().client.HandlePacket(PlayNoticePacket(kOwn, kOwn, trick::kLastPlayerLeads));
      return;
    }
    h().client.HandlePacket(PlayNoticePacket(kOther, kOther, trick::kLastPlayerLeads));
    h().client.HandlePacket(PlayNoticePacket(kOther, kOwn, trick::kGoesOn, Cards(tableCards, 50)));
  }
  std::vector<msg::PlayRequest> Requests() {
    h().Ticks(2);
    std::vector<msg::PlayRequest> out;
    for (const Packet& p : h().Sent(MessageType::PlayRequest)) out.push_back(*ReadPlayRequest(p));
    return out;
  }
  Harness& h() { return *harness_; }
  std::optional<Harness> harness_;
  std::vector<int> pressed_;
};

constexpr int kCtrl = shiftkey::kCtrl;

TEST_F(KeyboardPlay, KeysDoNothingOutsideTheOwnTurn) {
  h().client.HandlePacket(PlayNoticePacket(kOwn, kOther, trick::kLastPlayerLeads));
  Keys({{vk::kRight}, {vk::kUp}, {vk::kReturn, kCtrl}, {'H', kCtrl}, {'P', kCtrl}});
  EXPECT_EQ(h().client.keyboard.FocusSlot(), -1);
  EXPECT_FALSE(Mark().visible);
  for (int i = 0; i < table().Players[0].CardCount; ++i) EXPECT_FALSE(Raised(i)) << i;
  EXPECT_TRUE(Requests().empty());
}

TEST_F(KeyboardPlay, LeftAndRightMoveTheFocusUpAndDownPickAsTheLeftButtonDoes) {
  Open("8d");
  EXPECT_FALSE(Mark().visible);  // until the player first moves the focus
  Keys({{vk::kLeft}});
  EXPECT_EQ(h().client.keyboard.FocusSlot(), 8);  // entered from the side the arrow points at
  Keys({{vk::kRight}});
  EXPECT_EQ(h().client.keyboard.FocusSlot(), 8);
  Keys({{vk::kLeft}, {vk::kLeft}});
  EXPECT_EQ(h().client.keyboard.FocusSlot(), 6);
  // The mark stands over the uncovered strip of the focused card, above any picked card.
  EXPECT_TRUE(Mark().visible);
  EXPECT_DOUBLE_EQ(Mark().left, Card(6).left);
  EXPECT_DOUBLE_EQ(Mark().width, Card(7).left - Card(6).left);
  EXPECT_LT(Mark().Bottom(), table().HandBaseTop - Card(6).height / 5 + 0.5);

  const auto heard = static_cast<std::ptrdiff_t>(h().PlayedSounds().size());
  Keys({{vk::kUp}});
  EXPECT_TRUE(Raised(6));
  Keys({{vk::kUp}});  // a raised card stays up
  EXPECT_TRUE(Raised(6));
  Keys({{vk::kDown}});
  EXPECT_FALSE(Raised(6));
  Keys({{vk::kDown}});
  EXPECT_FALSE(Raised(6));
  const std::vector<QString> sounds = h().PlayedSounds();
  EXPECT_EQ(
      std::vector<QString>(sounds.begin() + heard, sounds.end()),
      (std::vector<QString>{QStringLiteral("pk/sys020.wav"), QStringLiteral("pk/sys030.wav")}));
  // The Alt and C flags of the chat shortcut are cleared by these keys like any other.
  Keys({{vk::kAlt}, {vk::kRight}, {'C'}});
  EXPECT_FALSE(h().Window(talk::kForm).visible);
}

TEST_F(KeyboardPlay, CtrlWithEnterHAndPPressesTheActionBarsButtonsWhileTheyAreUp) {
  struct Case {
    const char* name;
    const char* table;  // empty: the player leads
    int key;
    int shift;
    std::vector<int> pressed;  // Operation elements clicked
  };
  const int kCtrlAlt = shiftkey::kCtrl | shiftkey::kAlt;
  const Case cases[] = {
      {"Ctrl+Enter plays", "8d", vk::kReturn, kCtrl, {kPlayButton}},
      {"Ctrl+H asks for a hint", "8d", 'H', kCtrl, {kHintButton}},
      {"Ctrl+P passes on a follow", "8d", 'P', kCtrl | shiftkey::kShift, {kPassButton}},
      {"Ctrl+P does nothing on a lead", "", 'P', kCtrl, {}},
      {"Ctrl+Enter plays a lead", "", vk::kReturn, kCtrl, {kPlayButton}},
      // Without Ctrl these are typing keys, and with Alt as well some other shortcut.
      {"Enter alone", "8d", vk::kReturn, 0, {}},
      {"H alone", "8d", 'H', 0, {}},
      {"P alone", "8d", 'P', shiftkey::kShift, {}},
      {"Ctrl+Alt+Enter", "8d", vk::kReturn, kCtrlAlt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    pressed_.clear();
    const std::vector<int>& pressed = WatchPresses();
    Open(c.table);
    h().KeyDown(c.key, c.shift);
    EXPECT_EQ(pressed, c.pressed);
  }
}

// The player clicked the table, then types a chat line: it goes into the chat box, whatever
// keys it takes, and plays, passes or hints nothing.
TEST_F(KeyboardPlay, TypedTextGoesToTheChatBoxAndNeverPlays) {
  struct Case {
    const char* typed;
    const char* box;   // the chat box afterwards
    const char* sent;  // the chat line sent, or empty
  };
  const Case cases[] = {
      {"hello\r", "", "hello"}, {"p", "p", ""}, {"H", "H", ""}, {" ", " ", ""}, {"\r", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SetUp();
    Open("8d");
    Keys({{vk::kLeft}, {vk::kUp}});  // the focus on 7d, picked
    pressed_.clear();
    const std::vector<int>& pressed = WatchPresses();
    h().Type(QString::fromLatin1(c.typed));
    EXPECT_EQ(pressed, std::vector<int>{});
    EXPECT_TRUE(Requests().empty());
    for (int i = 0; i < table().Players[0].CardCount; ++i) EXPECT_EQ(Raised(i), i == 8) << i;
    EXPECT_EQ(h().client.keyboard.FocusSlot(), 8);
    EXPECT_EQ(h().Main(mainform::Chat).text, QString::fromLatin1(c.box));
    EXPECT_EQ(h().chatBoxFocused, *c.typed != '\r');  // with the first character
    std::vector<QString> lines;
    for (const Packet& p : h().Sent(MessageType::ChatMessage)) {
      lines.push_back(ReadChatMessage(p)->Text);
    }
    if (*c.sent == 0) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_TRUE(lines[0].endsWith(QString::fromLatin1(c.sent))) << lines[0].toStdString();
    }
  }
}

// Keys change nothing once the table is being left: the leave has gone to the server.
TEST_F(KeyboardPlay, KeysPlayNothingDuringTheLeave) {
  Open("8d");
  Keys({{vk::kLeft}, {vk::kUp}});
  h().client.leaving.LeaveAndClose();
  ASSERT_EQ(h().client.leaving.CurrentStage(), Leaving::Stage::Pausing);
  pressed_.clear();
  const std::vector<int>& pressed = WatchPresses();
  Keys({{vk::kLeft}, {vk::kDown}, {vk::kReturn, kCtrl}, {'P', kCtrl}, {'H', kCtrl}});
  EXPECT_EQ(pressed, std::vector<int>{});
  EXPECT_TRUE(Raised(8));
  EXPECT_EQ(h().client.keyboard.FocusSlot(), 8);
}

TEST_F(KeyboardPlay, TheMarkLeavesWithTheTurn) {
  Open("8d");
  Keys({{vk::kLeft}, {vk::kLeft}, {vk::kLeft}, {vk::kUp}});
  ASSERT_TRUE(Mark().visible);
  h().client.plays.SubmitPlay();  // what the play button does
  EXPECT_FALSE(Mark().visible);
  ASSERT_EQ(Requests().size(), 1u);
  // The next own turn shows it again where it was, within the smaller hand.
  h().client.HandlePacket(PlayNoticePacket(kOwn, kOther, trick::kGoesOn));
  EXPECT_FALSE(Mark().visible);
  h().client.HandlePacket(PlayNoticePacket(kOther, kOwn, trick::kLastPlayerLeads));
  EXPECT_TRUE(Mark().visible);
  EXPECT_EQ(h().client.keyboard.FocusSlot(), 6);
  EXPECT_DOUBLE_EQ(Mark().left, Card(6).left);
}

}  // namespace
}  // namespace tarvel::testing
