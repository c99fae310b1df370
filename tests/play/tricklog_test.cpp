// The trick log on its own: fed with typed messages as the handlers receive them, it keeps each
// deal's tricks (leader, turns in order, taker), declarations and red aces, marks what never
// arrived and keeps a card in one trick only, whatever a reconnection repeats or reorders.

#include "client/play/tricklog.h"

#include <gtest/gtest.h>

#include <map>

#include "play/reviewdeal.h"

namespace tarvel::testing {
namespace {

using namespace reviewdeal;

msg::Deal FirstDeal(std::vector<CardWord> cards = {Card(suit::kSpades, 9),
                                                   Card(suit::kSpades, rank::kTwo),
                                                   Card(suit::kClubs, 7)}) {
  msg::Deal d;
  d.TenthSeatA = kBob;
  d.TenthSeatB = kCarol;
  d.Cards = std::move(cards);
  return d;
}

msg::PlayNotice Opening(std::uint8_t leader = kAlice) {
  return Notice(leader, leader, {}, trick::kLastPlayerLeads);
}

msg::Settlement Sheet(std::uint8_t seat) {
  msg::Settlement s;
  s.SeatBit = seat;
  s.Place = static_cast<std::uint8_t>(BitIndex(seat) + 1);
  s.HeartsAce = seat == kDave;
  s.DiamondsAce = seat == kBob;
  return s;
}

void Settle(TrickLog& log) {
  for (std::uint8_t seat : {kAlice, kBob, kCarol, kDave}) log.OnSettlement(Sheet(seat));
}

// Each card (by its picture code) and the trick it lies in; a card in two tricks fails.
std::map<int, int> CardsByTrick(const DealLog& deal) {
  std::map<int, int> where;
  for (std::size_t t = 0; t < deal.Tricks.size(); ++t) {
    for (const LoggedPlay& play : deal.Tricks[t].Plays) {
      for (CardWord card : play.Cards) {
        EXPECT_TRUE(where.emplace(CardCode(card), static_cast<int>(t)).second)
            << "card " << CardCode(card) << " in tricks " << where[CardCode(card)] << " and " << t;
      }
    }
  }
  return where;
}

// A deal of the log: the first Deal message, the declarations, the opening and these notices.
TrickLog Played(const std::vector<msg::PlayNotice>& notices) {
  TrickLog log;
  log.SeatPlayers(kAlice, {"alice", "bob", "carol", "dave"});
  log.OnDeal(FirstDeal());
  log.OnDeclaration({kBob, declaration::kDeclare, redace::kDiamonds});
  log.OnDeclaration({kDave, declaration::kFollow, redace::kHearts});
  log.OnPlayNotice(Opening());
  for (const msg::PlayNotice& n : notices) log.OnPlayNotice(n);
  return log;
}

TEST(TrickLog, KeepsEachTrickWithItsLeaderTurnsAndTaker) {
  TrickLog log = Played(Tricks());
  Settle(log);
  ASSERT_EQ(log.Deals().size(), 1u);
  const DealLog& deal = log.Deals().back();
  EXPECT_EQ(deal.Names[BitIndex(kDave)], "dave");
  EXPECT_EQ(deal.Declarations, (std::vector<LoggedDeclaration>{{kBob, declaration::kDeclare},
                                                               {kDave, declaration::kFollow}}));
  EXPECT_EQ(deal.DiamondsAceSeat, kBob);
  EXPECT_EQ(deal.HeartsAceSeat, kDave);
  ASSERT_EQ(deal.Tricks.size(), 3u);
  const struct {
    std::uint8_t leader, taker;
    std::vector<std::uint8_t> turns;
  } expected[] = {
      {kAlice, kBob, {kAlice, kBob, kCarol, kDave, kAlice}},
      {kBob, kDave, {kBob, kCarol, kDave, kAlice, kBob, kCarol}},
      {kDave, kAlice, {kDave, kAlice, kBob, kCarol, kDave}},
  };
  for (std::size_t t = 0; t < 3; ++t) {
    const LoggedTrick& trick = deal.Tricks[t];
    EXPECT_EQ(trick.LeaderSeatBit, expected[t].leader) << t;
    EXPECT_TRUE(trick.Closed) << t;
    EXPECT_EQ(trick.TakerSeatBit, expected[t].taker) << t;
    EXPECT_FALSE(trick.MissingPlays) << t;
    std::vector<std::uint8_t> turns;
    for (const LoggedPlay& p : trick.Plays) turns.push_back(p.SeatBit);
    EXPECT_EQ(turns, expected[t].turns) << t;
  }
  EXPECT_EQ(deal.Tricks[1].Plays[0].Cards,
            (std::vector<CardWord>{Card(suit::kDiamonds, 8), Card(suit::kClubs, 8)}));
  EXPECT_TRUE(deal.Tricks[1].Plays[1].IsPass());
  EXPECT_EQ(CardsByTrick(deal).size(), 8u);
  EXPECT_EQ(deal.SettledNumber, 1);
  EXPECT_FALSE(deal.HasGap());
}

// A trick whose last play takes a seat out: three passes hand the lead to the next seat (code
// 9), and the deal's last play closes the last trick (code 10); both tricks went to the seat
// that played out.
TEST(TrickLog, PassRoundAfterASeatGoesOutAndTheClosingPlay) {
  using namespace suit;
  TrickLog log = Played({
      Notice(kAlice, kBob, {Card(kSpades, 9)}),
      Notice(kBob, kCarol, {}),
      Notice(kCarol, kDave, {}),
      Notice(kDave, kBob, {}, trick::kNextSeatLeads),
      Notice(kBob, kCarol, {Card(kHearts, 5)}),
      Notice(kCarol, kDave, {Card(kHearts, 6)}, trick::kDealOver),
  });
  const DealLog& deal = log.Deals().back();
  ASSERT_EQ(deal.Tricks.size(), 2u);
  EXPECT_EQ(deal.Tricks[0].TakerSeatBit, kAlice);
  EXPECT_EQ(deal.Tricks[0].Plays.size(), 4u);
  EXPECT_EQ(deal.Tricks[1].LeaderSeatBit, kBob);
  EXPECT_TRUE(deal.Tricks[1].Closed);
  EXPECT_EQ(deal.Tricks[1].TakerSeatBit, kCarol);
  EXPECT_FALSE(deal.HasGap());
}

// A reconnection that lost notices: what arrived is kept, and the gap is marked on the trick
// where the next notice lands; the next whole trick is clean again.
TEST(TrickLog, NoticesLostDuringAReconnectionMarkTheirTrick) {
  std::vector<msg::PlayNotice> notices = Tricks();
  notices.erase(notices.begin() + 6, notices.begin() + 8);  // carol's pass, dave's pair
  TrickLog log = Played(notices);
  const DealLog& deal = log.Deals().back();
  ASSERT_EQ(deal.Tricks.size(), 3u);
  EXPECT_FALSE(deal.Tricks[0].MissingPlays);
  EXPECT_TRUE(deal.Tricks[1].MissingPlays);
  EXPECT_EQ(deal.Tricks[1].TakerSeatBit, kDave);  // code 1 names it, whatever was missed
  EXPECT_FALSE(deal.Tricks[2].MissingPlays);
  EXPECT_TRUE(deal.HasGap());
}

// A deal left during a reconnection (the seat came back after it): it keeps what arrived and is
// marked unfinished; the next deal's messages start a deal of their own.
TEST(TrickLog, ADealLeftUnsettledKeepsWhatArrived) {
  std::vector<msg::PlayNotice> notices = Tricks();
  notices.resize(7);
  TrickLog log = Played(notices);
  log.OnDeal(FirstDeal({Card(suit::kHearts, 9), Card(suit::kHearts, 3), Card(suit::kClubs, 4)}));
  ASSERT_EQ(log.Deals().size(), 2u);
  const DealLog& left = log.Deals().front();
  EXPECT_TRUE(left.Unfinished);
  EXPECT_FALSE(left.Settled());
  EXPECT_EQ(left.Tricks.size(), 2u);
  EXPECT_FALSE(left.Tricks[1].Closed);
  EXPECT_FALSE(log.Deals().back().HasGap());

  // A seat that comes back to a deal whose first messages it never got.
  TrickLog late;
  late.OnPlayNotice(Tricks()[5]);
  ASSERT_EQ(late.Deals().size(), 1u);
  EXPECT_TRUE(late.Deals().back().MissingStart);
  EXPECT_EQ(late.Deals().back().Tricks[0].LeaderSeatBit, 0);
  EXPECT_TRUE(late.Deals().back().Tricks[0].MissingPlays);
}

// Repeats and reordering after a reconnection: every card stays in one trick, a repeat of the
// notice just logged changes nothing, and repeated messages of the deal and the round are
// set aside.
TEST(TrickLog, RepeatedOrReorderedNoticesKeepACardInOneTrick) {
  const std::vector<msg::PlayNotice> clean = Tricks();
  const auto replay = [&](std::vector<int> order) {
    std::vector<msg::PlayNotice> notices;
    for (int i : order) notices.push_back(clean[static_cast<std::size_t>(i)]);
    return Played(notices);
  };
  const auto turns = [](const DealLog& deal) {
    std::vector<std::vector<LoggedPlay>> all;
    for (const LoggedTrick& t : deal.Tricks) all.push_back(t.Plays);
    return all;
  };
  const TrickLog reference = Played(clean);
  const struct {
    const char* what;
    std::vector<int> order;
    bool sameAsSent;  // repeats only: the log is the deal as sent
  } cases[] = {
      {"the last notice twice", {0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, true},
      {"a replay from trick 2",
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       true},
      {"a replay of a whole trick",
       {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       true},
      {"two notices swapped", {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, false},
      {"a trick's end before its play",
       {0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TrickLog log = replay(c.order);
    const DealLog& deal = log.Deals().back();
    EXPECT_EQ(CardsByTrick(deal).size(), 8u);
    for (const LoggedTrick& t : deal.Tricks) {
      for (std::size_t i = 1; i < t.Plays.size(); ++i) EXPECT_NE(t.Plays[i - 1], t.Plays[i]);
    }
    if (c.sameAsSent) {
      EXPECT_EQ(turns(deal), turns(reference.Deals().back()));
      EXPECT_FALSE(deal.HasGap());
    } else {
      EXPECT_TRUE(deal.HasGap());
    }
  }

  TrickLog log = Played({});
  log.OnDeal(FirstDeal());  // the first message again, before any play
  log.OnDeclaration({kBob, declaration::kDeclare, redace::kDiamonds});
  Settle(log);
  Settle(log);
  ASSERT_EQ(log.Deals().size(), 1u);
  EXPECT_EQ(log.Deals().back().Declarations.size(), 2u);
  EXPECT_EQ(log.Deals().back().SettledNumber, 1);
  EXPECT_EQ(log.Deals().back().SetAside, 6);
}

// A server that never ends a deal's passes does not grow the log without end.
TEST(TrickLog, ADealTakesABoundedNumberOfNotices) {
  TrickLog log = Played({});
  constexpr std::uint8_t kRound[] = {kAlice, kBob, kCarol, kDave};
  for (int i = 0; i < 1000; ++i) log.OnPlayNotice(Notice(kRound[i % 4], kRound[(i + 1) % 4], {}));
  std::size_t turns = 0;
  for (const LoggedTrick& t : log.Deals().back().Tricks) turns += t.Plays.size();
  EXPECT_LT(turns, tricklog::kMaxNotices);
  EXPECT_GT(log.Deals().back().SetAside, 600);
}

TEST(TrickLog, KeepsTheLatestSixDealsNumberedAsTheScoreBoard) {
  TrickLog log;
  for (int d = 0; d < 8; ++d) {
    log.OnDeal(FirstDeal());
    log.OnPlayNotice(Opening());
    log.OnPlayNotice(Tricks()[0]);
    Settle(log);
  }
  ASSERT_EQ(log.Deals().size(), tricklog::kKeptDeals);
  EXPECT_EQ(log.Deals().front().SettledNumber, 3);
  EXPECT_EQ(log.Deals().back().SettledNumber, 8);
  EXPECT_EQ(log.Deals().back().Tricks[0].Plays[0].Cards, Tricks()[0].Cards);
  log.Clear();
  EXPECT_TRUE(log.Deals().empty());
  log.OnDeal(FirstDeal());
  Settle(log);
  EXPECT_EQ(log.Deals().back().SettledNumber, 1);
}

TEST(TrickLog, RedAcesFromTheRoundAndTheSheets) {
  TrickLog both;
  both.OnDeal(FirstDeal());
  both.OnDeclarePrompt({kCarol, declaration::kBothRedAces, redace::kBoth});
  both.OnDeclarePrompt({kBob, declaration::kVoidHeavenDeclare, 0});
  EXPECT_EQ(both.Deals().back().HeartsAceSeat, kCarol);
  EXPECT_EQ(both.Deals().back().DiamondsAceSeat, kCarol);
  EXPECT_TRUE(both.Deals().back().HeavenDeclareVoid);

  TrickLog silent;  // nobody revealed an ace: the sheets tell
  silent.OnDeal(FirstDeal());
  silent.OnDeclaration({kBob, declaration::kSilent, 0});
  EXPECT_EQ(silent.Deals().back().HeartsAceSeat, 0);
  Settle(silent);
  EXPECT_EQ(silent.Deals().back().HeartsAceSeat, kDave);
  EXPECT_EQ(silent.Deals().back().DiamondsAceSeat, kBob);
  EXPECT_EQ(silent.Deals().back().Places[BitIndex(kCarol)], 3);
}

}  // namespace
}  // namespace tarvel::testing
