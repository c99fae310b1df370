/*
 * Drives a server Table through a TableRig whose links record every packet sent to each seat, and
 * checks what the table sends and how it settles. Most tests build the rig and call RunUntil with
 * a predicate so the table advances through joins, dealing, declaring and play. They then read the
 * recorded packets by seat and message type, or feed client packets in through OnPacket at
 * rig.now. The declaration cases place the two red aces with a fixed dealer. Further tests cover
 * lost links and Restore, leaving, chat pacing, computer players' chat, random client input and
 * gold running short.
 */
#include <gtest/gtest.h>

#include <set>

#include "fixtures.h"
#include "server/soakrun.h"
#include "wire/chatmessage.h"
#include "wire/dealmessages.h"
#include "wire/packettext.h"
#include "wire/playerdata.h"
#include "wire/seatmessages.h"
#include "wire/seats.h"

namespace tarvel::server {
namespace {

using testing::OfType;
using testing::RawBytes;
using testing::RecordingLinks;
using testing::TableRig;

// Takes rank first at the call sites and reorders into the brace initializer {suit, rank, number}.
Card C(std::uint8_t rank, std::uint8_t suit, std::uint8_t number) { return {suit, rank, number}; }

// Hands that put the red aces where a test wants them; the rest of the deck is spread evenly.
// aces[i] = {seat, position in that seat's dealing order} for the ace of hearts, then diamonds.
std::function<DealtCards(std::mt19937&)> DealWithAces(std::pair<int, int> hearts,
                                                      std::pair<int, int> diamonds) {
  // The returned dealer ignores the engine, so every deal it makes is identical; the aces land
  // only where the two pairs say.
  return [=](std::mt19937&) {
    DealtCards d;
    // Seats 0 and 1 are named as the ten-card seats, matching the kLongHand sizes given to them
    // below.
    d.tenCardSeats = {0, 1};
    std::vector<Card> rest;
    for (const Card& c : NewDeck()) {
      // Keeps the cards whose RedAceBit is zero, in deck order; the two aces are built separately
      // below rather than taken from this list.
      if (RedAceBit(c) == 0) rest.push_back(c);
    }
    for (int s = 0; s < kSeats; ++s) d.hands[s].resize(s < 2 ? kLongHand : kShortHand);
    // next walks through rest seat by seat. The two pairs must name distinct positions that exist
    // in the hands, or rest is read past the cards it holds.
    std::size_t next = 0;
    for (int s = 0; s < kSeats; ++s) {
      for (int i = 0; i < static_cast<int>(d.hands[s].size()); ++i) {
        if (std::pair(s, i) == hearts) {
          d.hands[s][i] = C(rank::kAce, suit::kHearts, 36);
        } else if (std::pair(s, i) == diamonds) {
          d.hands[s][i] = C(rank::kAce, suit::kDiamonds, 37);
        } else {
          d.hands[s][i] = rest[next++];
        }
      }
    }
    return d;
  };
}

// Builds a client Declaration answer carrying the seat's bit and the value in the 16-bit field at
// offset 8, the same offset the tests read from prompts and broadcasts.
Packet Answer(int seat, std::uint16_t value) {
  Packet p(ToByte(MessageType::Declaration), SeatBitOf(seat));
  p.SetU16(8, value);
  return p;
}

// One full deal at four human seats, checked from joins through to the settlement sheets and
// account balances.
TEST(Table, FullTableJoinsDealsAndSettlesWithConsistentAmounts) {
  TableRig rig(TableRig::Defaults());
  for (int s = 0; s < kSeats; ++s) {
    // Each seat is told of all four joins, and each copy carries the receiver's own seat bit and a
    // tag that differs by seat.
    const auto joins = rig.links.Of(s, MessageType::PlayerJoin);
    ASSERT_EQ(joins.size(), 4u) << "seat " << s;
    for (const Packet& j : joins) {
      EXPECT_EQ(j.SeatBit(), SeatBitOf(s)) << "byte 6 is the receiver's own seat";
      EXPECT_EQ(j.Tag(), (ServerTag{static_cast<std::uint8_t>(0x10 + s), 0x22}));
    }
  }
  ASSERT_TRUE(rig.RunUntil([&] { return rig.table->DealsCompleted() == 1; }));

  for (int s = 0; s < kSeats; ++s) {
    const auto deals = rig.links.Of(s, MessageType::Deal);
    // The hand comes in two Deal messages per seat.
    ASSERT_EQ(deals.size(), 2u);
    const auto first = ReadDeal(deals[0]);
    const auto second = ReadDeal(deals[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Round, deal::kFirstRound);
    // A seat named in either tenth-seat field holds a long hand, so its second message is expected
    // to show 7 in Round rather than 6.
    const bool ten = first->TenthSeatA == SeatBitOf(s) || first->TenthSeatB == SeatBitOf(s);
    EXPECT_EQ(second->Round, ten ? 7 : 6) << "the second message brings the rest";
  }
  // Seat 0 receives one sheet for every seat, and the loop below checks that each other seat does
  // too.
  const auto sheets = rig.links.Of(0, MessageType::Settlement);
  ASSERT_EQ(sheets.size(), 4u);
  for (int s = 1; s < kSeats; ++s) {
    EXPECT_EQ(rig.links.Of(s, MessageType::Settlement).size(), 4u);
  }
  std::uint64_t wonTotal = 0;
  std::uint64_t lostTotal = 0;
  std::set<int> places;
  for (const Packet& p : sheets) {
    const auto sheet = ReadSettlement(p);
    ASSERT_TRUE(sheet);
    const std::uint64_t gross = sheet->Gross;
    const std::uint64_t net = sheet->Final;
    EXPECT_EQ(sheet->RoomFigure, 100u);
    EXPECT_GE(sheet->Multiplier, 1);
    // Gross is a whole multiple of the room figure times the multiplier: with multiplier 2, gross
    // must be a multiple of 200.
    EXPECT_EQ(gross % (100u * sheet->Multiplier), 0u);
    const bool won = sheet->Result == settlement::kWon;
    if (won) {
      wonTotal += gross;
      // Winners pay 3 percent with integer division: gross 200 gives 200 - 6 = 194 net, while
      // losers pay their gross in full.
      EXPECT_EQ(net, gross - gross * 3 / 100);
    } else {
      ASSERT_EQ(sheet->Result, settlement::kLost);
      lostTotal += gross;
      EXPECT_EQ(net, gross);
    }
    places.insert(sheet->Place);
    const Account& a = rig.accounts[BitIndex(sheet->SeatBit)];
    // The account is indexed by the sheet's seat bit, and its gold has moved from kStartingGold by
    // exactly the net figure.
    EXPECT_EQ(a.gold, won ? kStartingGold + net : kStartingGold - net);
  }
  // The totals compare gross amounts, so the tax taken from winners does not upset the balance.
  EXPECT_EQ(wonTotal, lostTotal) << "what the winners take before tax is what the losers pay";
  // Places are distinct and run 1 to 4, one per seat.
  EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4}));
  // The last trick closes with code 10 just before the sheets.
  EXPECT_EQ(ReadPlayNotice(rig.links.Of(0, MessageType::PlayNotice).back())->TrickCode,
            trick::kDealOver);
}

// After a settled deal, continue requests from all four seats start the next deal.
TEST(Table, ReadyMarksStartTheNextDeal) {
  TableRig rig(TableRig::Defaults());
  ASSERT_TRUE(rig.RunUntil([&] { return rig.table->DealsCompleted() == 1; }));
  for (int s = 0; s < kSeats; ++s) {
    // Each request reaches seat 2 as a ready mark, four in all. After the fourth the table deals
    // again, so seat 2 holds a third Deal packet: two from the first deal and one from the new
    // one.
    rig.table->OnPacket(s, BuildContinueOrLeaveRequest({SeatBitOf(s), continueorleave::kContinue}),
                        rig.now);
  }
  EXPECT_EQ(rig.links.Of(2, MessageType::ReadyMark).size(), 4u);
  EXPECT_EQ(rig.table->CurrentPhase(), Phase::Declaring);
  EXPECT_EQ(rig.links.Of(2, MessageType::Deal).size(), 3u);
}

// Invalid plays by the leader or an out-of-turn seat change nothing; only the final legal play
// produces a notice.
TEST(Table, IllegalPlaysAreIgnored) {
  TableRig rig(TableRig::Defaults());
  ASSERT_TRUE(rig.RunUntil([&] { return rig.table->CurrentPhase() == Phase::Playing; }));
  const int leader = rig.table->CurrentSeat();
  const int other = (leader + 1) % kSeats;
  const std::vector<Card> hand = rig.table->HandOf(leader);
  // A play of card numbers; another action keeps them (no client sends such a packet).
  auto play = [&](int seat, std::vector<std::uint8_t> numbers,
                  std::uint8_t action = playrequest::kPlay) {
    Packet p = BuildPlayRequest({SeatBitOf(seat), playrequest::kPlay, 0, numbers});
    RawBytes(p)[kSubCodeByte] = action;
    rig.table->OnPacket(seat, p, rig.now);
  };
  // Counts up from 0 until no card in the leader's hand has that number, giving the smallest
  // number the leader does not hold.
  std::uint8_t notHeld = 0;
  while (
      std::any_of(hand.begin(), hand.end(), [&](const Card& c) { return c.number == notHeld; })) {
    ++notHeld;
  }
  // Two cards of different ranks, or a card twice.
  const Card low = hand.back();
  const Card high = hand.front();
  // Counted on seat 0 before the bad plays; the notice count, the seat to play and the hand size
  // must all be unchanged after them.
  const std::size_t before = rig.links.Of(0, MessageType::PlayNotice).size();
  play(leader, {notHeld});
  play(leader, {low.number, low.number});
  // Skipped when the first and last cards share a rank, since the pair would then not be mixed.
  if (low.rank != high.rank) play(leader, {low.number, high.number});
  play(leader, {}, 1);                                    // a lead may not pass
  play(other, {rig.table->HandOf(other).back().number});  // out of turn
  // A held card under sub-code 5 must also be ignored.
  play(leader, {low.number}, 5);
  EXPECT_EQ(rig.links.Of(0, MessageType::PlayNotice).size(), before);
  EXPECT_EQ(rig.table->CurrentSeat(), leader);
  EXPECT_EQ(rig.table->HandOf(leader).size(), hand.size());

  // The same card sent as a plain play is accepted: one notice from the leader, carrying that
  // card, and a hand one card shorter.
  play(leader, {low.number});
  const auto notices = rig.links.Of(0, MessageType::PlayNotice);
  ASSERT_EQ(notices.size(), before + 1);
  EXPECT_EQ(notices.back().SeatBit(), SeatBitOf(leader));
  const auto played = ReadPlayNotice(notices.back());
  ASSERT_TRUE(played);
  ASSERT_EQ(played->Cards.size(), 1u);
  EXPECT_EQ(CardRank(played->Cards[0]), low.rank);
  EXPECT_EQ(CardNumberOf(played->Cards[0]), low.number);
  EXPECT_EQ(rig.table->HandOf(leader).size(), hand.size() - 1);
}

// One scripted declaration round: where the aces sit, what the ace holders answer, and what seat
// 3, which holds neither ace, should see.
struct DeclarationCase {
  const char* name;
  std::pair<int, int> hearts, diamonds;
  // Answers in the order prompts come: the value a seat answers with.
  std::vector<std::pair<int, std::uint16_t>> answers;
  // Expected prompt values in order, for the seats answering.
  std::vector<std::uint16_t> offers;
  // Declaration values seen by a seat without an ace: every answer, the silence of a prompt
  // that ran out too.
  std::vector<std::uint16_t> broadcast;
  std::vector<std::uint16_t> notices;  // DeclarePrompt values every seat sees (0, 128)
  // The multiplier on the bystander's first settlement sheet.
  int multiplier;
  // The words on each seat's sheet as declaration values (天宣 16 and 天跟 64 together: 天独).
  std::array<std::uint16_t, kSeats> sheetWords;
};

// The words a settlement sheet shows, as the declaration values they name.
std::uint16_t SheetWords(const Packet& sheet) {
  // An unreadable sheet yields 0xFFFF, so it fails the comparison instead of passing as a sheet
  // with no words.
  const auto s = ReadSettlement(sheet);
  if (!s) return 0xFFFF;
  return static_cast<std::uint16_t>((s->HeavenDeclare ? declaration::kHeavenDeclare : 0) |
                                    (s->HeavenFollow ? declaration::kHeavenFollow : 0) |
                                    (s->LoneDeclare ? declaration::kLoneDeclare : 0) |
                                    (s->Declare ? declaration::kDeclare : 0) |
                                    (s->Follow ? declaration::kFollow : 0));
}

// Parameterised over the DeclarationCase values instantiated below.
class Declarations : public ::testing::TestWithParam<DeclarationCase> {};

TEST_P(Declarations, OffersAnswersAndMultiplier) {
  const DeclarationCase& c = GetParam();
  TableConfig config = TableRig::Defaults();
  // Only the dealer changes from the defaults, fixing the ace positions for this case.
  config.dealer = DealWithAces(c.hearts, c.diamonds);
  TableRig rig(config);
  std::size_t answered = 0;
  std::vector<std::uint16_t> offers;
  ASSERT_TRUE(rig.RunUntil([&] {
    // Prompts can follow one another at once: answer each before time moves on.
    while (answered < c.answers.size() && rig.table->PromptedSeat() == c.answers[answered].first) {
      const auto [seat, value] = c.answers[answered++];
      offers.push_back(rig.links.Of(seat, MessageType::DeclarePrompt).back().U16(8));
      rig.table->OnPacket(seat, Answer(seat, value), rig.now);
    }
    return rig.table->CurrentPhase() == Phase::Playing;
  }));
  // Every scripted answer must have been used before play began.
  EXPECT_EQ(answered, c.answers.size());
  EXPECT_EQ(offers, c.offers);
  // No case places either ace at seat 3, so its view holds only broadcasts and notices, never its
  // own prompts.
  const int bystander = 3;  // holds no red ace in any case below
  std::vector<std::uint16_t> broadcast, notices;
  for (const Packet& p : rig.links.Of(bystander, MessageType::Declaration))
    broadcast.push_back(p.U16(8));
  for (const Packet& p : rig.links.Of(bystander, MessageType::DeclarePrompt))
    notices.push_back(p.U16(8));
  EXPECT_EQ(broadcast, c.broadcast);
  EXPECT_EQ(notices, c.notices);
  ASSERT_TRUE(rig.RunUntil([&] { return rig.table->DealsCompleted() == 1; }));
  EXPECT_EQ(ReadSettlement(rig.links.Of(bystander, MessageType::Settlement).front())->Multiplier,
            c.multiplier);
  std::array<std::uint16_t, kSeats> sheetWords{};
  for (const Packet& sheet : rig.links.Of(bystander, MessageType::Settlement))
    sheetWords[static_cast<std::size_t>(BitIndex(sheet.SeatBit()))] = SheetWords(sheet);
  EXPECT_EQ(sheetWords, c.sheetWords);
}

// The five rounds, read in field order. In HeavenDeclareAndFollow, seat 0 is offered 17 and
// answers 16, then seat 2 is offered 65 and answers 64. The bystander sees broadcasts 1, 16 and
// 64, the multiplier is 8, and the sheets show 16 and 64 for seats 0 and 2. When seat 2 answers 1
// twice instead, the bystander also sees a 128 prompt notice and the multiplier falls to 1 with
// empty sheets.
INSTANTIATE_TEST_SUITE_P(
    Table, Declarations,
    ::testing::Values(
        DeclarationCase{"HeavenDeclareAndFollow",
                        {0, 1},
                        {2, 0},
                        {{0, 16}, {2, 64}},
                        {17, 65},
                        {1, 16, 64},
                        {},
                        8,
                        {16, 0, 64, 0}},
        DeclarationCase{"HeavenDeclareVoidWithoutFollow",
                        {0, 1},
                        {2, 0},
                        {{0, 16}, {2, 1}, {2, 1}},
                        {17, 65, 3},
                        {1, 16, 1, 1},
                        {128},
                        1,
                        {0, 0, 0, 0}},
        DeclarationCase{"DeclareThenFollowOnTheFullHand",
                        {0, 5},
                        {1, 8},
                        {{0, 4}, {1, 2}},
                        {5, 3},
                        {1, 4, 2},
                        {},
                        2,
                        {4, 2, 0, 0}},
        DeclarationCase{"HeavenLone", {1, 0}, {1, 2}, {{1, 64}}, {81}, {80}, {}, 8, {0, 80, 0, 0}},
        DeclarationCase{"BothAcesAnnouncedThenLoneDeclare",
                        {2, 4},
                        {2, 7},
                        {{2, 8}},
                        {9},
                        {8},
                        {0},
                        4,
                        {0, 0, 8, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A seat whose link drops stays in the deal and gets what it missed once restored.
TEST(Table, DroppedSeatKeepsItsPlaceAndItsMessages) {
  TableRig rig(TableRig::Defaults());
  ASSERT_TRUE(rig.RunUntil([&] { return rig.table->CurrentPhase() == Phase::Playing; }));
  rig.table->OnLinkLost(1, rig.now);
  EXPECT_FALSE(rig.table->IsOnline(1));
  // What seat 1 had received before the drop; anything after this index is the catch-up.
  const std::size_t delivered = rig.links.sent[1].size();
  const std::size_t seenBy0 = rig.links.Of(0, MessageType::PlayNotice).size();
  // Six more notices to seat 0 need plays from seat 1 as well, which the server makes for it while
  // it is offline.
  ASSERT_TRUE(rig.RunUntil([&] {
    return rig.links.Of(0, MessageType::PlayNotice).size() >= seenBy0 + 6;
  })) << "the server answers for the missing seat";
  EXPECT_EQ(rig.links.sent[1].size(), delivered) << "nothing goes to a lost link";

  ASSERT_TRUE(rig.table->CanRestore(1));
  rig.table->Restore(1, rig.now);
  const std::vector<Packet> caughtUp(rig.links.sent[1].begin() + delivered,
                                     rig.links.sent[1].end());
  const auto missed = rig.links.Of(0, MessageType::PlayNotice);
  // The catch-up holds as many PlayNotices as seat 0 received since the drop.
  ASSERT_EQ(OfType(caughtUp, MessageType::PlayNotice).size(), missed.size() - seenBy0);
  for (std::size_t i = 0; i < caughtUp.size(); ++i) {
    // Each replayed packet carries seat 1's own tag. With the tag swapped for seat 0's, packet i
    // equals seat 0's notice at seenBy0 + i, so the catch-up here must be exactly those notices in
    // the same order.
    EXPECT_EQ(caughtUp[i].Tag(), rig.table->TagOf(1));
    Packet plain = caughtUp[i];
    plain.SetTag(missed[seenBy0 + i].Tag());
    EXPECT_EQ(plain, missed[seenBy0 + i]) << "kept in order, as sent to the others";
  }
  // The drop is counted once on the account.
  EXPECT_EQ(rig.accounts[1].drops, 1);
  ASSERT_TRUE(rig.RunUntil([&] { return rig.table->DealsCompleted() == 1; }));
  // Back online, seat 1 receives all four sheets like every other seat.
  EXPECT_EQ(rig.links.Of(1, MessageType::Settlement).size(), 4u);
}

// A long outage at a lively table: the seat gets back every message of the game, in order,
// and of the talk only the latest kKeptChatLines lines, where they were said.
TEST(Table, ALostSeatKeepsTheGameWholeAndOnlyTheLatestChat) {
  // Seat 0 chats kLines times while seat 1 is offline; its replay is compared against what seat 2
  // received over the same span.
  TableRig rig(TableRig::Defaults());
  ASSERT_TRUE(rig.RunUntil([&] { return rig.table->CurrentPhase() == Phase::Playing; }));
  rig.table->OnLinkLost(1, rig.now);
  const std::size_t delivered = rig.links.sent[1].size();
  const std::size_t seenBy2 = rig.links.sent[2].size();
  // Three times the kept count, so the replay must drop two thirds of the chat.
  constexpr int kLines = 3 * kKeptChatLines;
  for (int i = 0; i < kLines; ++i) {
    rig.now += 1000;  // one line a second, within the chat pace
    // Advancing before each line lets the table run its own events, so game packets interleave
    // with the chat in seat 2's record.
    rig.table->Advance(rig.now);
    Packet line(ToByte(MessageType::ChatMessage), SeatBitOf(0));
    EncodePacketText(QString::number(i), line);
    rig.table->OnPacket(0, line, rig.now);
  }
  rig.table->Restore(1, rig.now);
  const std::vector<Packet> replay(rig.links.sent[1].begin() + delivered, rig.links.sent[1].end());
  const std::vector<Packet> others(rig.links.sent[2].begin() + seenBy2, rig.links.sent[2].end());

  std::vector<Packet> kept = others;
  // Removes the first kLines - kKeptChatLines chat packets and keeps every other packet. The &&
  // stops chatSeen from counting anything but chat: if kKeptChatLines were 10, the first 20 of 30
  // lines go and the last 10 stay.
  std::erase_if(kept, [&, chatSeen = 0](const Packet& p) mutable {
    return p.Type() == ToByte(MessageType::ChatMessage) && chatSeen++ < kLines - kKeptChatLines;
  });
  // Same length and, tag aside, the same packets in the same order as seat 2's filtered copy.
  ASSERT_EQ(replay.size(), kept.size());
  for (std::size_t i = 0; i < replay.size(); ++i) {
    Packet plain = replay[i];
    plain.SetTag(kept[i].Tag());
    EXPECT_EQ(plain, kept[i]) << "packet " << i << " of the replay";
  }
  const auto chat = OfType(replay, MessageType::ChatMessage);
  ASSERT_EQ(chat.size(), std::size_t{kKeptChatLines});
  // The oldest line kept is the one numbered kLines - kKeptChatLines, so the newest lines are the
  // ones kept.
  EXPECT_EQ(DecodePacketText(chat.front(), 16, 216), QString::number(kLines - kKeptChatLines));
  EXPECT_GT(OfType(replay, MessageType::PlayNotice).size(), 0u);
}

// A leave mid-deal ends the deal for all; a leave between deals just frees the seat.
TEST(Table, LeavingDuringADealEndsItAndBetweenDealsFreesTheSeat) {
  TableRig rig(TableRig::Defaults());
  ASSERT_TRUE(rig.RunUntil([&] { return rig.table->CurrentPhase() == Phase::Playing; }));
  // A bare ContinueOrLeave packet, with nothing set beyond type and seat bit, acts as leaving.
  Packet leave(ToByte(MessageType::ContinueOrLeave), SeatBitOf(2));
  rig.table->OnPacket(2, leave, rig.now);
  const auto notice = rig.links.Of(0, MessageType::ContinueOrLeave);
  ASSERT_EQ(notice.size(), 1u);
  EXPECT_EQ(ReadContinueOrLeave(notice[0])->Code, continueorleave::kPlayerLeft);
  // The four low bits minus seat 2's bit list the seats still present.
  EXPECT_EQ(notice[0].SeatBit(), 0x0F & ~SeatBitOf(2)) << "byte 6: the seats still in";
  // The deal is abandoned: the table waits, seat 2's link is released, and a seat is open again.
  EXPECT_EQ(rig.table->CurrentPhase(), Phase::Waiting);
  EXPECT_EQ(rig.links.released, std::vector<int>{2});
  EXPECT_TRUE(rig.table->CanSeat());

  // The phase is now Waiting, so seat 0 leaving produces a PlayerLeave to the others, carrying its
  // name.
  Packet leave0(ToByte(MessageType::ContinueOrLeave), SeatBitOf(0));
  rig.table->OnPacket(0, leave0, rig.now);
  const auto left = rig.links.Of(1, MessageType::PlayerLeave);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(DecodeNameBytes(left[0], 16, 16), "p0");
}

// Chat is relayed under the sender's seat bit, private lines go only to sender and addressee, and
// a burst is capped.
TEST(Table, ChatGoesToEveryoneOrToTheAddresseeOnly) {
  TableRig rig(TableRig::Defaults());
  // Join traffic is cleared so only chat packets are counted below.
  for (auto& [seat, packets] : rig.links.sent) packets.clear();
  msg::ChatMessage chat;
  chat.SeatBit = 8;  // a client cannot speak for another seat
  chat.Text = QStringLiteral("你好");
  Packet line = BuildChatMessage(chat);
  // Sent on seat 1's link, so every copy carries seat 1's bit whatever the packet claimed.
  rig.table->OnPacket(1, line, rig.now);
  for (int s = 0; s < kSeats; ++s) {
    const auto got = rig.links.Of(s, MessageType::ChatMessage);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].SeatBit(), SeatBitOf(1));
    EXPECT_EQ(DecodePacketText(got[0], 16, 216), QStringLiteral("你好"));
  }
  // With an addressee, only the sender (1) and addressee (3) get the line, so each now has two
  // while seat 0 still has one.
  chat.Addressee = SeatBitOf(3);
  line = BuildChatMessage(chat);
  rig.table->OnPacket(1, line, rig.now);
  EXPECT_EQ(rig.links.Of(1, MessageType::ChatMessage).size(), 2u);
  EXPECT_EQ(rig.links.Of(3, MessageType::ChatMessage).size(), 2u);
  EXPECT_EQ(rig.links.Of(0, MessageType::ChatMessage).size(), 1u);
  EXPECT_EQ(ReadChatMessage(rig.links.Of(3, MessageType::ChatMessage).back())->Addressee,
            SeatBitOf(3));
  // Twenty copies at the same instant: seat 2 keeps its one earlier broadcast plus only
  // kChatLinesPerWindow echoes of its own lines.
  for (int i = 0; i < 20; ++i) rig.table->OnPacket(2, line, rig.now);
  EXPECT_EQ(rig.links.Of(2, MessageType::ChatMessage).size(),
            1u + static_cast<std::size_t>(kChatLinesPerWindow))
      << "a flood is cut off";
}

// A table with three computer players and one human at seat 0, built directly rather than through
// TableRig.
TEST(Table, ComputerPlayersAnswerChatNowAndThen) {
  RecordingLinks links;
  TableConfig config = TableRig::Defaults();
  config.computerPlayers = 3;
  // A full-table start an hour away keeps any deal from beginning during the chat.
  config.fullTableStartMs = 3'600'000;  // no deal meanwhile
  std::int64_t now = 0;
  // The Table is built with the id 7, the links, the seed 42 and the start time.
  Table table(7, config, links, 42, now);
  Account human = NewAccount(QStringLiteral("p0"), 1);
  table.SeatHuman(0, &human, {0x10, 0x22}, now);
  auto says = [&](const QString& text, std::uint8_t to) {
    msg::ChatMessage m;
    m.SeatBit = SeatBitOf(0);
    m.Addressee = to;
    m.Text = text;
    table.OnPacket(0, BuildChatMessage(m), now);
  };
  auto answers = [&] {
    std::vector<msg::ChatMessage> out;
    for (const Packet& p : links.Of(0, MessageType::ChatMessage)) {
      const auto m = ReadChatMessage(p);
      // Keeps only lines from other seats, dropping seat 0's echoes and any with a zero seat bit.
      if (m && m->SeatBit != 0 && m->SeatBit != SeatBitOf(0)) out.push_back(*m);
    }
    return out;
  };
  auto wait = [&](std::int64_t ms) {
    now += ms;
    table.Advance(now);
  };

  // A line to one computer player always gets its answer, addressed back.
  says(QStringLiteral("hi"), SeatBitOf(2));
  EXPECT_TRUE(answers().empty()) << "not at once";
  // Waiting the longest reply delay is enough for the addressed answer to arrive.
  wait(kComputerChatMaxDelayMs);
  ASSERT_EQ(answers().size(), 1u);
  EXPECT_EQ(answers()[0].SeatBit, SeatBitOf(2));
  EXPECT_EQ(answers()[0].Addressee, SeatBitOf(0));

  // Lines for everyone get an answer now and then, at most one for each, naming the speaker.
  const int lines = 12;
  for (int i = 0; i < lines; ++i) {
    says(QStringLiteral("line %1").arg(i), 0);
    // Each gap is one chat-pace interval plus the longest reply delay, so no line is cut by the
    // flood limit and every pending reply has time to arrive.
    wait(kChatWindowMs / kChatLinesPerWindow + kComputerChatMaxDelayMs);
  }
  const auto all = answers();
  EXPECT_GT(all.size(), 1u);
  // At least one answer to the general lines, and never more than one per line beyond the first,
  // addressed answer.
  EXPECT_LE(all.size(), 1u + lines);
  const std::set<int> heard{0, 1, 2, 3, 4, 6};
  // Starts at 1, past the addressed answer, so only replies to the general lines are checked.
  for (std::size_t i = 1; i < all.size(); ++i) {
    const msg::ChatMessage& m = all[i];
    EXPECT_EQ(m.Addressee, 0);
    const int seat = BitIndex(m.SeatBit);
    ASSERT_GE(seat, 1);
    // Each reply opens with the computer player's display name and a fixed phrase, and is sent to
    // everyone.
    EXPECT_TRUE(m.Text.startsWith(table.AccountAt(seat)->displayName + QStringLiteral("说道： ")))
        << m.Text.toStdString();
    if (m.VoiceCue) {
      EXPECT_EQ(m.VoiceLetter, 'a');
      EXPECT_TRUE(heard.count(m.VoiceNumber)) << int(m.VoiceNumber);
    }
  }
}

// Computer-only tables run unattended must all finish their deals; 72 deals are expected in total.
TEST(Table, SoakOfComputerTablesNeverStalls) {
  const SoakResult r = RunSoak(12, 6, 3);
  EXPECT_EQ(r.stalledTables, 0);
  EXPECT_EQ(r.deals, 72);
}

}  // namespace
}  // namespace tarvel::server

namespace tarvel::server {
namespace {

using testing::RawBytes;

// Random packets of every type a client may send, between the table's own events: the table
// never breaks and deals go on.
TEST(Table, RandomClientPacketsNeverStallTheTable) {
  // The table must keep dealing, reaching three completed deals, while random client packets
  // arrive between its own events.
  TableRig rig(TableRig::Defaults());
  // A fixed seed makes the random input repeat from run to run.
  std::mt19937 rng(99);
  auto byte = [&](int hi) { return static_cast<std::uint8_t>(rng() % (hi + 1)); };
  // Type 7 appears three times, so it is drawn three times as often as the others.
  const std::uint8_t types[] = {3, 7, 7, 7, 16, 19, 24, 1, 200};
  ASSERT_TRUE(rig.RunUntil([&] {
    for (int i = 0; i < 3; ++i) {
      // A random seat bit from 0 to 15, then random values in the fields the table reads.
      Packet p(types[rng() % std::size(types)], byte(15));
      const auto bytes = RawBytes(p);
      bytes[8] = byte(1);
      bytes[9] = byte(80);
      bytes[11] = byte(15);
      bytes[15] = byte(3);
      // Random ContinueOrLeave packets never carry 0 at byte 15.
      if (p.Type() == ToByte(MessageType::ContinueOrLeave) && bytes[15] == 0) bytes[15] = 1;
      bytes[17] = byte(5);
      // Overwrites bytes 16 to 39, including byte 17 set above, which is why byte 17 is drawn
      // again after the loop.
      for (int k = 16; k < 40; ++k) bytes[k] = byte(40);
      bytes[17] = byte(5);
      rig.table->OnPacket(static_cast<int>(rng() % kSeats), p, rig.now);
    }
    // Without these continue requests the table would wait after each deal and never reach three.
    if (rig.table->CurrentPhase() == Phase::AfterDeal) {
      for (int s = 0; s < kSeats; ++s) {  // players who go on, as their clients do by themselves
        rig.table->OnPacket(
            s, BuildContinueOrLeaveRequest({SeatBitOf(s), continueorleave::kContinue}), rig.now);
      }
    }
    return rig.table->DealsCompleted() >= 3;
  }));
}

}  // namespace
}  // namespace tarvel::server

namespace tarvel::server {
namespace {

// Every seat starts at the minimum for a room figure of 100, so each losing seat falls short after
// one deal.
TEST(Table, SeatsWithoutEnoughGoldEndTheGameForEveryone) {
  TableRig rig(TableRig::Defaults());
  for (Account& a : rig.accounts) a.gold = MinimumGold(100);
  ASSERT_TRUE(rig.RunUntil([&] { return rig.table->DealsCompleted() == 1; }));
  std::uint8_t losers = 0;
  for (const Packet& p : rig.links.Of(0, MessageType::Settlement)) {
    // ORs the seat bits of the losing sheets into one mask.
    if (ReadSettlement(p)->Result == settlement::kLost) losers |= p.SeatBit();
  }
  for (int s = 0; s < kSeats; ++s) {
    const auto notice = rig.links.Of(s, MessageType::ContinueOrLeave);
    ASSERT_EQ(notice.size(), 1u) << "seat " << s;
    EXPECT_EQ(ReadContinueOrLeave(notice[0])->Code, continueorleave::kNotEnoughGold);
    // Every seat gets the same single notice, with byte 6 holding the seats that did not lose.
    EXPECT_EQ(notice[0].SeatBit(), 0x0F & ~losers) << "byte 6: the seats that may go on";
  }
  // All four links are released and no human remains seated.
  EXPECT_EQ(rig.links.released.size(), 4u) << "the table closes";
  EXPECT_FALSE(rig.table->HasHumans());
}

}  // namespace
}  // namespace tarvel::server
