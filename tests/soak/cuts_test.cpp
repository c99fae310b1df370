// The pure parts of a run with cuts: what a relay's link tells of its player and of the deal,
// the tally of a deal's packets, the verdict on a cut seat, the account of the cuts, and the
// seeded plan of moments.

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "bots/cutledger.h"
#include "bots/cutplan.h"
#include "bots/dealtally.h"
#include "bots/linktracker.h"
#include "wire/dealmessages.h"
#include "wire/login.h"

namespace tarvel::bots {
namespace {

QByteArray Bytes(const Packet& p) { return p.ToByteArray(); }

QByteArray LoginOf(const QString& name) {
  return Bytes(*BuildLogin({name, QStringLiteral("credential")}));
}

// Round kFirstRound is what marks the start of a deal for LinkTracker; SecondDeal, round 2, does
// not.
QByteArray FirstDeal() {
  msg::Deal d;
  d.Round = deal::kFirstRound;
  d.Cards = {MakeCardWord(suit::kHearts, rank::kAce, 1), MakeCardWord(suit::kClubs, 9, 2),
             MakeCardWord(suit::kSpades, 7, 3)};
  return Bytes(BuildDeal(d));
}

QByteArray SecondDeal() {
  msg::Deal d;
  d.Round = 2;
  return Bytes(BuildDeal(d));
}

QByteArray SettlementOf(std::uint8_t seat) {
  msg::Settlement s;
  s.SeatBit = seat;
  return Bytes(BuildSettlement(s));
}

// ToServer receives the client-to-server stream in arbitrary pieces and reassembles packets before
// reading them. Only the first complete login or reconnect names the player: a later login keeps
// the first name, and a packet cut short leaves the name empty.
TEST(LinkTracker, TheFirstPacketNamesThePlayerInPiecesOrWhole) {
  const QByteArray login = LoginOf(QStringLiteral("bot3"));
  const QByteArray reconnect =
      Bytes(AsReconnect(Packet::FromBytes(LoginOf(QStringLiteral("bot7"))), {1, 2}));
  struct Case {
    const char* what;
    std::vector<QByteArray> pieces;
    QString player;
  };
  const Case cases[] = {
      {"login whole", {login}, QStringLiteral("bot3")},
      {"login in pieces",
       {login.left(5), login.mid(5, 100), login.mid(105)},
       QStringLiteral("bot3")},
      {"reconnect", {reconnect}, QStringLiteral("bot7")},
      {"a later login does not rename",
       {login, LoginOf(QStringLiteral("bot9"))},
       QStringLiteral("bot3")},
      {"half a packet", {login.left(100)}, QString()},
  };
  for (const Case& c : cases) {
    LinkTracker tracker;
    for (const QByteArray& piece : c.pieces) tracker.ToServer(piece);
    EXPECT_EQ(tracker.Player(), c.player) << c.what;
  }
}

// DealEnding turns true on a play notice carrying kDealOver or on a complete settlement, and false
// again only when a first-round deal message arrives. Traced: a settlement followed by SecondDeal
// stays true because round 2 begins nothing; last, settlement, FirstDeal ends false.
TEST(LinkTracker, TheLastPlayOrASettlementMarksTheDealEndingUntilTheNextDealBegins) {
  msg::PlayNotice play;
  play.ActorSeatBit = 1;
  play.NextSeatBit = 2;
  play.Cards = {MakeCardWord(suit::kSpades, 9, 4)};
  const QByteArray goesOn = Bytes(BuildPlayNotice(play));
  play.TrickCode = trick::kDealOver;
  const QByteArray last = Bytes(BuildPlayNotice(play));
  const QByteArray settlement = SettlementOf(2);
  struct Case {
    const char* what;
    std::vector<QByteArray> pieces;
    bool ending;
  };
  const Case cases[] = {
      {"dealt and playing", {FirstDeal() + SecondDeal(), goesOn}, false},
      {"the last play", {FirstDeal(), goesOn + last}, true},
      {"half a settlement", {FirstDeal(), settlement.left(200)}, false},
      {"a settlement in pieces", {FirstDeal(), settlement.left(200), settlement.mid(200)}, true},
      {"only a deal's first message begins one", {settlement, SecondDeal()}, true},
      {"the next deal", {last, settlement, FirstDeal()}, false},
  };
  for (const Case& c : cases) {
    LinkTracker tracker;
    for (const QByteArray& piece : c.pieces) tracker.ToClient(piece);
    EXPECT_EQ(tracker.DealEnding(), c.ending) << c.what;
  }
}

// One deal as a seat receives it: seats 1 and 4 hold ten cards; seat 1 plays three, seat 2 one.
std::vector<Packet> WholeDeal() {
  msg::Deal first;
  first.Round = deal::kFirstRound;
  first.TenthSeatA = 1;
  first.TenthSeatB = 4;
  first.Cards = {MakeCardWord(suit::kHearts, rank::kAce, 30), MakeCardWord(suit::kClubs, 9, 31),
                 MakeCardWord(suit::kSpades, 7, 32)};
  msg::Deal second;
  second.Round = 2;
  std::vector<Packet> packets{BuildDeal(first), BuildDeal(second)};
  // Each call appends one play notice to packets, which the lambda holds by reference.
  auto notice = [&](std::uint8_t actor, std::uint8_t next, std::uint8_t code,
                    std::vector<CardWord> cards) {
    msg::PlayNotice n;
    n.ActorSeatBit = actor;
    n.NextSeatBit = next;
    n.TrickCode = code;
    n.Cards = std::move(cards);
    packets.push_back(BuildPlayNotice(n));
  };
  // The packet indices follow from here: 0 and 1 are the deal messages, 2 a lead, 3 seat 1's two
  // cards, 4 seat 2's empty pass, 5 and 6 more empty notices, 7 seat 1's single card, 8 seat 2's
  // last card with kDealOver, and then the four settlements.
  notice(1, 1, trick::kLastPlayerLeads, {});
  notice(1, 2, trick::kGoesOn,
         {MakeCardWord(suit::kClubs, 8, 0), MakeCardWord(suit::kSpades, 8, 1)});
  notice(2, 4, trick::kGoesOn, {});
  notice(4, 8, trick::kGoesOn, {});
  notice(8, 1, trick::kLastPlayerLeads, {});
  notice(1, 2, trick::kGoesOn, {MakeCardWord(suit::kClubs, 10, 2)});
  notice(2, 4, trick::kDealOver, {MakeCardWord(suit::kClubs, 12, 3)});
  // The kept counts match the plays. Seat 1 held ten and played three, keeping 7. Seat 2 played
  // one and keeps 8. Seats 4 and 8 played none and keep 10 and 9.
  for (const auto& [seat, kept] :
       std::vector<std::pair<std::uint8_t, std::uint8_t>>{{1, 7}, {2, 8}, {4, 10}, {8, 9}}) {
    msg::Settlement settled;
    settled.SeatBit = seat;
    settled.CardCount = kept;
    packets.push_back(BuildSettlement(settled));
  }
  return packets;
}

// Each case drops or repeats one packet of WholeDeal and expects faults unless the sums still add
// up.
TEST(DealTally, ASettledDealAddsUpUnlessAPacketWasLostOrTwice) {
  const std::vector<Packet> whole = WholeDeal();
  constexpr std::size_t kSecondDeal = 1;
  constexpr std::size_t kPass = 4;
  constexpr std::size_t kPlay = 7;
  struct Case {
    const char* what;
    std::optional<std::size_t> lost;
    std::optional<std::size_t> twice;
    bool adds;
  };
  const Case cases[] = {
      {"whole", {}, {}, true},
      {"the second deal message lost", kSecondDeal, {}, false},
      {"the second deal message twice", {}, kSecondDeal, false},
      {"a play lost", kPlay, {}, false},
      {"a play twice", {}, kPlay, false},
      // A lost pass leaves the sums whole: only the client's table can tell.
      {"a pass lost", kPass, {}, true},
  };
  for (const Case& c : cases) {
    DealTally tally;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (c.lost == i) continue;
      tally.Take(whole[i]);
      if (c.twice == i) tally.Take(whole[i]);
      // By index 7 two leads, at 2 and 6, have opened tricks, so Trick() is 2. A case that drops
      // index 7 skips this check through the continue above.
      if (i == kPlay) {
        EXPECT_EQ(tally.Trick(), 2) << c.what;
      }
    }
    // TakeFaults hands the faults over and clears them, so the call right after it finds none.
    EXPECT_EQ(tally.TakeFaults().isEmpty(), c.adds) << c.what;
    EXPECT_TRUE(tally.TakeFaults().isEmpty()) << "told once";
  }
}

// A bot in a deal as its link is cut.
BotSnapshot AtCut() {
  // Two connects, one accepted reconnect, and five deals finished by both the bot and its table,
  // so that Back has values to advance.
  BotSnapshot s;
  s.connects = 2;
  s.reconnectsAccepted = 1;
  s.dealsFinished = 5;
  s.tableDealsFinished = 5;
  s.ownSeat = 4;
  s.table = QStringLiteral("bot1,bot2,bot3,bot4");
  return s;
}

// Back on a new link, accepted, the deal finished at the same seat.
BotSnapshot Back() {
  // One more connect, one more accepted reconnect and one more finished deal than at the cut; the
  // table's count is left as it was.
  BotSnapshot s = AtCut();
  ++s.connects;
  ++s.reconnectsAccepted;
  ++s.dealsFinished;
  return s;
}

// JudgeCut compares the snapshot at the cut with one taken now. Each case starts from Back and
// changes one thing. A deal not yet finished, or a seat still reconnecting, keeps the cut Open. A
// new seat or table, a refusal, a lobby restore, an end, a fault, or a missing accepted reconnect
// or connect makes it NotRestored.
TEST(JudgeCut, RestoredOnlyOnceBackAtTheSameSeatWithTheDealFinished) {
  const CutBounds bounds{60000, 60000};
  struct Case {
    const char* what;
    std::function<void(BotSnapshot&)> change;
    std::optional<std::int64_t> sinceTableSettledMs;
    CutOutcome outcome;
  };
  const Case cases[] = {
      {"back", [](BotSnapshot&) {}, {}, CutOutcome::Restored},
      {"back, deal still on", [](BotSnapshot& s) { --s.dealsFinished; }, {}, CutOutcome::Open},
      {"reconnecting",
       [](BotSnapshot& s) {
         s = AtCut();
         s.reconnecting = true;
       },
       {},
       CutOutcome::Open},
      {"another seat", [](BotSnapshot& s) { s.ownSeat = 8; }, {}, CutOutcome::NotRestored},
      {"another table",
       [](BotSnapshot& s) { s.table = QStringLiteral("bot1,bot2,bot3,bot5"); },
       {},
       CutOutcome::NotRestored},
      {"refused",
       [](BotSnapshot& s) {
         s = AtCut();
         ++s.reconnectsRefused;
       },
       {},
       CutOutcome::NotRestored},
      {"given back to the lobby",
       [](BotSnapshot& s) {
         s = AtCut();
         ++s.lobbyRestores;
       },
       {},
       CutOutcome::NotRestored},
      {"ended", [](BotSnapshot& s) { s.ended = true; }, {}, CutOutcome::NotRestored},
      {"faulty", [](BotSnapshot& s) { s.faulty = true; }, {}, CutOutcome::NotRestored},
      {"deal over without coming back",
       [](BotSnapshot& s) { --s.reconnectsAccepted; },
       {},
       CutOutcome::NotRestored},
      {"deal over on the old link",
       [](BotSnapshot& s) { --s.connects; },
       {},
       CutOutcome::NotRestored},
      {"silent",
       [](BotSnapshot& s) {
         // A quietMs one past the 60000 bound fails the seat even though nothing else has changed
         // since the cut.
         s = AtCut();
         s.quietMs = 60001;
       },
       {},
       CutOutcome::NotRestored},
      // The deal's own end bounds the way back, however long the deal lasted.
      {"table settled, seat back within the grace", [](BotSnapshot& s) { --s.dealsFinished; },
       60000, CutOutcome::Open},
      {"table settled long ago, seat not", [](BotSnapshot& s) { --s.dealsFinished; }, 60001,
       CutOutcome::NotRestored},
  };
  for (const Case& c : cases) {
    BotSnapshot now = Back();
    c.change(now);
    const CutVerdict v = JudgeCut(AtCut(), now, c.sinceTableSettledMs, bounds);
    EXPECT_EQ(v.outcome, c.outcome) << c.what;
    // A reason is given exactly when the seat was not restored.
    EXPECT_EQ(v.what.isEmpty(), v.outcome != CutOutcome::NotRestored) << c.what;
  }
}

TEST(CutLedger, EachCutIsJudgedOnceAndEveryOneMustBeClosedToBeDone) {
  // The 3 is the number of cuts to make: with two made, Done stays false, and it turns true only
  // once the third is both made and closed.
  CutLedger ledger(3, CutBounds{});
  ledger.Cut(QStringLiteral("bot1"), AtCut(), QStringLiteral("deal 2, trick 3"));
  ledger.Cut(QStringLiteral("bot2"), AtCut(), QStringLiteral("deal 2, declaring"));
  EXPECT_TRUE(ledger.Open(QStringLiteral("bot1")));
  // The third argument is the time in ms. Judge returns true when it closes a cut as not restored,
  // as with bot2 below, and false while the cut is still open or when the seat is restored.
  EXPECT_FALSE(ledger.Judge(QStringLiteral("bot1"), AtCut(), 3000)) << "still away";
  EXPECT_FALSE(ledger.Judge(QStringLiteral("bot1"), Back(), 9000));
  EXPECT_FALSE(ledger.Open(QStringLiteral("bot1")));
  EXPECT_FALSE(ledger.Judge(QStringLiteral("bot1"), Back(), 9500)) << "counted once";
  BotSnapshot refused = AtCut();
  ++refused.reconnectsRefused;
  EXPECT_TRUE(ledger.Judge(QStringLiteral("bot2"), refused, 9000));
  EXPECT_EQ(ledger.Made(), 2);
  EXPECT_EQ(ledger.Restored(), 1);
  ASSERT_EQ(ledger.NotRestored().size(), 1);
  EXPECT_EQ(ledger.NotRestored()[0],
            QStringLiteral("bot2, cut at deal 2, declaring: the server refused the reconnection"));
  EXPECT_FALSE(ledger.Done()) << "one cut to make";

  // A bot whose earlier cut is closed can be cut again, which opens a new entry.
  ledger.Cut(QStringLiteral("bot1"), AtCut(), QStringLiteral("deal 3, trick 1"));
  EXPECT_FALSE(ledger.Done()) << "the last cut is open";
  // Abandon closes the open cut as not restored with the given reason, and that is what lets Done
  // turn true.
  ledger.Abandon(QStringLiteral("bot1"), QStringLiteral("the run ended"));
  EXPECT_TRUE(ledger.Done());
  EXPECT_EQ(ledger.Restored(), 1);
  EXPECT_EQ(ledger.NotRestored().size(), 2);
}

// The grace runs from the first Judge that sees tableDealsFinished past its value at the cut, not
// from the cut itself. Traced: the settled table is first seen at 11 minutes, so with a 60000 ms
// grace 12 minutes is still open and one ms later is not.
TEST(CutLedger, ACutSeatHasTheGraceFromWhenItsTableIsFirstSeenToHaveSettledTheDeal) {
  const CutBounds bounds{60000, 60000};
  CutLedger ledger(1, bounds);
  ledger.Cut(QStringLiteral("bot1"), AtCut(), QStringLiteral("deal 6, trick 2"));
  BotSnapshot away = AtCut();
  away.reconnecting = true;
  // However long the deal lasts, the seat may still come back.
  EXPECT_FALSE(ledger.Judge(QStringLiteral("bot1"), away, 10 * 60 * 1000));
  ++away.tableDealsFinished;  // another seat has settled the deal
  EXPECT_FALSE(ledger.Judge(QStringLiteral("bot1"), away, 11 * 60 * 1000));
  EXPECT_FALSE(ledger.Judge(QStringLiteral("bot1"), away, 12 * 60 * 1000));
  EXPECT_TRUE(ledger.Judge(QStringLiteral("bot1"), away, 12 * 60 * 1000 + 1));
  ASSERT_EQ(ledger.NotRestored().size(), 1);
}

// Two plans built with the same seed draw the same numbers as long as every call is mirrored. Gaps
// lie between half and one and a half times the mean, 4000 to 12000 ms here. Only Freeze steps
// carry a length, within kMinFreezeMs to kMaxFreezeMs.
TEST(CutPlan, TheSeedGivesTheMomentsAndBothCutsAndShortFreezes) {
  constexpr std::int64_t kMeanMs = 8000;
  CutPlan plan(7, kMeanMs);
  CutPlan again(7, kMeanMs);
  std::set<CutAction> seen;
  for (int i = 0; i < 60; ++i) {
    const std::int64_t gap = plan.NextGapMs();
    EXPECT_EQ(gap, again.NextGapMs());
    EXPECT_GE(gap, kMeanMs / 2);
    EXPECT_LE(gap, kMeanMs * 3 / 2);
    const CutStep step = plan.NextStep();
    const CutStep same = again.NextStep();
    EXPECT_EQ(step.action, same.action);
    EXPECT_EQ(step.freezeMs, same.freezeMs);
    if (step.action == CutAction::Freeze) {
      EXPECT_GE(step.freezeMs, kMinFreezeMs);
      EXPECT_LE(step.freezeMs, kMaxFreezeMs);
    } else {
      EXPECT_EQ(step.freezeMs, 0);
    }
    seen.insert(step.action);
    EXPECT_LT(plan.Choose(3), 3u);
    // Mirrors plan.Choose so both plans stay at the same point in their sequences.
    again.Choose(3);
  }
  // Sixty draws from seed 7 must produce all three actions.
  EXPECT_EQ(seen.size(), 3u) << "closes, resets and freezes";
}

}  // namespace
}  // namespace tarvel::bots
