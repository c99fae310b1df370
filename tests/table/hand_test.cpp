/*
 * Exercises the client's hand handling: reading and writing card words in packets, sorting a
 * seat's hand and redrawing its card images, finding and lowering raised cards, the guard on
 * picture codes and what a refused code does, and the resets between deals. The Hand fixture
 * starts a harness before each test. Its Give helper puts cards into a seat so that slot i is
 * drawn by card image i. Tests that care about images can then check them by element number.
 */
#include <gtest/gtest.h>

#include "client/table/handdisplay.h"
#include "client/table/resets.h"
#include "support/harness.h"
#include "support/rawbytes.h"
#include "wire/cards.h"

namespace tarvel::testing {
namespace {

class Hand : public ::testing::Test {
 protected:
  // Each test gets a started client, so Give and the checks work on a live table and main form.
  void SetUp() override { h.StartDirect(); }
  // Deals cards into a seat's slots 0.., slot i shown by element i.
  void Give(int position, std::initializer_list<CardWord> cards) {
    PlayerRecord& p = h.client.table.Players[position];
    int i = 0;
    for (CardWord c : cards) {
      p.Hand[i].Card = c;
      // Picture holds the card image element that draws the slot. Tying slot i to element i is
      // what lets the sort and lowering tests name images by slot.
      p.Hand[i].Picture = static_cast<std::int16_t>(i);
      ++i;
    }
    // CardCount follows the number of cards given. Slots past it are not written.
    p.CardCount = static_cast<std::int16_t>(i);
  }
  Harness h;
};

TEST(CardWord, PartsAndCode) {
  Packet p;
  // RawBytes gives writable access to the packet's bytes. The four bytes planted at offset 40 form
  // one card word, whose parts the assertions below check.
  const auto bytes = RawBytes(p);
  bytes[40] = 0x04;
  bytes[41] = 0x0E;
  bytes[42] = 0x00;
  bytes[43] = 0x17;
  // ReadCardWord returns an empty optional when the bytes cannot be a card or the offset runs off
  // the packet; both cases are checked below.
  const std::optional<CardWord> w = ReadCardWord(p, 40);
  ASSERT_TRUE(w);
  EXPECT_EQ(CardRank(*w), rank::kAce);
  EXPECT_EQ(CardSuitBit(*w), suit::kHearts);
  EXPECT_EQ(CardNumberOf(*w), 23);
  EXPECT_EQ(CardCode(*w), kRedAceHeartsCode);
  EXPECT_EQ(CardCode(MakeCardWord(suit::kDiamonds, rank::kAce, 5)), kRedAceDiamondsCode);
  // The big joker's code does not follow the diamonds bit it was built with.
  EXPECT_EQ(CardCode(MakeCardWord(suit::kDiamonds, rank::kBigJoker, 5)), 17);

  bytes[43] = 0x80;  // byte 3 of 0x80 or more cannot be a card
  EXPECT_FALSE(ReadCardWord(p, 40));
  EXPECT_FALSE(ReadCardWord(p, 270));  // runs past the packet
  Packet out;
  // Round trip: a word written at offset 100 of a fresh packet reads back unchanged.
  WriteCardWord(out, 100, *w);
  EXPECT_EQ(ReadCardWord(out, 100), w);
}

TEST_F(Hand, SortsIntoHandOrderAndKeepsImagesWithTheirSlots) {
  const CardWord aceSpades = MakeCardWord(suit::kSpades, rank::kAce, 1);
  const CardWord twoDiamonds = MakeCardWord(suit::kDiamonds, rank::kTwo, 2);
  const CardWord bigJoker = MakeCardWord(suit::kDiamonds, rank::kBigJoker, 3);
  const CardWord aceHearts = MakeCardWord(suit::kHearts, rank::kAce, 4);
  const CardWord threeClubs = MakeCardWord(suit::kClubs, rank::kThree, 5);
  Give(0, {aceSpades, twoDiamonds, bigJoker, aceHearts, threeClubs});
  // Sorts the first five slots of seat 0 and redraws their images.
  SortAndShowCards(h.client, 0, 5);

  const auto& hand = h.client.table.Players[0].Hand;
  // Rank decides first, with the joker and the two above the aces. The two aces then keep spades
  // ahead of hearts.
  const CardWord expected[] = {bigJoker, twoDiamonds, aceSpades, aceHearts, threeClubs};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(hand[i].Card, expected[i]) << i;
    // Cards move between slots but each slot keeps its image element, so image i now shows the
    // card sorted into slot i.
    EXPECT_EQ(hand[i].Picture, i);
    const Control& card = h.Main(mainform::cardImage0, i);
    EXPECT_TRUE(card.visible);
    EXPECT_EQ(card.picture, CardCode(expected[i]));
  }
  // All five codes passed the picture-code guard, so nothing ended the program.
  EXPECT_FALSE(h.host.Ended());
}

TEST_F(Hand, OtherSeatsRowIsCentredOnItsAnchor) {
  PlayerRecord& top = h.client.table.Players[2];
  top.PlayLeft = 400;
  top.PlayTop = 205;
  Control& first = h.Main(mainform::cardImage2, 0);
  first.width = 80;
  Give(2, {MakeCardWord(suit::kSpades, rank::kKing, 1), MakeCardWord(suit::kHearts, rank::kKing, 2),
           MakeCardWord(suit::kClubs, rank::kKing, 3)});
  SortAndShowCards(h.client, 2, 3);
  for (int i = 0; i < 3; ++i) {
    const Control& card = h.Main(mainform::cardImage2, i);
    // Every card is shifted 0.22 of the first image's width right of the previous one: 17.6 for a
    // width of 80. The three lefts are 435.2, 452.8 and 470.4.
    EXPECT_DOUBLE_EQ(card.left, 400 - 64.8 + 100 + i * 0.22 * 80) << i;
    EXPECT_EQ(card.top, 205);
    EXPECT_TRUE(card.visible);
  }
}

TEST_F(Hand, SelectedCardsAreTheRaisedOnes) {
  h.client.table.HandBaseTop = 565;
  Give(0, {MakeCardWord(1, 5, 1), MakeCardWord(1, 6, 2), MakeCardWord(1, 7, 3)});
  for (int e = 0; e < 3; ++e) h.Main(mainform::cardImage0, e).top = 565;
  // Only element 1 sits above HandBaseTop, so only slot 1 reads as picked.
  h.Main(mainform::cardImage0, 1).top = 545;
  EXPECT_FALSE(SlotPicked(h.client, 0));
  EXPECT_TRUE(SlotPicked(h.client, 1));
  EXPECT_FALSE(SlotPicked(h.client, 2));
  EXPECT_FALSE(SlotPicked(h.client, 3));  // beyond the hand
}

TEST_F(Hand, LoweringPutsEveryRaisedCardOfTheHandBackOnTheRow) {
  h.client.table.HandBaseTop = 565;
  Give(0, {MakeCardWord(1, 5, 1), MakeCardWord(1, 6, 2), MakeCardWord(1, 7, 3)});
  // Slot 2 is shown by element 5; element 4 is no slot of the hand.
  h.client.table.Players[0].Hand[2].Picture = 5;
  // Element 0 and element 5, which now draws slot 2, are raised. Element 4 is raised too but
  // belongs to no slot.
  const double tops[] = {545, 565, 565, 565, 500, 530};
  for (int e = 0; e < 6; ++e) h.Main(mainform::cardImage0, e).top = tops[e];
  LowerRaisedCards(h.client);
  // Only elements named by a slot's Picture are put back at HandBaseTop. Elements 0 and 5 drop to
  // 565, and element 4 stays at 500.
  const double lowered[] = {565, 565, 565, 565, 500, 565};
  for (int e = 0; e < 6; ++e) EXPECT_EQ(h.Main(mainform::cardImage0, e).top, lowered[e]) << e;

  // A slot naming no card image is passed over.
  h.client.table.Players[0].Hand[1].Picture = 42;
  // Element 0 still draws slot 0, so it is lowered even though slot 1 points nowhere.
  h.Main(mainform::cardImage0, 0).top = 500;
  LowerRaisedCards(h.client);
  EXPECT_EQ(h.Main(mainform::cardImage0, 0).top, 565);
}

TEST(CardCodeGuard, RefusesCodesOutsideTheFaces) {
  for (int code : {3, 15, 16, 17, 18, 19, 46, 63, 67, 80, 127})
    EXPECT_TRUE(CardCodeAllowed(code)) << code;
  // Refused codes include negatives, zero and values from 128 up.
  for (int code : {-1, 0, 2, 33, 34, 50, 64, 98, 114, 128, 130}) {
    EXPECT_FALSE(CardCodeAllowed(code)) << code;
  }
}

TEST_F(Hand, RefusedCodeSendsThePlayerBackToTheLobby) {
  // Each code runs on a fresh harness, so one code's minimise and restore command cannot add to
  // another's.
  for (int code : {2, 33, 130}) {
    Harness h;
    h.StartDirect();
    Control& card = h.Main(mainform::cardImage0, 0);
    card.picture = 7;
    ShowCardPicture(h.client, 0, 0, code);
    // A refused code loads nothing: the image keeps its earlier picture.
    EXPECT_EQ(card.picture, 7);
    EXPECT_EQ(h.Main().state, WindowState::Minimized);
    // Exactly one restore command reaches the lobby.
    EXPECT_EQ(h.lobby.SysCommands(), (std::vector<std::uint32_t>{lobbymsg::kRestore}));
  }
  // With the lobby gone, the program ends.
  h.lobby.present = false;
  // This uses the fixture's harness, whose lobby is now marked absent.
  ShowCardPicture(h.client, 0, 0, 2);
  EXPECT_TRUE(h.host.Ended());
}

TEST_F(Hand, JokersShowAndOutOfRangeTargetsLoadNothing) {
  ShowCardPicture(h.client, 1, 0, 16);
  EXPECT_EQ(h.Main(mainform::cardImage1, 0).picture, 16);
  // Seat 4 and element 99 are outside the targets, so these calls load nothing and do not end the
  // program.
  ShowCardPicture(h.client, 4, 0, 16);
  ShowCardPicture(h.client, 0, 99, 16);
  ShowCardPicture(h.client, 0, 0, 100);  // passes the guard, has no picture
  EXPECT_EQ(h.Main(mainform::cardImage0, 0).picture, 0);
  EXPECT_FALSE(h.host.Ended());
}

TEST_F(Hand, ResetsEmptyTheHandsButKeepTheSeats) {
  Table& t = h.client.table;
  t.Players[1].Name = QStringLiteral("bob");
  Give(0, {MakeCardWord(1, 5, 1), MakeCardWord(1, 6, 2)});
  Give(3, {MakeCardWord(1, 7, 3)});
  // Counters are set, a deal is started and one packet is queued each way, so that what the reset
  // clears and what it keeps both show.
  t.SeatsSeen = 4;
  t.FinishedCount = 2;
  t.DealCount = 3;
  phase::DealStarted(t);
  h.Deliver(ServerPacket(30));
  h.client.transport.SendPacket(Packet(24));

  ResetForNextDeal(h.client);
  for (const PlayerRecord& p : t.Players) {
    EXPECT_EQ(p.CardCount, 0);
    EXPECT_EQ(p.Hand[0].Picture, -1);
  }
  EXPECT_EQ(t.SeatsSeen, 0);
  EXPECT_EQ(t.FinishedCount, 0);
  EXPECT_FALSE(t.HandInProgress);
  // DealCount survives the reset between deals. Only ResetOnLeave zeroes it.
  EXPECT_EQ(t.DealCount, 3);
  // The rings start again at 0 with what they hold: the link goes on into the next deal.
  EXPECT_EQ(h.client.transport.ReceiveRing.Read(), 0u);
  EXPECT_EQ(h.client.transport.ReceiveRing.Queued(), kPacketSize);
  EXPECT_EQ(h.client.transport.SendRing.Queued(), kPacketSize);
  EXPECT_EQ(t.Players[1].Name, QStringLiteral("bob"));

  h.Deliver(ServerPacket(30));
  ResetOnLeave(h.client);
  EXPECT_EQ(t.DealCount, 0);
  // After a second delivery the receive ring holds both packets, so leaving keeps the ring's
  // contents as well.
  EXPECT_EQ(h.client.transport.ReceiveRing.Queued(), 2 * kPacketSize);
}

}  // namespace
}  // namespace tarvel::testing
