/*
 * Checks the pure text builders for a settlement. MakeScoreSheet turns a msg::Settlement into the
 * sheet's lines plus a separate result line, GradeLine and SignedResult give the figure used in
 * the rankings, and small helpers caption room figures, levels, totals and deal numbers. Only the
 * result and the amounts vary between cases, so the place, multiplier and bonus lines stay
 * comparable across tests.
 */
#include "client/play/scoresheet.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvel::testing {
namespace {

// The sheet is fixed at seat bit 1, place 2 and multiplier 4; the callers set the result and the
// two amounts.
msg::Settlement Sheet(std::uint8_t result, std::uint64_t gross, std::uint64_t final) {
  msg::Settlement s;
  s.SeatBit = 1;
  s.Place = 2;
  s.Multiplier = 4;
  s.Result = result;
  s.Gross = gross;
  s.Final = final;
  return s;
}

TEST(ScoreSheet, WinShowsTaxAndFinalAmount) {
  msg::Settlement s = Sheet(settlement::kWon, 1000, 970);
  s.HeartsAce = true;
  s.Declare = true;
  const ScoreSheet sheet = MakeScoreSheet(s);
  const QStringList expected = {"第 2名",
                                "",
                                "红枪",
                                "",
                                "",
                                "",
                                "宣 ×2",
                                "",
                                "",
                                "倍数× 4",
                                "",
                                "总分：1000金币",
                                "-----------",
                                "",
                                "扣税3%",
                                "",
                                "总分：970金币"};
  // The 17 lines run: place, then one line per bonus (hearts ace, declare ×2) between blanks, the
  // multiplier, the gross total, a separator, the 3% tax and the final total. Here 1000 gross less
  // 3% gives the 970 final.
  EXPECT_EQ(sheet.lines, expected);
  EXPECT_EQ(sheet.resultLine, "最终分：970金币");
  EXPECT_EQ(GradeLine(s), "970");
  EXPECT_EQ(SignedResult(s), 970);
}

// name labels the instantiated test; signedResult is a double because the huge case goes past any
// 64-bit signed value.
struct EndCase {
  const char* name;
  std::uint8_t result;
  std::uint64_t gross, final;
  const char* grossLine;
  const char* finalLine;
  const char* grade;
  double signedResult;
};

class SheetEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(SheetEnds, LossAndDrawRepeatTheirTotalInTheResultLine) {
  const EndCase& c = GetParam();
  const ScoreSheet sheet = MakeScoreSheet(Sheet(c.result, c.gross, c.final));
  ASSERT_EQ(sheet.lines.size(), 17);
  EXPECT_EQ(sheet.lines.mid(11), (QStringList{QString::fromUtf8(c.grossLine), "-----------", "", "",
                                              "", QString::fromUtf8(c.finalLine)}));
  EXPECT_EQ(sheet.resultLine, QString::fromUtf8(c.finalLine));
  EXPECT_EQ(GradeLine(Sheet(c.result, c.gross, c.final)), QString::fromUtf8(c.grade));
  EXPECT_EQ(SignedResult(Sheet(c.result, c.gross, c.final)), c.signedResult);
}

// Result 0 is a draw. Result 7 is neither win nor loss: it gets the draw's gross line but a
// negative final figure. The largest 64-bit amount is printed in full and turned negative only as
// a double.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetEnds,
    ::testing::Values(
        EndCase{"loss", settlement::kLost, 120, 120, "总分：- 120金币", "总分：- 120金币", "-120",
                -120},
        EndCase{"lossOfNothing", settlement::kLost, 0, 0, "总分： 0金币", "总分： 0金币", "0", 0},
        EndCase{"draw", 0, 0, 0, "平局", "总分： 0金币", "0", 0},
        EndCase{"oddResultWithAmount", 7, 50, 50, "平局", "总分：- 50金币", "-50", -50},
        EndCase{"hugeLoss", settlement::kLost, std::numeric_limits<std::uint64_t>::max(),
                std::numeric_limits<std::uint64_t>::max(), "总分：- 18446744073709551615金币",
                "总分：- 18446744073709551615金币", "-18446744073709551615",
                -18446744073709551615.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreSheet, HeavenDeclareWithHeavenFollowReadsAsOneLine) {
  msg::Settlement s = Sheet(settlement::kLost, 10, 10);
  s.HeavenDeclare = s.HeavenFollow = true;
  s.HeartsAce = s.DiamondsAce = true;
  // Heaven declare together with heaven follow is merged into one line at ×8, and without a room
  // line the sheet has 16 lines.
  const QStringList lines = MakeScoreSheet(s).lines;
  EXPECT_EQ(lines.size(), 16);  // 17 with the room line
  EXPECT_EQ(lines[2], "双红枪");
  EXPECT_EQ(lines[3], "天独 ×8");
  EXPECT_FALSE(lines.contains("天宣 ×4"));
  EXPECT_FALSE(lines.contains("天跟 ×2"));

  // Without heaven follow, heaven declare, lone declare and follow each get their own line, with
  // blanks between them.
  s.HeavenFollow = false;
  s.LoneDeclare = s.Follow = true;
  const QStringList apart = MakeScoreSheet(s).lines;
  EXPECT_EQ(apart.size(), 17);
  EXPECT_EQ(apart.mid(3, 5), (QStringList{"天宣 ×4", "", "独宣 ×4", "", "跟 ×1"}));
}

TEST(ScoreSheet, RoomLineShowsTheUnsignedFigure) {
  EXPECT_EQ(RoomLine(100), "房间条数：100金币");
  // The figure is printed unsigned, so 0x80000000 reads 2147483648, not a negative number.
  EXPECT_EQ(RoomLine(0x80000000u), "房间条数：2147483648金币");
}

TEST(ScoreSheet, CaptionsOfLevelsTotalsAndDealNumbers) {
  EXPECT_EQ(LevelName(1), "第一级");
  EXPECT_EQ(LevelName(21), "第二十一级");
  EXPECT_EQ(LevelName(40), "第四十级");
  // Levels outside 1 to 40 give no name, and the test expects the result to convert to false.
  EXPECT_FALSE(LevelName(0));
  EXPECT_FALSE(LevelName(41));
  EXPECT_EQ(TotalText(0), "0");
  // Negative zero is printed as 0, without a sign.
  EXPECT_EQ(TotalText(-0.0), "0");
  EXPECT_EQ(TotalText(-120), "-120");
  EXPECT_EQ(TotalText(1940), "1940");
  // Deal numbers are padded with trailing spaces: both cases come out 12 characters wide, e.g.
  // nine digits plus three spaces.
  EXPECT_EQ(DealNumberLine(3), "3           ");
  EXPECT_EQ(DealNumberLine(123456789), "123456789   ");
}

}  // namespace
}  // namespace tarvel::testing
