// A stay of three deals at a table of the reference server's: the client plays in auto-play mode
// and presses continue after each settlement. The rankings, running totals and gold follow the
// server's settlement messages, and the record file gives back any earlier deal's sheets.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>

#include "client/play/scoreboard.h"
#include "client/play/scoresheet.h"
#include "support/servertable.h"
#include "wire/dealmessages.h"
#include "wire/seats.h"

namespace tarvel::testing {
namespace {

constexpr int kDeals = 3;
constexpr std::int64_t kBoundMs = 30LL * 60 * 1000;
const QString kAutoPlayLine =
    QStringLiteral("alice$k9$127.0.0.1$7000$test$0$$0$$$1$Brenhall山庄$Tarvel$");

TEST(Stay, ThreeDealsKeepTheirRankingsTotalsGoldAndRecords) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Harness h;
  h.host.programFolder = dir.path();
  ServerTable t(h, kAutoPlayLine);
  ASSERT_TRUE(t.RunUntil([&] { return h.client.table.SeatedCount == kSeats; }, kBoundMs));
  const double startGold = h.client.table.PlayerInfo[0].Gold;

  auto& rankings = h.Window(hero::kForm);
  auto& board = h.Window(score::kForm);
  std::vector<QStringList> sheetsShown;  // State(0) as each settlement left it
  for (int deal = 1; deal <= kDeals; ++deal) {
    ASSERT_TRUE(t.RunUntil([&] { return rankings(hero::Num).lines.size() == deal; }, kBoundMs))
        << "deal " << deal;
    sheetsShown.push_back(board(score::State, 0).lines);
    h.Click(mainform::AnNiu, kContinueButton);
  }
  EXPECT_FALSE(h.client.Ended());
  EXPECT_EQ(h.client.chrome.DealsPlayed, kDeals);

  // The server's figures, deal by deal, by screen position.
  const std::uint8_t own = h.client.table.OwnSeatBit();
  std::map<int, std::vector<msg::Settlement>> results;
  for (const auto& [at, packet] : t.toClient) {
    if (const auto s = ReadSettlement(packet))
      results[ScreenPositionOf(s->SeatBit, own)].push_back(*s);
  }
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    ASSERT_GE(results[p].size(), std::size_t{kDeals});
    double total = 0;
    for (int d = 0; d < kDeals; ++d) {
      total += SignedResult(results[p][d]);
      EXPECT_EQ(rankings(hero::Grade, p).lines.at(d), GradeLine(results[p][d]));
    }
    EXPECT_EQ(h.client.scoreBoard.RunningTotals[p], total);
    EXPECT_EQ(rankings(hero::sunScore, p).caption, TotalText(total));
  }
  double gold = startGold;
  for (int d = 0; d < kDeals; ++d) gold = std::max(0.0, gold + SignedResult(results[0][d]));
  EXPECT_EQ(h.client.table.PlayerInfo[0].Gold, gold);

  // Double-clicking deal 1 in the rankings shows its sheets again, read from the file.
  rankings(hero::Num).selected = 0;
  h.Act(hero::Num, 0, ControlEvent::DblClick, mousebutton::kLeft);
  EXPECT_TRUE(board.visible);
  QStringList expected = sheetsShown.front();
  ASSERT_GE(expected.size(), 17);
  for (QString& line : expected)
    if (line.isEmpty()) line = QStringLiteral(" ");
  EXPECT_EQ(board(score::State, 0).lines, expected);
}

}  // namespace
}  // namespace tarvel::testing
