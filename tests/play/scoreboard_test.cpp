/*
 * Tests the score board and the rankings (hero) window as a player drives them through the
 * harness. The fixture records six deals, each with eight sheet lists naming their deal and one
 * ranking per seat, then clears the sheets, so any sheet text a test sees again must have been
 * reloaded from the saved record. The tests pick and double-click list rows, press close areas and
 * main-form buttons, and check which deal is reloaded, where the windows are placed, and what
 * ClearStay empties. A last test fills the player information window from a PlayerInfoRecord.
 */
#include "client/play/scoreboard.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "support/harness.h"

namespace tarvel::testing {
namespace {

// The program folder is pointed at a temporary directory before StartDirect, so the saved deal
// records land there and vanish with the test.
class ScoreWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    h.host.programFolder = dir.path();
    h.StartDirect();
    // Six deals on record, each sheet naming its deal.
    for (int n = 1; n <= 6; ++n) {
      // Each of the eight State lists gets one line tagged with its deal and list number, so a
      // reload can be traced back to exactly one saved list.
      for (int i = 0; i < 8; ++i) {
        Board()(score::State, i).lines = {QStringLiteral("deal %1 list %2").arg(n).arg(i)};
      }
      // For each deal the record is saved first, then the deal number and the four seats' rankings
      // (value n) are added, so after the loop each column holds six rows.
      board.SaveDealRecord(n);
      board.AddDealNumber(n);
      for (int p = 0; p < 4; ++p) board.AddRanking(p, QString::number(n), n);
    }
    // The sheets are emptied after the loop, so the tests start with blank lists and six saved
    // deals.
    board.ClearSheets();
  }
  FormOf<score::Tag>& Board() { return h.Window(score::kForm); }
  FormOf<hero::Tag>& Rankings() { return h.Window(hero::kForm); }
  // The player picks line row of a list (the window reports the selection, then the click).
  template <class Tag>
  void Pick(const ControlId<Tag>& list, int index, int row, int topLine) {
    // The selection and top line are set on the control before the click event, because the click
    // handler reads them back from the control.
    Control& c = h.Window(FormId<Tag>())(list, index);
    c.selected = row;
    c.topLine = topLine;
    h.Act(list, index, ControlEvent::Click, mousebutton::kLeft);
  }

  QTemporaryDir dir;
  Harness h;
  ScoreBoard& board = h.client.scoreBoard;
};

TEST_F(ScoreWindows, ClickingAnyColumnLinesUpTheOthers) {
  board.ShowHero();
  Pick(hero::Grade, 2, 4, 2);
  EXPECT_EQ(Rankings()(hero::Num).selected, 4);
  EXPECT_EQ(Rankings()(hero::Num).topLine, 2);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(Rankings()(hero::Grade, p).selected, 4) << p;
    EXPECT_EQ(Rankings()(hero::Grade, p).topLine, 2) << p;
  }
  // The same alignment works from the Num column back to the Grade columns.
  Pick(hero::Num, 0, 1, 0);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(Rankings()(hero::Grade, p).selected, 1) << p;
}

TEST_F(ScoreWindows, DoubleClickingADealShowsItsSheets) {
  board.ShowHero();
  // Rows count from zero with deal 1 at row 0, so row 4 is deal 5, and the double click reloads
  // deal 5's eight lists.
  Pick(hero::Grade, 2, 4, 0);
  h.Act(hero::Grade, 2, ControlEvent::DblClick, mousebutton::kLeft);
  EXPECT_TRUE(Board().loaded && Board().visible);
  EXPECT_EQ(Board()(score::State, 0).lines, QStringList{QStringLiteral("deal 5 list 0")});
  EXPECT_EQ(Board()(score::State, 7).lines, QStringList{QStringLiteral("deal 5 list 7")});
  Pick(hero::Num, 0, 0, 0);
  h.Act(hero::Num, 0, ControlEvent::DblClick, mousebutton::kLeft);
  EXPECT_EQ(Board()(score::State, 3).lines, QStringList{QStringLiteral("deal 1 list 3")});
}

TEST_F(ScoreWindows, DoubleClickWithoutALineShowsTheBoardAsItIs) {
  board.ShowHero();
  Board()(score::State, 0).lines = {QStringLiteral("on show")};
  // With no row picked, the double click shows the board without replacing what it already holds.
  h.Act(hero::Num, 0, ControlEvent::DblClick, mousebutton::kLeft);
  EXPECT_TRUE(Board().visible);
  EXPECT_EQ(Board()(score::State, 0).lines, QStringList{QStringLiteral("on show")});
}

TEST_F(ScoreWindows, LoadingPlacesTheWindowsOnce) {
  MainFormWindow& main = h.Main();
  // With the main window at (100, 50), the rankings window is centred on it, e.g. left = 100 +
  // (main.width − rankings.width) / 2.
  main.left = 100;
  main.top = 50;
  board.ShowHero();
  EXPECT_EQ(Rankings().state, WindowState::Normal);
  EXPECT_EQ(Rankings().left, 100 + (main.width - Rankings().width) / 2);
  EXPECT_EQ(Rankings().top, 50 + (main.height - Rankings().height) / 2);
  // The latest deal tops each column.
  for (int p = 0; p < 4; ++p) EXPECT_EQ(Rankings()(hero::Grade, p).topLine, 5);
  board.ShowScore();
  // The board is centred as a 640-wide window when it is first loaded.
  EXPECT_EQ(Board().left, 100 + (main.width - 640) / 2);
  // Moved by the player and shown again: it stays where it was put.
  Board().left = 7;
  Board().visible = false;
  board.ShowScore();
  EXPECT_EQ(Board().left, 7);
}

TEST_F(ScoreWindows, CloseAreasHideAndAPressDragsTheBoard) {
  board.ShowHero();
  board.ShowScore();
  // A left press on the board's body starts a system move of the window rather than acting as a
  // click.
  h.Act(score::kForm, ControlEvent::MouseDown, mousebutton::kLeft);
  EXPECT_TRUE(Board().systemMovePending);
  // Close areas 0 and 1 of each window are tried in turn; each one hides its window but keeps it
  // loaded.
  for (int i = 0; i < 2; ++i) {
    board.ShowHero();
    board.ShowScore();
    h.Click(score::Image1, i);
    h.Click(hero::Image1, i);
    EXPECT_FALSE(Board().visible);
    EXPECT_FALSE(Rankings().visible);
    EXPECT_TRUE(Board().loaded);
  }
}

TEST_F(ScoreWindows, RecordAndHistoryButtonsToggleTheirWindows) {
  // With six deals played, the record button shows the latest deal's sheets (deal 6); a second
  // press hides the board.
  h.client.chrome.DealsPlayed = 6;
  h.Click(mainform::AnNiu, kRecordButton);
  EXPECT_TRUE(Board().loaded && Board().visible);
  EXPECT_EQ(Board()(score::State, 2).lines, QStringList{QStringLiteral("deal 6 list 2")});
  h.Click(mainform::AnNiu, kRecordButton);
  EXPECT_FALSE(Board().visible);
  h.Click(mainform::AnNiu, kHistoryButton);
  EXPECT_TRUE(Rankings().loaded && Rankings().visible);
  // The history button opens the rankings with the latest deal at the top, and a second press
  // hides them.
  EXPECT_EQ(Rankings()(hero::Grade, 0).topLine, 5);
  h.Click(mainform::AnNiu, kHistoryButton);
  EXPECT_FALSE(Rankings().visible);
}

TEST_F(ScoreWindows, ClosingTheStayEmptiesBothWindows) {
  board.ShowHero();
  // A caption is set on the board so the test can show that ClearStay empties the board as well as
  // the rankings.
  Board()(score::ID, 1).caption = QStringLiteral("bob");
  board.ClearStay();
  EXPECT_TRUE(Rankings()(hero::Num).lines.isEmpty());
  EXPECT_TRUE(Rankings()(hero::sunScore, 2).caption.isEmpty());
  EXPECT_TRUE(Board()(score::ID, 1).caption.isEmpty());
  EXPECT_FALSE(Rankings().visible);
  // The running totals restart at 0, so a new ranking of −5 shows −5 rather than being added to
  // seat 3's earlier total of 21 (1 + 2 + … + 6).
  EXPECT_EQ(board.RunningTotals[3], 0);
  board.AddRanking(3, QStringLiteral("-5"), -5);
  EXPECT_EQ(Rankings()(hero::sunScore, 3).caption, "-5");
}

// Only the record for seat index 2 is filled; the information window is loaded before it is
// filled.
TEST(InformationWindow, ShowsThePlayerRowByRow) {
  Harness h;
  PlayerInfoRecord& info = h.client.table.PlayerInfo[2];
  info.DisplayName = QStringLiteral("carol");
  info.Gender = 0;
  info.Location = QStringLiteral("杭州西湖");
  info.Points = 1234;
  info.Credit = 99;
  info.LoginCount = 5;
  info.DropCount = 1;
  info.Wins = 7;
  info.Losses = 3;
  h.client.scoreBoard.LoadInformation();
  h.client.scoreBoard.FillInformation(2);
  auto& f = h.Window(information::kForm);
  QStringList shown;
  for (int k = 0; k < information::kRows; ++k) shown << f(information::Inf, k).caption;
  // The nine rows are shown in record order: name, gender text, location, points, credit, logins,
  // drops, wins and losses; Gender 0 is expected to read as the second row's text.
  EXPECT_EQ(shown, (QStringList{"carol", "女", "杭州西湖", "1234", "99", "5", "1", "7", "3"}));
  EXPECT_EQ(f(information::Inf, 0).font.size, 12);
  // Rows are sized to their text, so the longer location row is wider than the points row.
  EXPECT_GT(f(information::Inf, 2).width, f(information::Inf, 3).width);
  EXPECT_EQ(f(information::Inf, 4).left, 128);
  // Rows start at top 40 and lie 32 apart, so row 4 sits at 40 + 128 = 168, at left 128.
  EXPECT_EQ(f(information::Inf, 4).top, 40 + 32 * 4);
  // An empty seat shows no gender.
  h.client.scoreBoard.FillInformation(1);
  EXPECT_TRUE(f(information::Inf, 1).caption.isEmpty());
}

}  // namespace
}  // namespace tarvel::testing
