/*
 * Checks the server's card-game rules one function at a time, each test feeding fixed inputs and
 * comparing against hand-worked results. Dealing and card encoding come first, then how a set of
 * cards is classified into a play shape and whether one shape beats another. Scoring covers
 * multipliers, tax, payouts and the level table with its Chinese names. The remaining tests cover
 * credentials, the player-join packet a client reads, and the computer player's lead and follow
 * choices. The helper C builds every card used below.
 */
#include <gtest/gtest.h>

#include <set>

#include "fixtures.h"
#include "server/bot.h"
#include "server/cards.h"
#include "server/credential.h"
#include "server/scoring.h"
#include "wire/playerdata.h"
#include "wire/seatmessages.h"

namespace tarvel::server {
namespace {

// Card is filled in the order suit, rank, number, so C(rank) alone gives a spade with number 0 and
// tests only pass the suit when it matters.
Card C(std::uint8_t r, std::uint8_t s = suit::kSpades, std::uint8_t number = 0) {
  return {s, r, number};
}

// The seed is fixed, so the twenty deals are the same on every run.
TEST(Deck, DealGivesEveryCardOnceTwoSeatsTen) {
  std::mt19937 rng(5);
  for (int round = 0; round < 20; ++round) {
    const DealtCards d = DealCards(rng);
    std::set<std::uint8_t> numbers;
    std::set<std::pair<int, int>> faces;
    int tens = 0;
    // Only the two seats named in tenCardSeats may hold ten cards; every other seat must hold
    // nine.
    for (int s = 0; s < kSeats; ++s) {
      const bool ten = s == d.tenCardSeats[0] || s == d.tenCardSeats[1];
      EXPECT_EQ(d.hands[s].size(), ten ? 10u : 9u);
      tens += ten ? 1 : 0;
      for (const Card& c : d.hands[s]) {
        numbers.insert(c.number);
        // A joker's suit is folded to 0, so the two jokers count as faces by rank alone.
        faces.insert({c.rank, c.rank >= rank::kSmallJoker ? 0 : c.suit});
      }
    }
    EXPECT_EQ(tens, 2);
    // 38 distinct numbers whose largest is 37 means the numbers are exactly 0 through 37, with
    // none repeated across hands.
    EXPECT_EQ(numbers.size(), 38u);
    EXPECT_EQ(*numbers.rbegin(), 37);
    EXPECT_EQ(faces.size(), 38u);
  }
}

TEST(Deck, CardWordIsSuitRankSpareNumber) {
  EXPECT_EQ(WordOf({suit::kHearts, rank::kAce, 23}), 0x17000E04);
  EXPECT_EQ(CardCode(WordOf({suit::kHearts, rank::kAce, 23})), kRedAceHeartsCode);
  // Two red aces plus a black ace must report both red aces; the spade ace adds nothing to the
  // mask.
  EXPECT_EQ(RedAceMask({C(rank::kAce, suit::kHearts), C(rank::kAce, suit::kDiamonds),
                        C(rank::kAce, suit::kSpades)}),
            redace::kBoth);
}

TEST(Plays, ClassifyAndBeat) {
  struct Case {
    std::vector<Card> cards;
    PlayShape shape;
  };
  // An empty PlayShape is the expected result for anything that is not a legal play: a joker with
  // an eight, two different ranks, or no cards.
  const std::vector<Case> shapes = {
      {{C(9)}, {1, 9}},
      {{C(12, suit::kHearts), C(12, suit::kClubs)}, {2, 12}},
      {{C(11, 1), C(11, 2), C(11, 4), C(11, 8)}, {4, 11}},
      {{C(rank::kBigJoker), C(rank::kSmallJoker)}, {2, rank::kBigJoker}},
      {{C(rank::kSmallJoker), C(5 + 3)}, {}},
      {{C(13), C(12)}, {}},
      {{}, {}},
  };
  for (const Case& c : shapes) EXPECT_EQ(ClassifyPlay(c.cards), c.shape);

  struct Beat {
    PlayShape play, table;
    bool beats;
  };
  // A play only beats the table with the same size and a strictly higher rank, except that an
  // empty table accepts any non-empty play.
  const std::vector<Beat> beats = {
      {{1, 9}, {}, true},                             // a lead takes anything
      {{3, 12}, {3, 11}, true},                       // three queens on three jacks
      {{3, 12}, {3, 12}, false},                      // a tie does not beat
      {{2, 13}, {1, 14}, false},                      // sizes differ
      {{2, rank::kBigJoker}, {2, rank::kTwo}, true},  // the joker pair beats every pair
      {{1, rank::kSmallJoker}, {1, rank::kTwo}, true},
      {{}, {}, false},
  };
  for (const Beat& b : beats) EXPECT_EQ(BeatsTable(b.play, b.table), b.beats);
}

// Multipliers rise from 1 with no words, to 2 for declare and follow, to 8 for both heaven words;
// a lone heaven declaration also gives 8 and sets both heaven flags on the sheet.
TEST(Scoring, MultipliersTaxAndAmounts) {
  DealWords heavenLone;
  heavenLone.heavenLone = true;
  DealWords declareFollow;
  declareFollow.declare = declareFollow.follow = true;
  DealWords heavenPair;
  heavenPair.heavenDeclare = heavenPair.heavenFollow = true;
  EXPECT_EQ(Multiplier({}), 1);
  EXPECT_EQ(Multiplier(declareFollow), 2);
  EXPECT_EQ(Multiplier(heavenPair), 8);
  EXPECT_EQ(Multiplier(heavenLone), 8);
  const SheetFlags f = FlagsOf(heavenLone);
  EXPECT_TRUE(f.heavenDeclare && f.heavenFollow) << "天独 reads as 天宣 and 天跟 together";

  // 1000 after tax is 970, and the flag passed to GrossAmount triples 400 to 1200.
  EXPECT_EQ(AfterTax(1000), 970u);
  EXPECT_EQ(GrossAmount(100, 4, false), 400u);
  EXPECT_EQ(GrossAmount(100, 4, true), 1200u);
  EXPECT_EQ(MinimumGold(100), 2400u);
}

// Points 0 to 29 are level 1 and 30 starts level 2; a million points stops at level 40. The names
// drop the leading one for 10 to 19 and write tens as a multiple, as 第二十级 and 第三十四级 show.
TEST(Scoring, LevelsAndTheirNames) {
  EXPECT_EQ(LevelOf(0), 1);
  EXPECT_EQ(LevelOf(29), 1);
  EXPECT_EQ(LevelOf(30), 2);
  EXPECT_EQ(LevelOf(1'000'000), 40);
  EXPECT_EQ(LevelText(1), QStringLiteral("第一级"));
  EXPECT_EQ(LevelText(10), QStringLiteral("第十级"));
  EXPECT_EQ(LevelText(17), QStringLiteral("第十七级"));
  EXPECT_EQ(LevelText(20), QStringLiteral("第二十级"));
  EXPECT_EQ(LevelText(34), QStringLiteral("第三十四级"));
  EXPECT_EQ(LevelText(40), QStringLiteral("第四十级"));
}

// The credential ties together secret, account, room and expiry; 4999 is before expiry and 5001
// after it, and rewriting its first four characters must fail the signature check.
TEST(Credential, AcceptsOnlyTheIssuedSeatBeforeExpiry) {
  const QByteArray secret = "0123456789abcdef-secret";
  const QString cred = IssueCredential(secret, "alice", "room", 5000);
  EXPECT_TRUE(CheckCredential(secret, "alice", "room", cred, 4999));
  EXPECT_LE(cred.size(), 240) << "fits the login packet";
  EXPECT_FALSE(CheckCredential(secret, "alice", "room", cred, 5001)) << "expired";
  EXPECT_FALSE(CheckCredential(secret, "bob", "room", cred, 0));
  EXPECT_FALSE(CheckCredential(secret, "alice", "other", cred, 0));
  EXPECT_FALSE(CheckCredential("another-secret-0123", "alice", "room", cred, 0));
  QString forged = cred;
  forged.replace(0, 4, QStringLiteral("9999"));
  EXPECT_FALSE(CheckCredential(secret, "alice", "room", forged, 0)) << "expiry is signed";
  EXPECT_FALSE(CheckCredential(secret, "alice", "room", QString(), 0));
}

TEST(PlayerData, JoinCarriesTheBlockTheClientReads) {
  Account a = NewAccount("alice", 5);
  a.gold = 123456;
  // The level text checked below depends on this value.
  a.points = 95;  // level 4
  a.wins = 7;
  const Packet p = PlayerJoinPacket(a, 4, true, 2);
  EXPECT_EQ(p.Type(), ToByte(MessageType::PlayerJoin));
  // The header's seat bit belongs to the receiver (2), while the joiner's own seat (4) travels
  // inside the body.
  EXPECT_EQ(p.SeatBit(), 2) << "byte 6 is the receiver's own seat";
  const auto join = ReadPlayerJoin(p);
  ASSERT_TRUE(join);
  EXPECT_EQ(join->JoinerSeatBit, 4);
  EXPECT_TRUE(join->Ready);
  const PlayerData& player = join->Player;
  EXPECT_EQ(player.AccountName, "alice");
  EXPECT_EQ(player.DisplayName, "alice");
  EXPECT_EQ(player.Gold, 123456.0);
  EXPECT_EQ(player.Wins, 7);
  EXPECT_EQ(player.LevelText, QStringLiteral("第四级"));
  EXPECT_EQ(player.Title, QStringLiteral("新手"));
  EXPECT_EQ(player.Location, a.location);
  EXPECT_TRUE(player.PortraitCode.startsWith(a.gender ? 'm' : 'w'));
  // A computer seat reads back with its generated name and the fixed location shown below.
  const auto computer = ReadPlayerJoin(PlayerJoinPacket(ComputerAccount(3, 2), 4, true, 1));
  ASSERT_TRUE(computer);
  EXPECT_EQ(computer->Player.DisplayName, QStringLiteral("电脑丙"));
  EXPECT_EQ(computer->Player.Location, QStringLiteral("本机"));
}

TEST(ComputerPlayer, LeadsLowFollowsCheaplyAndSparesItsPartner) {
  // Two jokers, an ace, a pair of tens and an eight.
  const std::vector<Card> hand = {
      C(rank::kBigJoker), C(rank::kSmallJoker), C(14), C(10, 1), C(10, 2), C(8)};
  // The lead is the lowest single, the eight; the follow to a pair of nines is the cheapest higher
  // pair, the tens, and only the joker pair can top a pair of aces.
  EXPECT_EQ(ChooseLead(hand), std::vector<Card>{C(8)});
  const auto pair = ChooseFollow(hand, {2, 9}, false);
  ASSERT_TRUE(pair);
  EXPECT_EQ(ClassifyPlay(*pair), (PlayShape{2, 10}));
  EXPECT_FALSE(ChooseFollow(hand, {2, 9}, true)) << "a partner's trick is left alone";
  EXPECT_FALSE(ChooseFollow(hand, {3, 9}, false));
  const auto jokers = ChooseFollow(hand, {2, rank::kAce}, false);
  ASSERT_TRUE(jokers);
  EXPECT_EQ(ClassifyPlay(*jokers).rank, rank::kBigJoker);
  // A single queen is the whole hand, so it is played even over a partner's trick.
  EXPECT_TRUE(ChooseFollow({C(12)}, {1, 11}, true)) << "going out beats sparing a partner";
}

TEST(ComputerPlayer, TakesWholeLowGroupsAndPrefersAGroupItNeedNotBreak) {
  const std::vector<Card> hand = {C(13),
                                  C(12, suit::kHearts),
                                  C(12, suit::kClubs),
                                  C(11, suit::kSpades),
                                  C(11, suit::kHearts),
                                  C(11, suit::kClubs),
                                  C(9, suit::kHearts),
                                  C(9, suit::kClubs)};
  // The lowest group, the pair of nines, is led whole rather than split.
  EXPECT_EQ(ChooseLead(hand), (std::vector<Card>{C(9, suit::kHearts), C(9, suit::kClubs)}));
  // Each follow prefers an exact-size group over breaking a larger one, and an empty result stands
  // for a pass.
  const struct {
    PlayShape table;
    std::vector<Card> follow;
  } cases[] = {
      {{2, 9},
       {C(12, suit::kHearts), C(12, suit::kClubs)}},  // the queens, not two of the three jacks
      {{1, 9}, {C(13)}},                              // the lone king, not a broken pair
      {{2, 12}, {}},                                  // nothing above the queens: pass
      {{3, 10}, {C(11, suit::kSpades), C(11, suit::kHearts), C(11, suit::kClubs)}},
  };
  for (const auto& c : cases) {
    const auto follow = ChooseFollow(hand, c.table, false);
    EXPECT_EQ(follow.value_or(std::vector<Card>{}), c.follow)
        << c.table.size << "@" << c.table.rank;
  }
}

}  // namespace
}  // namespace tarvel::server
