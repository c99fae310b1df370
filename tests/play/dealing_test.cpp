/*
 * Feeds the client the two dealing messages and checks the table they build. The first message
 * carries three of the own cards and two seat bytes that say which seats get a tenth card; the
 * second carries the rest of the own hand and turns the other seats' fans. Each case checks the
 * own hand in hand order with each slot drawn on its element, the per-seat card counts, the fan
 * pictures, the optional tenth card element and one lobby post per accepted message. The tests
 * also cover when a deal resets the table, what state a deal clears, and the rule that an
 * unreadable card drops the whole message.
 */
#include "client/play/dealing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/harness.h"
#include "support/rawbytes.h"
#include "wire/cards.h"

namespace tarvel::testing {
namespace {

// The own seat is seat bit 2: seat bit 4 sits left, 8 top, 1 right.
constexpr std::uint8_t kOwnSeat = 2;

// A ten-card hand in no particular order, and the same cards in hand order.
const std::vector<CardWord> kHand = {
    MakeCardWord(suit::kClubs, 5, 1),
    MakeCardWord(suit::kSpades, rank::kAce, 2),
    MakeCardWord(suit::kDiamonds, 5, 3),
    MakeCardWord(suit::kHearts, rank::kKing, 4),
    MakeCardWord(suit::kDiamonds, rank::kThree, 5),
    MakeCardWord(suit::kDiamonds, rank::kTwo, 6),
    MakeCardWord(suit::kSpades, 5, 7),
    MakeCardWord(suit::kHearts, 9, 8),
    MakeCardWord(suit::kDiamonds, rank::kBigJoker, 9),
    MakeCardWord(suit::kClubs, 7, 10),
};

class Dealing : public ::testing::Test {
 protected:
  // Every test starts from a directly started client whose own record sits at seat bit kOwnSeat.
  void SetUp() override {
    h.StartDirect();
    h.client.table.Players[0].SeatBit = kOwnSeat;
  }
  // Returns count cards of kHand starting at index first; kHand is not sorted, so the hand order
  // comes from the client.
  std::vector<CardWord> Cards(int first, int count) const {
    return {kHand.begin() + first, kHand.begin() + first + count};
  }
  void First(std::uint8_t a, std::uint8_t b) {
    h.client.HandlePacket(DealFirstPacket(kOwnSeat, a, b, Cards(0, 3)));
  }
  // Sends cards 3 to ownCards - 1, so Second(10) carries seven cards and Second(9) carries six.
  void Second(int ownCards) {
    h.client.HandlePacket(DealSecondPacket(kOwnSeat, Cards(3, ownCards - 3)));
  }
  // Each accepted dealing message posts kDealStarted to the lobby once, so this count is 1 after
  // the first message and 2 after the second.
  int Posts1127() const {
    const auto posts = h.LobbyPosts();
    return static_cast<int>(std::count(posts.begin(), posts.end(), lobbymsg::kDealStarted));
  }
  // The own hand's slots 0..n-1 hold the first n cards in hand order, each drawn on its element.
  void ExpectOwnHand(int n) {
    std::vector<CardWord> sorted = Cards(0, n);
    std::sort(sorted.begin(), sorted.end(), HandOrderBefore);
    const PlayerRecord& own = h.client.table.Players[0];
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(own.Hand[i].Card, sorted[i]);
      // Slot i must be drawn on element i of the card image array.
      EXPECT_EQ(own.Hand[i].Picture, i);
      const Control& c = h.Main(mainform::cardImage0, i);
      EXPECT_TRUE(c.visible);
      EXPECT_NE(c.picture, 0);
      EXPECT_EQ(c.picture, h.client.pictures.CardPictureIds[CardCode(sorted[i])]);
    }
  }
  std::vector<int> Fans() {
    std::vector<int> out;
    for (int i = 0; i < 3; ++i) {
      const Control& fan = h.Main(mainform::shanImage, i);
      // A hidden fan is recorded as -1 so that it cannot be mistaken for any picture id.
      out.push_back(fan.visible ? fan.picture : -1);
    }
    return out;
  }
  std::vector<int> CardCounts() const {
    std::vector<int> out;
    for (const PlayerRecord& p : h.client.table.Players) out.push_back(p.CardCount);
    return out;
  }
  Harness h;
};

struct TenthCase {
  std::uint8_t a, b;
  std::vector<int> counts;  // by screen position after the first message
  std::vector<int> fans;    // fan pictures after the second message
};

TEST_F(Dealing, TwoMessagesDealTheHandAndTheFans) {
  // counts are listed as own, left, top, right. For {2, 8} the own seat and the top seat hold ten
  // and the others nine. After the second message a fan shows 269 where its seat holds ten and 268
  // where it holds nine; before that message every fan shows 262.
  const TenthCase cases[] = {
      {2, 8, {10, 9, 10, 9}, {268, 269, 268}},     // the player and the top seat
      {2, 2, {10, 9, 9, 9}, {268, 268, 268}},      // both bytes name the player
      {4, 1, {9, 10, 9, 10}, {269, 268, 269}},     // left and right
      {0, 4, {9, 10, 9, 10}, {269, 268, 269}},     // a zero byte is seat bit 1 (right)
      {0x14, 8, {9, 9, 10, 10}, {268, 269, 269}},  // the high nibble moves the seat too
  };
  for (const TenthCase& t : cases) {
    SCOPED_TRACE(::testing::Message() << int(t.a) << " " << int(t.b));
    // Clears what the previous case left, so each case starts like a first deal.
    h.client.table.DealCount = 0;
    h.client.table.Players[0].CardCount = 0;
    h.lobby.events.clear();

    First(t.a, t.b);
    EXPECT_EQ(Posts1127(), 1);
    ExpectOwnHand(3);
    EXPECT_EQ(Fans(), (std::vector<int>{262, 262, 262}));
    EXPECT_EQ(CardCounts(), t.counts);
    const int own = t.counts[0];
    // The own count after the first message is 10 or 9, and only 10 loads element 9 for the tenth
    // card.
    const bool tenth = own == 10;
    EXPECT_EQ(h.client.table.TenthSlotLoaded, tenth);
    ControlArray& cards = h.Main()[mainform::cardImage0];
    ASSERT_EQ(cards.Loaded(9), tenth);
    // The tenth element is loaded in advance but hidden: enabled, placed at hand slot 9 on the
    // hand's base line, at 90 x 120 times TableScale.
    if (tenth) {
      const Control& c = cards[9];
      EXPECT_FALSE(c.visible);
      EXPECT_TRUE(c.enabled);
      EXPECT_EQ(c.left, h.client.layout.HandCardLeft(9));
      EXPECT_EQ(c.top, h.client.table.HandBaseTop);
      EXPECT_EQ(c.width, 90 * h.client.layout.TableScale);
      EXPECT_EQ(c.height, 120 * h.client.layout.TableScale);
    }

    Second(own);
    EXPECT_EQ(Posts1127(), 2);
    ExpectOwnHand(own);
    EXPECT_EQ(CardCounts(), t.counts);
    EXPECT_EQ(Fans(), t.fans);
    EXPECT_EQ(cards.Loaded(9), tenth);
    EXPECT_TRUE(h.client.table.HandInProgress);
  }
}

// Only the first deal after start-up hides the speech bubble; later messages leave it shown, and
// DealCount grows by one per message, so it is 3 after First, Second and First again.
TEST_F(Dealing, OnlyTheFirstDealAfterStartUpResetsTheTable) {
  Control& bubble = h.Main(mainform::Speak, 1);
  bubble.visible = true;
  First(2, 8);
  EXPECT_FALSE(bubble.visible);
  bubble.visible = true;
  Second(10);
  EXPECT_TRUE(bubble.visible);
  // The next deal without a reset in between: no reset, and the tenth element is reused.
  First(2, 4);
  EXPECT_TRUE(bubble.visible);
  EXPECT_EQ(h.client.table.DealCount, 3);
  EXPECT_TRUE(h.Main()[mainform::cardImage0].Loaded(9));
}

TEST_F(Dealing, AFirstMessageWithoutAResetStartsTheHandEmpty) {
  First(2, 8);
  Second(10);
  Control& picked = h.Main(mainform::cardImage0, 1);
  // Raising a card by 20 marks it as picked; the next deal must put it back on the base line.
  picked.top -= 20;
  // The next deal comes before any reset: only its three cards are in the hand.
  const std::vector<CardWord> next = {MakeCardWord(suit::kHearts, 8, 11),
                                      MakeCardWord(suit::kSpades, rank::kTwo, 12),
                                      MakeCardWord(suit::kClubs, 12, 13)};
  h.client.HandlePacket(DealFirstPacket(kOwnSeat, 4, 8, next));
  const PlayerRecord& own = h.client.table.Players[0];
  // The three new cards come back in hand order: next[1], then next[2], then next[0].
  EXPECT_EQ(own.Hand[0].Card, next[1]);
  EXPECT_EQ(own.Hand[1].Card, next[2]);
  EXPECT_EQ(own.Hand[2].Card, next[0]);
  const ControlArray& cards = h.Main()[mainform::cardImage0];
  for (int e = 0; e < cards.Size(); ++e) {
    if (!cards.Loaded(e)) continue;
    // Of the loaded elements, only 0 to 2 are visible, and every one of them is back on the hand's
    // base line.
    EXPECT_EQ(cards[e].visible, e < 3) << e;
    EXPECT_EQ(cards[e].top, h.client.table.HandBaseTop) << e;  // none picked
  }
  EXPECT_FALSE(h.client.table.TenthSlotLoaded);
}

TEST_F(Dealing, ADealStopsWaitingAndOpensTheActionBar) {
  Client& c = h.client;
  // Sets up everything a deal has to clear: the keep-alive timer, both countdowns, the exit
  // window, the four OK marks and an opened turn.
  c.timers[timername::kKeepAlive].SetEnabled(true);
  c.tableTimer.SwitchOn(duty::kContinueCountdown);
  c.tableTimer.RestartCount(duty::kContinueCountdown, 7);
  c.tableTimer.SwitchOn(duty::kTurnCountdown);
  ToggleExitWindow(c);
  ASSERT_TRUE(h.Window(frmexit::kForm).visible);
  for (int k = 0; k < 4; ++k) h.Main(mainform::OK, k).visible = true;
  phase::TurnOpened(c.table, true);

  First(4, 8);

  EXPECT_FALSE(c.timers[timername::kKeepAlive].Enabled());
  EXPECT_FALSE(c.tableTimer.DutyOn[duty::kContinueCountdown]);
  EXPECT_EQ(c.tableTimer.DutyTicks[duty::kContinueCountdown], 0);
  EXPECT_FALSE(c.tableTimer.DutyOn[duty::kTurnCountdown]);
  EXPECT_FALSE(h.Window(frmexit::kForm).visible);
  EXPECT_TRUE(c.table.ButtonInactive[2]);
  EXPECT_TRUE(c.table.HandInProgress);
  EXPECT_TRUE(c.table.PrevTrickShowable);
  EXPECT_FALSE(c.table.OwnTurnLeads);
  EXPECT_FALSE(c.table.PlayControlsShown);
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(h.Main(mainform::OK, k).visible) << k;
  // Operations 3, 4 and 5 must be both visible and enabled once the action bar opens.
  for (int i : {3, 4, 5}) {
    const Control& op = h.Main(mainform::Operation, i);
    EXPECT_TRUE(op.visible && op.enabled) << i;
  }
}

TEST_F(Dealing, AnUnreadableCardDropsTheMessage) {
  Packet bad = DealFirstPacket(kOwnSeat, 2, 8, Cards(0, 3));
  // One bad byte is enough for the whole first message to be refused: no deal is counted, nothing
  // is posted to the lobby and no seat gets cards.
  RawBytes(bad)[27] = 0x80;  // byte 3 of the third card
  h.client.HandlePacket(bad);
  EXPECT_EQ(h.client.table.DealCount, 0);
  EXPECT_EQ(Posts1127(), 0);
  EXPECT_EQ(CardCounts(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_FALSE(h.client.table.HandInProgress);

  First(2, 8);
  const auto hand = h.client.table.Players[0].Hand;
  Packet badSecond = DealSecondPacket(kOwnSeat, Cards(3, 7));
  // The bad seventh card drops the whole second message, so DealCount and the lobby posts stay at
  // 1, hand slot 3 keeps its card and the fans stay unturned.
  RawBytes(badSecond)[43] = 0xFF;  // the seventh card, read only because the player holds ten
  h.client.HandlePacket(badSecond);
  EXPECT_EQ(h.client.table.DealCount, 1);
  EXPECT_EQ(Posts1127(), 1);
  EXPECT_EQ(h.client.table.Players[0].Hand[3].Card, hand[3].Card);
  EXPECT_EQ(Fans(), (std::vector<int>{262, 262, 262}));
}

}  // namespace
}  // namespace tarvel::testing
