/*
 * Turns a deal's declarations and result into money, points and level names. Multiplier and
 * FlagsOf read the same DealWords. GrossAmount scales the room figure by the multiplier and the
 * lone factor, and AfterTax takes the tax off a winner's gross. MinimumGold is the largest gross
 * one deal can reach. Points feed LevelOf, and its level feeds LevelText and TitleOf.
 */
#include "scoring.h"

#include <algorithm>

namespace tarvel::server {
namespace {
constexpr int kPointsPerLevel = 30;
constexpr int kWinPoints = 3;
constexpr int kLossPoints = -1;
}  // namespace

// Flags multiply, so 天宣 with 宣 gives 4 x 2 = 8; with no flag set the result stays 1.
int Multiplier(const DealWords& w) {
  int m = 1;
  if (w.heavenLone) m *= 8;
  if (w.heavenDeclare) m *= 4;
  if (w.heavenFollow) m *= 2;
  if (w.loneDeclare) m *= 4;
  if (w.declare) m *= 2;
  return m;  // 跟 counts x1
}

SheetFlags FlagsOf(const DealWords& w) {
  SheetFlags f;
  // 天独 sets both heavenDeclare and heavenFollow, which is how a sheet shows it.
  f.heavenDeclare = w.heavenDeclare || w.heavenLone;
  f.heavenFollow = w.heavenFollow || w.heavenLone;
  f.loneDeclare = w.loneDeclare;
  f.declare = w.declare;
  f.follow = w.follow;
  return f;
}

// The tax is rounded down: gross 1000 keeps 970, and gross 10 keeps all 10.
std::uint64_t AfterTax(std::uint64_t gross) { return gross - gross * kTaxPercent / 100; }

std::uint64_t GrossAmount(std::uint32_t figure, int multiplier, bool lone) {
  return static_cast<std::uint64_t>(figure) * static_cast<std::uint64_t>(multiplier) *
         (lone ? kLoneFactor : 1);
}

std::uint64_t MinimumGold(std::uint32_t figure) {
  return GrossAmount(figure, kHighestMultiplier, true);
}

int PointsFor(bool won, bool lone) { return (won ? kWinPoints : kLossPoints) * (lone ? 3 : 1); }

int LevelOf(std::uint64_t points) {
  return static_cast<int>(std::min<std::uint64_t>(kMaxLevel, 1 + points / kPointsPerLevel));
}

QString LevelText(int level) {
  static const char16_t* const kDigits[] = {u"",   u"一", u"二", u"三", u"四",
                                            u"五", u"六", u"七", u"八", u"九"};
  level = std::clamp(level, 1, kMaxLevel);
  QString n;
  // Level 23 gives tens 2 and ones 3, which reads "二十三"; level 10 gives "十" followed by the empty
  // digit.
  const int tens = level / 10;
  const int ones = level % 10;
  if (tens > 1) n += QString::fromUtf16(kDigits[tens]);
  if (tens > 0) n += QStringLiteral("十");
  n += QString::fromUtf16(kDigits[ones]);
  return QStringLiteral("第") + n + QStringLiteral("级");
}

QString TitleOf(int level) {
  if (level >= kMaxLevel) return QStringLiteral("宗师");
  if (level >= 30) return QStringLiteral("大师");
  if (level >= 20) return QStringLiteral("高手");
  if (level >= 10) return QStringLiteral("熟手");
  return QStringLiteral("新手");
}

}  // namespace tarvel::server
