// The review window through the client: fed by the handlers of a real deal, opened from the
// score board's button or with Ctrl+R at the table, stepped with its buttons and keys, placed
// and closed as the score board is.

#include "client/ui/reviewwindow.h"

#include <gtest/gtest.h>

#include "client/client.h"
#include "client/ui/picturetables.h"
#include "play/reviewdeal.h"
#include "support/harness.h"

namespace tarvel::testing {
namespace {

using namespace reviewdeal;

// Every test starts after the whole review deal has been played through the client's packet
// handlers, so the review log already holds one settled deal of three tricks.
class ReviewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The picture tables are built at scale 1.0 before the deal is played, so PictureOf can map
    // each card code to the picture id the window is expected to show.
    InitPictureTables(h.client.pictures, 1.0f);
    Play(h);
  }
  // The form is looked up through the harness each time; tests keep the returned reference (f) to
  // watch its visibility change after clicks and keys.
  FormOf<review::Tag>& Review() { return h.Window(review::kForm); }
  void Key(int key, int shift = 0) {
    InputEvent down;
    down.kind = ControlEvent::KeyDown;
    down.key = key;
    down.shift = shift;
    // The key-down goes to the review form's own handler with an empty control name and index 0,
    // so it arrives as a key pressed on the form rather than on one of its buttons.
    h.client.OnControlEvent(review::kForm.Name(), QString(), 0, down);
  }
  // The pictures shown at a screen position, in order.
  std::vector<int> CardsAt(int position) {
    // Positions are screen places (0 bottom for the own seat, 1 left, 2 top, 3 right, as the
    // assertions for alice, bob and dave show). Each place owns kCardsPerSeat consecutive Card
    // controls starting at position * kCardsPerSeat, and hidden slots are skipped, so the result
    // lists only the cards played.
    std::vector<int> ids;
    for (int k = 0; k < review::kCardsPerSeat; ++k) {
      const Control& card = Review()(review::Card, position * review::kCardsPerSeat + k);
      if (card.visible) ids.push_back(card.picture);
    }
    return ids;
  }
  int PictureOf(CardWord card) {
    // Card gives every card its own number, so two cards of the same rank, such as ♥Q and ♠Q, map
    // to different pictures here.
    return h.client.pictures.CardPictureIds[static_cast<std::size_t>(CardCode(card))];
  }
  Harness h;
};

// The window opens from the score board's button, centred on the board where it stands now, and
// shows the first trick.
TEST_F(ReviewWindowTest, OpensFromTheScoreBoardOverItAtTheFirstTrick) {
  auto& board = h.Window(score::kForm);
  ASSERT_TRUE(board.visible);
  board.left += 40;  // the player moved the score board
  h.Click(score::Review);
  auto& f = Review();
  ASSERT_TRUE(f.visible);
  // The centres are compared, not the corners, because the review window and the board differ in
  // size.
  EXPECT_DOUBLE_EQ(f.left + f.width / 2, board.left + board.width / 2);
  EXPECT_DOUBLE_EQ(f.top + f.height / 2, board.top + board.height / 2);
  EXPECT_EQ(f(review::DealLine).caption, "第 1 局　第 1 墩 / 共 3 墩");
  EXPECT_EQ(f(review::Declared).caption, "叫牌：bob 宣，dave 跟　红桃A：dave　方块A：bob");
  EXPECT_EQ(f(review::Note).caption, "");
  // Trick 1: alice's ♠9 at the bottom, bob's ♠K on the left, carol and dave passed.
  EXPECT_EQ(CardsAt(0), std::vector<int>{PictureOf(Card(suit::kSpades, 9))});
  EXPECT_EQ(CardsAt(1), std::vector<int>{PictureOf(Card(suit::kSpades, rank::kKing))});
  // Pass indices follow screen positions: 2 is carol on top and 3 is dave on the right.
  EXPECT_TRUE(f(review::Pass, 2).visible);
  EXPECT_TRUE(f(review::Pass, 3).visible);
  EXPECT_FALSE(f(review::Pass, 0).visible);  // alice's last turn was a pass, but she played
  EXPECT_EQ(f(review::SeatName, 0).caption, "alice · 先出");
  EXPECT_EQ(f(review::SeatName, 1).caption, "bob · 收牌");
  EXPECT_EQ(f(review::Plays).caption, "alice ♠9 → bob ♠K → carol 过 → dave 过 → alice 过");
  // Step 1 moves back and Step 2 moves forward; at the first trick there is nothing to go back to.
  EXPECT_FALSE(f(review::Step, 1).enabled);
  EXPECT_TRUE(f(review::Step, 2).enabled);
}

TEST_F(ReviewWindowTest, StepsThroughTheTricksWithButtonsAndKeys) {
  h.Click(score::Review);
  auto& f = Review();
  h.Click(review::Step, 2);
  // ShownTrick counts from zero, so one step forward from the first trick gives 1.
  EXPECT_EQ(h.client.scoreBoard.Review.ShownTrick(), 1);
  EXPECT_EQ(CardsAt(3), (std::vector<int>{PictureOf(Card(suit::kHearts, 12)),
                                          PictureOf(Card(suit::kSpades, 12))}));
  // Trick 2 was led by bob's pair and taken by dave, so the labels swap roles from the first
  // trick.
  EXPECT_EQ(f(review::SeatName, 3).caption, "dave · 收牌");
  EXPECT_EQ(f(review::SeatName, 1).caption, "bob · 先出");
  Key(vk::kRight);
  Key(vk::kRight);  // past the last trick: stays there
  // Two steps from index 1 stop at 2, the last of three tricks, because the step past the end is
  // ignored.
  EXPECT_EQ(h.client.scoreBoard.Review.ShownTrick(), 2);
  EXPECT_EQ(CardsAt(0), std::vector<int>{PictureOf(Card(suit::kSpades, rank::kTwo))});
  EXPECT_EQ(f(review::SeatName, 0).caption, "alice · 收牌");
  EXPECT_FALSE(f(review::Step, 2).enabled);
  // One Left key and one Step 1 click each move back a trick, going from index 2 to 0.
  Key(vk::kLeft);
  h.Click(review::Step, 1);
  EXPECT_EQ(h.client.scoreBoard.Review.ShownTrick(), 0);
  Key(vk::kEscape);
  EXPECT_FALSE(f.visible);
}

TEST_F(ReviewWindowTest, CtrlROpensItOverTheTableAndCloseHidesIt) {
  // Ctrl+R at the table toggles the window: the first press opens it centred on the main window
  // and the second press hides it.
  h.KeyDown('R', shiftkey::kCtrl);
  auto& f = Review();
  ASSERT_TRUE(f.visible);
  const Form& main = h.Main();
  EXPECT_DOUBLE_EQ(f.left + f.width / 2, main.left + main.width / 2);
  EXPECT_DOUBLE_EQ(f.top + f.height / 2, main.top + main.height / 2);
  h.KeyDown('R', shiftkey::kCtrl);
  EXPECT_FALSE(f.visible);
  // Typed, the letter is chat.
  h.Type(QStringLiteral("r"));
  EXPECT_FALSE(f.visible);
  // With the chat box focused, Ctrl+R delivered as a key-down on the chat control still opens the
  // window, while the plain letter typed above only went to chat.
  h.chatBoxFocused = true;
  InputEvent down;
  down.kind = ControlEvent::KeyDown;
  down.key = 'R';
  down.shift = shiftkey::kCtrl;
  h.Act(mainform::Chat, 0, down);
  EXPECT_TRUE(f.visible);
  h.Click(review::ImgClose);
  EXPECT_FALSE(f.visible);
}

TEST_F(ReviewWindowTest, GoesWhereTheScoreBoardGoes) {
  h.Click(score::Review);
  // A left mouse-down on the main form's Pic1 hides the score board, and the review window goes
  // with it.
  h.Act(mainform::Pic1, 0, ControlEvent::MouseDown, mousebutton::kLeft);
  EXPECT_FALSE(Review().visible);
  EXPECT_FALSE(h.Window(score::kForm).visible);
  // After Ctrl+R, the F1 key leaves the review window hidden as well.
  h.KeyDown('R', shiftkey::kCtrl);
  h.KeyDown(vk::kF1);
  EXPECT_FALSE(Review().visible);
  // ClearStay also empties the review log, so no deal is left to show.
  h.client.scoreBoard.ClearStay();
  EXPECT_TRUE(h.client.scoreBoard.Review.Log().Deals().empty());
  // Opened over an empty log, the window shows only the no-record caption, and all four positions'
  // card slots stay hidden.
  h.client.scoreBoard.Review.OpenOverTable();
  EXPECT_EQ(Review()(review::DealLine).caption, "还没有牌局记录");
  for (int i = 0; i < 4 * review::kCardsPerSeat; ++i)
    EXPECT_FALSE(Review()(review::Card, i).visible);
}

// The next deal: the window keeps showing the deal it showed, and steps to the new one.
TEST_F(ReviewWindowTest, KeepsItsDealWhileTheNextOneIsDealt) {
  // The window is opened on the settled deal before the next deal's first packet arrives.
  h.Click(score::Review);
  msg::Deal next;
  next.ReceiverSeatBit = kAlice;
  next.TenthSeatA = kBob;
  next.TenthSeatB = kCarol;
  next.Cards = {Card(suit::kHearts, 9), Card(suit::kClubs, 9), Card(suit::kDiamonds, 9)};
  h.client.HandlePacket(BuildDeal(next));
  // The new deal has started a log entry, yet the window stays on the deal it was showing.
  EXPECT_EQ(Review()(review::DealLine).caption, "第 1 局　第 1 墩 / 共 3 墩");
  // Down steps to the newer, unsettled deal, which has no plays yet; Step 0 then goes back to deal
  // index 0.
  Key(vk::kDown);
  EXPECT_EQ(Review()(review::DealLine).caption, "本局（未结算）　还没有出牌");
  h.Click(review::Step, 0);
  EXPECT_EQ(h.client.scoreBoard.Review.ShownDeal(), 0);
}

// The text helpers are pure functions; the jokers are built with the diamonds suit bit and their
// own rank constants.
TEST(ReviewText, CardsAndDeclarations) {
  const struct {
    CardWord card;
    const char* text;
  } cards[] = {
      {Card(suit::kSpades, 9), "♠9"},
      {Card(suit::kHearts, 10), "♥10"},
      {Card(suit::kDiamonds, 11), "♦J"},
      {Card(suit::kClubs, rank::kAce), "♣A"},
      {Card(suit::kClubs, rank::kTwo), "♣2"},
      {Card(suit::kDiamonds, rank::kSmallJoker), "小王"},
      {Card(suit::kDiamonds, rank::kBigJoker), "大王"},
  };
  for (const auto& c : cards) EXPECT_EQ(reviewtext::CardText(c.card), c.text);
  EXPECT_EQ(reviewtext::DeclarationText(declaration::kHeavenLone), "天独");
  // 3 is not among the declaration codes this helper knows, so its text is empty.
  EXPECT_EQ(reviewtext::DeclarationText(3), "");
  // A log whose only declaration is silent, with the heaven declaration marked void, reads as a
  // single line that shows both facts.
  DealLog silent;
  silent.Declarations = {{kBob, declaration::kSilent}};
  silent.HeavenDeclareVoid = true;
  EXPECT_EQ(reviewtext::DeclaredLine(silent), "叫牌：不说话（天宣无效）");
}

}  // namespace
}  // namespace tarvel::testing
