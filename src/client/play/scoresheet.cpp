/*
 * Turns a server settlement into text for the score board and the rankings. MakeScoreSheet builds
 * a sheet's lines and its result line. GradeLine and SignedResult give a deal's rankings entry and
 * its signed amount, which AddRanking adds to a running total that TotalText formats. LevelName
 * maps a level number to its label.
 */
#include "client/play/scoresheet.h"

#include <array>
#include <cmath>

namespace tarvel {
namespace {

// Deal numbers are padded on the right to this width. Longer ones are not cut, e.g. 7 becomes "7"
// followed by 11 spaces.
constexpr int kDealNumberWidth = 12;

// Indexed by level minus 1.
const std::array<const char16_t*, settlement::kMaxLevel> kLevelNames = {
    u"第一级",     u"第二级",     u"第三级",     u"第四级",     u"第五级",     u"第六级",
    u"第七级",     u"第八级",     u"第九级",     u"第十级",     u"第十一级",   u"第十二级",
    u"第十三级",   u"第十四级",   u"第十五级",   u"第十六级",   u"第十七级",   u"第十八级",
    u"第十九级",   u"第二十级",   u"第二十一级", u"第二十二级", u"第二十三级", u"第二十四级",
    u"第二十五级", u"第二十六级", u"第二十七级", u"第二十八级", u"第二十九级", u"第三十级",
    u"第三十一级", u"第三十二级", u"第三十三级", u"第三十四级", u"第三十五级", u"第三十六级",
    u"第三十七级", u"第三十八级", u"第三十九级", u"第四十级",
};

QString Amount(std::uint64_t v) { return QString::number(v); }

QString Gold(std::uint64_t v) { return Amount(v) + QStringLiteral("金币"); }

// "总分：- v金币", or "总分： 0金币" when there is nothing to lose.
QString LossTotal(std::uint64_t v) {
  // Example: 250 gives "总分：- 250金币", and 0 gives "总分： 0金币".
  return v != 0 ? QStringLiteral("总分：- ") + Gold(v) : QStringLiteral("总分： ") + Gold(v);
}

// An off flag still adds an empty line rather than none.
QString Or(bool shown, const QString& text) { return shown ? text : QString(); }

}  // namespace

QString RoomLine(std::uint32_t roomFigure) {
  return QStringLiteral("房间条数：") + Gold(roomFigure);
}

ScoreSheet MakeScoreSheet(const msg::Settlement& s) {
  ScoreSheet sheet;
  QStringList& l = sheet.lines;
  l << QStringLiteral("第 ") + QString::number(s.Place) + QStringLiteral("名") << QString();
  // Both aces give one combined line. Otherwise one line is added, empty unless either ace is set.
  if (s.HeartsAce && s.DiamondsAce) {
    l << QStringLiteral("双红枪");
  } else {
    l << Or(s.HeartsAce || s.DiamondsAce, QStringLiteral("红枪"));
  }
  // Both heaven flags give a single line. Otherwise two lines are added, each empty when its flag
  // is off.
  if (s.HeavenDeclare && s.HeavenFollow) {
    l << QStringLiteral("天独 ×8");
  } else {
    l << Or(s.HeavenDeclare, QStringLiteral("天宣 ×4"))
      << Or(s.HeavenFollow, QStringLiteral("天跟 ×2"));
  }
  l << Or(s.LoneDeclare, QStringLiteral("独宣 ×4")) << Or(s.Declare, QStringLiteral("宣 ×2"))
    << Or(s.Follow, QStringLiteral("跟 ×1")) << QString()
    << QStringLiteral("倍数× ") + QString::number(s.Multiplier) << QString();
  switch (s.Result) {
    case settlement::kWon:
      l << QStringLiteral("总分：") + Gold(s.Gross);
      break;
    case settlement::kLost:
      l << LossTotal(s.Gross);
      break;
    // Any result other than won or lost shows the draw line.
    default:
      l << QStringLiteral("平局");
      break;
  }
  l << QStringLiteral("-----------");
  if (s.Result == settlement::kWon) {
    l << QString() << QStringLiteral("扣税3%") << QString()
      << QStringLiteral("总分：") + Gold(s.Final);
    sheet.resultLine = QStringLiteral("最终分：") + Gold(s.Final);
  } else {
    sheet.resultLine = LossTotal(s.Final);
    l << QString() << QString() << QString() << sheet.resultLine;
  }
  return sheet;
}

QString GradeLine(const msg::Settlement& s) {
  // Example: a loss of 120 gives "-120", and a loss of 0 gives "0" rather than "-0".
  if (s.Result == settlement::kWon) return Amount(s.Final);
  return s.Final != 0 ? QStringLiteral("-") + Amount(s.Final) : QStringLiteral("0");
}

double SignedResult(const msg::Settlement& s) {
  const double f = static_cast<double>(s.Final);
  // Any result that is not a win, draws included, is counted with a negative sign.
  return s.Result == settlement::kWon ? f : -f;
}

QString TotalText(double total) {
  // NaN, infinity and both zeros print "0", since -0.0 compares equal to 0. Other totals are
  // rounded to whole numbers.
  if (!std::isfinite(total) || total == 0) return QStringLiteral("0");
  return QString::number(total, 'f', 0);
}

std::optional<QString> LevelName(int level) {
  if (level < settlement::kMinLevel || level > settlement::kMaxLevel) return std::nullopt;
  return QString::fromUtf16(kLevelNames[static_cast<std::size_t>(level - 1)]);
}

QString DealNumberLine(int n) {
  return QString::number(n).leftJustified(kDealNumberWidth, QLatin1Char(' '));
}

}  // namespace tarvel
