/*
 * Drives settlement and departure handling through the client's packet handler, on a table where
 * the own seat is seat bit 2 and every seat starts with 5000 gold. A deal settles only on the
 * fourth distinct seat's message: the first three are merely counted while the sheet lists are
 * cleared and the turn clock stops, and the fourth writes all sheets, rankings, gold, levels, the
 * record file, the revealed hands and the continue countdown. A later message for the same seat
 * replaces the earlier one, a new deal drops an incomplete settlement, and an unreadable message
 * changes nothing. DepartureTest feeds continue-or-leave notices, which clear departing or broke
 * seats and then pause before an exit window, end the program, or return the table to the lobby.
 */
#include "client/play/settlement.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <limits>

#include "client/play/scoreboard.h"
#include "support/harness.h"
#include "support/rawbytes.h"
#include "wire/seatmessages.h"
#include "wire/seats.h"

namespace tarvel::testing {
namespace {

// The own seat is seat bit 2: bob (4) sits left, carol (8) on top, dave (1) right.
constexpr std::uint8_t kOwnSeat = 2;
// Indexed by screen position: 0 is the own seat (bit 2), 1 left (4), 2 top (8) and 3 right (1).
constexpr std::uint8_t kSeatOf[4] = {2, 4, 8, 1};

// The place is position + 1, so the sheets show places 1 to 4 in screen order; the room figure is
// 100, the multiplier 2 and the level 3.
msg::Settlement Result(int position, std::uint8_t result, std::uint64_t amount,
                       std::uint64_t final) {
  msg::Settlement s;
  s.SeatBit = kSeatOf[position];
  s.RoomFigure = 100;
  s.Place = static_cast<std::uint8_t>(position + 1);
  s.Multiplier = 2;
  s.Result = result;
  s.Gross = amount;
  s.Final = final;
  s.Level = 3;
  return s;
}

// By default a win grosses 1000 and keeps 970 after tax, and a loss has its final figure equal to
// the amount lost.
msg::Settlement Won(int position, std::uint64_t gross = 1000, std::uint64_t final = 970) {
  return Result(position, settlement::kWon, gross, final);
}
msg::Settlement Lost(int position, std::uint64_t amount = 1000) {
  return Result(position, settlement::kLost, amount, amount);
}

class SettlementTest : public ::testing::Test {
 protected:
  // The temporary program folder holds the record file. SeatTable seats all four with 5000 gold,
  // which is why bob's gold is 3000 after two losses of 1000.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    h.host.programFolder = dir.path();
    h.StartDirect();
    h.SeatTable(kOwnSeat, 5000);
  }
  void Send(const msg::Settlement& s) { h.client.HandlePacket(BuildSettlement(s)); }
  // A deal won by the own seat and the top seat.
  void SettleDeal(std::uint32_t room = 100) {
    msg::Settlement first = Won(0);
    first.Declare = true;
    first.HeartsAce = true;
    msg::Settlement last = Won(2);
    last.RoomFigure = room;
    last.Follow = true;
    last.DiamondsAce = true;
    for (const msg::Settlement& s : {first, Lost(1), Lost(3), last}) Send(s);
  }
  // State 0 to 3 are the four positions' sheets and State 4 to 7 their one-line results.
  Control& State(int i) { return h.Window(score::kForm)(score::State, i); }
  Control& Hero(const hero::Id& id, int i = 0) { return h.Window(hero::kForm)(id, i); }
  const PlayerInfoRecord& Info(int p) const { return h.client.table.PlayerInfo[p]; }
  QString RecordPath() const { return QDir(dir.path()).filePath(record::kFileName); }

  QTemporaryDir dir;
  Harness h;
};

// Three messages only count, clear the lists and stop the turn clock; gold stays at 5000, no
// ranking row is added and the continue countdown stays off.
TEST_F(SettlementTest, ThreeMessagesOnlyClearTheListsAndStopTheTurnClock) {
  State(0).lines = {QStringLiteral("old sheet")};
  State(5).lines = {QStringLiteral("old result")};
  h.client.tableTimer.SwitchOn(duty::kTurnCountdown);
  h.Main(mainform::Time_Img).visible = true;
  h.Main(mainform::Number).visible = true;
  Send(Won(0));
  Send(Lost(1));
  Send(Lost(3));
  EXPECT_EQ(h.client.settlement.SettlementCount(), 3);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(State(i).lines.isEmpty()) << i;
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kTurnCountdown]);
  EXPECT_FALSE(h.Main(mainform::Time_Img).visible);
  EXPECT_FALSE(h.Main(mainform::Number).visible);
  EXPECT_TRUE(Hero(hero::Num).lines.isEmpty());
  EXPECT_EQ(Info(0).Gold, 5000);
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kContinueCountdown]);
}

TEST_F(SettlementTest, TheFourthWritesEverySheetWithTheRoomOfTheLastMessage) {
  // 0x80000001 must be printed unsigned, as 2147483649.
  SettleDeal(0x80000001u);
  // The count goes back to 0 once the fourth message settles the deal.
  EXPECT_EQ(h.client.settlement.SettlementCount(), 0);
  const QString room = QStringLiteral("房间条数：2147483649金币");
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    // 18 lines are the room line followed by the 17 lines of MakeScoreSheet.
    ASSERT_EQ(State(p).lines.size(), 18);
    EXPECT_EQ(State(p).lines[0], room);
    EXPECT_EQ(State(p).lines[1], QStringLiteral("第 %1名").arg(p + 1));
    EXPECT_EQ(State(p + 4).lines.size(), 1);
  }
  // The room line shifts every sheet line down by one: the hearts-ace line moves from 2 to 3 and
  // the declare line from 6 to 7.
  EXPECT_EQ(State(0).lines[3], QStringLiteral("红枪"));
  EXPECT_EQ(State(0).lines[7], QStringLiteral("宣 ×2"));
  EXPECT_EQ(State(2).lines[8], QStringLiteral("跟 ×1"));
  EXPECT_EQ(State(0).lines.last(), QStringLiteral("总分：970金币"));
  EXPECT_EQ(State(4).lines, QStringList{QStringLiteral("最终分：970金币")});
  // State 5 is the left seat's result, a loss of 1000.
  EXPECT_EQ(State(5).lines, QStringList{QStringLiteral("总分：- 1000金币")});
}

TEST_F(SettlementTest, GoldWinsLossesLevelsAndRunningTotalsFollowTheDeals) {
  // Two settled deals: the own seat gains 970 twice, so its total is 1940 and its gold 5000 + 1940
  // = 6940, shown in Cash 0. The left seat loses 2000 and keeps 3000 gold.
  SettleDeal();
  SettleDeal();
  EXPECT_EQ(Hero(hero::Num).lines,
            (QStringList{QStringLiteral("1           "), QStringLiteral("2           ")}));
  EXPECT_EQ(Hero(hero::Grade, 0).lines, (QStringList{"970", "970"}));
  EXPECT_EQ(Hero(hero::Grade, 1).lines, (QStringList{"-1000", "-1000"}));
  EXPECT_EQ(Hero(hero::sunScore, 0).caption, "1940");
  EXPECT_EQ(Hero(hero::sunScore, 3).caption, "-2000");
  EXPECT_EQ(h.client.scoreBoard.RunningTotals[1], -2000);
  EXPECT_EQ(Info(0).Gold, 5000 + 2 * 970);
  EXPECT_EQ(Info(0).Wins, 2);
  EXPECT_EQ(Info(1).Gold, 3000);
  EXPECT_EQ(Info(1).Losses, 2);
  EXPECT_EQ(h.Main(mainform::Cash, 0).caption, QStringLiteral("6940金币"));
  // Level 3 from the messages is captioned as a level name for each position, here checked at
  // position 3.
  EXPECT_EQ(h.Main(mainform::Level, 3).caption, QStringLiteral("第三级"));
  EXPECT_EQ(h.client.chrome.DealsPlayed, 2);
}

TEST_F(SettlementTest, TheTableWaitsForTheNextDealWithTheCountdownRunning) {
  // The table is put in the middle of a hand, with the continue button used up, so the test can
  // show that settlement undoes each of these.
  phase::DealStarted(h.client.table);
  phase::TablePrepared(h.client.table);
  h.client.table.ButtonInactive.SpendContinue();
  SettleDeal();
  const Table& table = h.client.table;
  EXPECT_FALSE(table.HandInProgress);
  EXPECT_FALSE(table.TablePrepared);
  EXPECT_FALSE(table.ButtonInactive[kContinueButton]);
  EXPECT_EQ(h.Main(mainform::Sysmsg, 0).lines,
            QStringList{QStringLiteral("请点击【继续】按钮继续游戏！")});
  EXPECT_EQ(h.Main(mainform::Sysmsg, 1).lines, QStringList{QStringLiteral("游戏将在15秒内开始")});
  EXPECT_TRUE(h.client.tableTimer.DutyOn[duty::kContinueCountdown]);
  // The countdown starts at 15 seconds; its number is drawn above the timer image and shown in
  // green.
  EXPECT_EQ(table.CountdownSeconds, 15);
  const Control& number = h.Main(mainform::Number);
  EXPECT_TRUE(number.visible);
  EXPECT_EQ(number.caption, "15");
  EXPECT_EQ(number.color, 0x00FF00u);
  EXPECT_TRUE(h.Main(mainform::Time_Img).visible);
  EXPECT_GT(number.z, h.Main(mainform::Time_Img).z);
  const Form& board = h.Window(score::kForm);
  EXPECT_TRUE(board.loaded && board.visible);
  EXPECT_EQ(board.left, h.Main().left + (h.Main().width - board.width) / 2);
  ASSERT_FALSE(h.PlayedSounds().empty());
  EXPECT_EQ(h.PlayedSounds().back(), "pk/sys150.wav");
  // The record file keeps each deal under a section named by its deal number; count( 0 ) is 18,
  // the length of sheet 0, and list 4's first line is the own result line.
  IniFile file(RecordPath());
  EXPECT_EQ(file.GetIniKey("juNum:1", "count( 0 )"), "18");
  EXPECT_EQ(file.GetIniKey("juNum:1", "count( 4 )( 0 )"), QStringLiteral("最终分：970金币"));
}

TEST_F(SettlementTest, HiddenAndWatchingTablesSettleQuietly) {
  // In hidden mode while watching, the board is loaded but not shown and no countdown runs, yet
  // the record is still written and the settlement sound still plays.
  hidemode::Entered(h.client.table);
  h.client.table.WatchMode = true;
  SettleDeal();
  const Form& board = h.Window(score::kForm);
  EXPECT_TRUE(board.loaded);
  EXPECT_FALSE(board.visible);
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kContinueCountdown]);
  EXPECT_FALSE(h.Main(mainform::Number).visible);
  EXPECT_TRUE(QFile::exists(RecordPath()));
  ASSERT_FALSE(h.PlayedSounds().empty());
  EXPECT_EQ(h.PlayedSounds().back(), "pk/sys150.wav");
}

TEST_F(SettlementTest, SystemSoundsOffSettleInSilence) {
  h.client.sound.SystemSoundOn = false;
  // The sound count is taken before the deal, so only sounds played by the settlement would change
  // it.
  const std::size_t before = h.sound.played.size();
  SettleDeal();
  EXPECT_EQ(h.sound.played.size(), before);
  // Silence does not stop the rest of the settlement: the rankings still gain a row.
  EXPECT_EQ(h.Window(hero::kForm)(hero::Num).lines.size(), 1);
}

// The left seat's second message (70) replaces its first (50), so three seats count as 3 and the
// settled ranking shows −70 in a single row.
TEST_F(SettlementTest, ASecondMessageForASeatReplacesItsFirst) {
  Send(Lost(1, 50));
  Send(Won(0));
  Send(Lost(1, 70));
  Send(Lost(3));
  EXPECT_EQ(h.client.settlement.SettlementCount(), 3);
  Send(Won(2));
  EXPECT_EQ(Hero(hero::Grade, 1).lines, QStringList{"-70"});
  EXPECT_EQ(Hero(hero::Num).lines.size(), 1);
}

TEST_F(SettlementTest, ANewDealDropsASettlementThatNeverCompleted) {
  Send(Won(0));
  Send(Lost(1));
  Send(Lost(3));
  // A new deal's first packet after three of four messages resets the count to 0, so the lone
  // fourth message that follows settles nothing.
  h.client.HandlePacket(
      DealFirstPacket(kOwnSeat, 2, 4,
                      {MakeCardWord(suit::kClubs, 9, 1), MakeCardWord(suit::kClubs, 10, 2),
                       MakeCardWord(suit::kClubs, 11, 3)}));
  EXPECT_EQ(h.client.settlement.SettlementCount(), 0);
  Send(Won(2));
  EXPECT_TRUE(Hero(hero::Num).lines.isEmpty());
}

TEST_F(SettlementTest, RevealsRedAcesAndTheCardsOthersStillHold) {
  // The deal gave every other seat's slots their elements.
  h.client.HandlePacket(
      DealFirstPacket(kOwnSeat, 2, 4,
                      {MakeCardWord(suit::kClubs, 9, 1), MakeCardWord(suit::kClubs, 10, 2),
                       MakeCardWord(suit::kClubs, 11, 3)}));
  // The own hand's first card is kept so the test can show that the own seat's settlement cards do
  // not replace it.
  const CardWord ownCard = h.client.table.Players[0].Hand[0].Card;
  msg::Settlement left = Lost(1);
  left.HeartsAce = left.DiamondsAce = true;
  left.CardCount = 12;  // only ten travel, and a hand has ten slots
  // Ranks run 7, 8, …, 14, 7, 8 (7 + j % 8), so only one card has rank 14; finding it in Hand[0]
  // shows the revealed cards are not kept in the order they arrived.
  for (int j = 0; j < 10; ++j)
    left.Cards.push_back(MakeCardWord(suit::kSpades, static_cast<std::uint8_t>(7 + j % 8), j));
  msg::Settlement own = Won(0);
  own.CardCount = 2;
  own.Cards = {MakeCardWord(suit::kHearts, 7, 40), MakeCardWord(suit::kHearts, 8, 41)};
  for (const msg::Settlement& s : {own, left, Lost(3), Won(2)}) Send(s);

  // The hand is capped at its ten slots, although the message claims 12 cards.
  EXPECT_EQ(h.client.table.Players[1].CardCount, 10);
  EXPECT_EQ(CardRank(h.client.table.Players[1].Hand[0].Card), 14);
  for (int e = 0; e < 10; ++e) EXPECT_TRUE(h.Main(mainform::cardImage1, e).visible) << e;
  EXPECT_EQ(h.client.table.Players[0].Hand[0].Card, ownCard);
  // Both red aces are shown for the left seat as disabled images, 10 apart at the same top, and no
  // shanImage is visible.
  const Control& diamonds = h.Main(mainform::imgLiangCard1, 0);
  const Control& hearts = h.Main(mainform::imgLiangCard1, 1);
  EXPECT_TRUE(diamonds.visible && hearts.visible);
  EXPECT_FALSE(diamonds.enabled);
  EXPECT_EQ(diamonds.picture, 14);
  EXPECT_EQ(hearts.picture, 46);
  EXPECT_EQ(diamonds.left, 20);
  EXPECT_EQ(hearts.left, 30);
  EXPECT_EQ(diamonds.top, 90);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(h.Main(mainform::shanImage, i).visible);
}

// A held card whose word cannot be read is left out of the revealed hand; the deal still settles.
TEST_F(SettlementTest, AHeldCardThatCannotBeReadIsNotShownAndTheDealSettles) {
  // A deal is started so that the revealed hand replaces the seat's dealt cards, and the continue
  // button is used up so its re-enabling can be seen.
  h.client.HandlePacket(
      DealFirstPacket(kOwnSeat, 2, 4,
                      {MakeCardWord(suit::kClubs, 9, 1), MakeCardWord(suit::kClubs, 10, 2),
                       MakeCardWord(suit::kClubs, 11, 3)}));
  Table& table = h.client.table;
  table.ButtonInactive.SpendContinue();
  msg::Settlement left = Lost(1);
  left.CardCount = 3;
  left.Cards = {MakeCardWord(suit::kSpades, 13, 50), MakeCardWord(suit::kSpades, 12, 51),
                MakeCardWord(suit::kHearts, 11, 52)};
  Packet bad = BuildSettlement(left);
  RawBytes(bad)[20 + 4 * 1 + 3] = 0x80;  // the queen's card number
  Send(Won(0));
  h.client.HandlePacket(bad);
  Send(Lost(3));
  Send(Won(2));

  // The damaged card does not stop the deal: the sheets, the ranking and the countdown all appear.
  EXPECT_EQ(h.client.settlement.SettlementCount(), 0);
  EXPECT_EQ(State(1).lines.size(), 18);
  EXPECT_EQ(Hero(hero::Grade, 1).lines, QStringList{"-1000"});
  EXPECT_FALSE(table.ButtonInactive[kContinueButton]);
  EXPECT_TRUE(h.client.tableTimer.DutyOn[duty::kContinueCountdown]);
  const PlayerRecord& shown = table.Players[1];
  // Only the two readable cards are shown, in message order, ranks 13 then 11, and exactly two
  // card images are visible.
  ASSERT_EQ(shown.CardCount, 2);
  EXPECT_EQ(CardRank(shown.Hand[0].Card), 13);
  EXPECT_EQ(CardRank(shown.Hand[1].Card), 11);
  int visible = 0;
  for (int e = 0; e < 10; ++e) visible += h.Main(mainform::cardImage1, e).visible ? 1 : 0;
  EXPECT_EQ(visible, 2);
}

TEST_F(SettlementTest, OddFiguresNeverBreakTheRecords) {
  // The caption is preset so the test can show that level 41, out of range, leaves it untouched.
  h.Main(mainform::Level, 1).caption = QStringLiteral("一级");
  // ruin loses the largest 64-bit amount at level 41 with currency 0; fortune wins that amount at
  // level 0; the own seat's win count is already at the int32 maximum.
  msg::Settlement ruin = Lost(1, std::numeric_limits<std::uint64_t>::max());
  ruin.Level = 41;
  ruin.Currency = 0;
  msg::Settlement fortune =
      Won(0, std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<std::uint64_t>::max());
  fortune.Level = 0;
  h.client.table.PlayerInfo[0].Wins = std::numeric_limits<std::int32_t>::max();
  for (const msg::Settlement& s : {ruin, fortune, Lost(3), Won(2)}) Send(s);
  // The gold stops at 0 instead of going below it, and currency 0 changes the unit shown in the
  // cash caption.
  EXPECT_EQ(Info(1).Gold, 0);
  EXPECT_EQ(h.Main(mainform::Cash, 1).caption, QStringLiteral("0金条"));
  EXPECT_EQ(h.Main(mainform::Level, 1).caption, QStringLiteral("一级"));
  // The win count stays at the int32 maximum instead of going past it.
  EXPECT_EQ(Info(0).Wins, std::numeric_limits<std::int32_t>::max());
  // The totals are doubles: 2^64 − 1 rounds to 2^64, which prints as 18446744073709551616.
  EXPECT_EQ(Hero(hero::sunScore, 0).caption, "18446744073709551616");
  EXPECT_EQ(Hero(hero::sunScore, 1).caption, "-18446744073709551616");
}

TEST_F(SettlementTest, AnUnreadableMessageChangesNothing) {
  State(0).lines = {QStringLiteral("kept")};
  h.client.tableTimer.SwitchOn(duty::kTurnCountdown);
  Packet noSeat = BuildSettlement(Won(0));
  // 3 is not one of the single seat bits 1, 2, 4 or 8, so the message names no seat and is dropped
  // before it can clear anything.
  RawBytes(noSeat)[kSeatByte] = 3;
  h.client.HandlePacket(noSeat);
  EXPECT_EQ(State(0).lines, QStringList{QStringLiteral("kept")});
  EXPECT_TRUE(h.client.tableTimer.DutyOn[duty::kTurnCountdown]);
  EXPECT_EQ(h.client.settlement.SettlementCount(), 0);
}

// Departures announced by the server.
class DepartureTest : public SettlementTest {
 protected:
  // seatsIn holds the bits of the seats still at the table; code gives the reason for the notice.
  void Notice(std::uint8_t seatsIn, std::uint8_t code) {
    h.client.HandlePacket(BuildContinueOrLeave({seatsIn, code}));
  }
  // 15 is 1 | 2 | 4 | 8, all four seats.
  static constexpr std::uint8_t kAll = 15;
};

TEST_F(DepartureTest, CodesThatChangeNothing) {
  h.client.tableTimer.SwitchOn(duty::kContinueCountdown);
  // Codes 0 and 2 with bob missing, and a player-left notice in which no seat is missing, all
  // leave the countdown, the seat count and bob's name as they were.
  for (std::uint8_t code : {0, 2}) Notice(kAll & ~kSeatOf[1], code);
  Notice(kAll, continueorleave::kPlayerLeft);
  EXPECT_TRUE(h.client.tableTimer.DutyOn[duty::kContinueCountdown]);
  EXPECT_EQ(h.client.table.SeatedCount, 4);
  EXPECT_EQ(h.client.table.Players[1].Name, "bob");
}

TEST_F(DepartureTest, APlayerWhoLeftIsNamedAndTheGameEnds) {
  h.client.tableTimer.SwitchOn(duty::kContinueCountdown);
  phase::DealStarted(h.client.table);
  // kAll & ~4 is 11, so bob is the seat reported gone; the table loses him and the hand ends.
  Notice(kAll & ~kSeatOf[1], continueorleave::kPlayerLeft);
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kContinueCountdown]);
  EXPECT_FALSE(h.client.table.HandInProgress);
  EXPECT_EQ(h.client.table.SeatedCount, 3);
  EXPECT_TRUE(h.Main(mainform::Nid, 1).caption.isEmpty());
  EXPECT_EQ(h.Main(mainform::Tou, 1).picture, 0);
  EXPECT_TRUE(h.client.table.Players[1].Name.isEmpty());
  EXPECT_TRUE(Info(1).DisplayName.isEmpty());
  EXPECT_EQ(h.Main(mainform::Sysmsg, 0).lines,
            QStringList{QStringLiteral("bob退出了游戏！ 12:0:0")});
  EXPECT_TRUE(h.Window(hero::kForm).visible);
  // The table stands still for two seconds before the notice shows.
  EXPECT_TRUE(h.client.Paused());
  const Form& exit = h.Window(frmotherexit::kForm);
  EXPECT_FALSE(exit.visible);
  // After 2000 ms the pause ends and the exit window appears on top; the socket stays open and the
  // program keeps running.
  h.Advance(2000);
  EXPECT_FALSE(h.client.Paused());
  EXPECT_TRUE(exit.visible && exit.topmost);
  EXPECT_EQ(exit.controls.at("Label1")[0].caption, QStringLiteral("玩家bob退出了游戏！游戏结束！"));
  EXPECT_EQ(h.socket.closeCount, 0);
  EXPECT_FALSE(h.client.Ended());
}

TEST_F(DepartureTest, TheOwnSeatLeavingEndsTheProgram) {
  // When the own seat is missing, the program ends at once: the socket is closed once and the main
  // form is unloaded.
  Notice(kAll & ~kOwnSeat, continueorleave::kPlayerLeft);
  EXPECT_TRUE(h.client.Ended());
  EXPECT_EQ(h.socket.closeCount, 1);
  EXPECT_FALSE(h.Main().loaded);
}

TEST_F(DepartureTest, WatchingEndsWithTheDeparture) {
  h.client.table.WatchMode = true;
  // While watching, carol's departure leads to a host message after 2 s, and the program ends only
  // once that message is dismissed.
  Notice(kAll & ~kSeatOf[2], continueorleave::kPlayerLeft);
  h.Advance(2000);
  ASSERT_EQ(h.host.messages.size(), 1u);
  EXPECT_EQ(h.host.messages[0].text, QStringLiteral("有用户退出，旁观结束！"));
  EXPECT_FALSE(h.client.Ended());
  h.host.DismissMessage();
  EXPECT_TRUE(h.client.Ended());
}

struct GoldCase {
  const char* name;
  std::uint8_t lacking;  // seat bits
  const char* notice;
  const char* window;
};

class NotEnoughGold : public DepartureTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(NotEnoughGold, SeatsAreNamedTheTableClosesAndTheNoticeStaysUp) {
  const GoldCase& c = GetParam();
  // An empty record file is created first so the test can show that it gets deleted.
  QFile record(RecordPath());
  ASSERT_TRUE(record.open(QIODevice::WriteOnly));
  record.close();
  Notice(static_cast<std::uint8_t>(kAll & ~c.lacking), continueorleave::kNotEnoughGold);
  EXPECT_EQ(h.Main(mainform::Sysmsg, 0).lines, QStringList{QString::fromUtf8(c.notice)});
  // The socket is closed at once, while the score board stays up.
  EXPECT_GE(h.socket.closeCount, 1);
  EXPECT_TRUE(h.Window(score::kForm).visible);
  // The exit window appears only after the 2000 ms pause and a further close wait.
  h.Advance(2000);
  h.Advance(kCloseWaitMs);
  const Form& exit = h.Window(frmotherexit::kForm);
  EXPECT_TRUE(exit.loaded && exit.visible && exit.topmost);
  EXPECT_EQ(exit.controls.at("Label1")[0].caption, QString::fromUtf8(c.window));
  // The table has been given back to the lobby.
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
  EXPECT_FALSE(h.client.transport.SessionActive);
  EXPECT_EQ(h.client.table.SeatedCount, 0);
  EXPECT_FALSE(QFile::exists(RecordPath()));
  EXPECT_EQ(h.lobby.SysCommands().back(), lobbymsg::kRestore);
  EXPECT_FALSE(h.client.Ended());
  // Acknowledging it closes it.
  h.Click(frmotherexit::imgOK);
  h.Advance(kCloseWaitMs);
  EXPECT_FALSE(exit.visible);
}

// The system line names every seat lacking gold, the own seat (alice) included, while the exit
// window speaks of the own seat as the player.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotEnoughGold,
    ::testing::Values(GoldCase{"ownAndLeft", kOwnSeat | 4, "玩家bob，alice金币不够，退出游戏！",
                               "bob以及您的金币不够，退出游戏！游戏结束！"},
                      GoldCase{"ownOnly", kOwnSeat, "玩家，alice金币不够，退出游戏！",
                               "您的金币不够，退出游戏！游戏结束！"},
                      GoldCase{"rightAndTop", 1 | 8, "玩家dave，carol金币不够，退出游戏！",
                               "dave，carol的金币不够，退出游戏！游戏结束！"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DepartureTest, OthersLackingGoldAreClearedFromTheTable) {
  // Only the right (1) and top (8) seats lack gold; both are cleared, bob stays, and two seats
  // remain.
  Notice(kAll & ~(1 | 8), continueorleave::kNotEnoughGold);
  EXPECT_TRUE(h.client.table.Players[2].Name.isEmpty());
  EXPECT_TRUE(h.client.table.Players[3].Name.isEmpty());
  EXPECT_EQ(h.client.table.Players[1].Name, "bob");
  EXPECT_EQ(h.client.table.SeatedCount, 2);
}

}  // namespace
}  // namespace tarvel::testing
