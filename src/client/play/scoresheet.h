#pragma once
// What one seat's settlement reads like: its score sheet, result line and rankings entry, the
// signed result that the running totals add up, and the captions of levels and totals. Every
// figure comes from the server; these only lay it out.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "wire/dealmessages.h"

namespace tarvel {

// The room line that heads every sheet. The figure is shown as the unsigned value it was sent as.
QString RoomLine(std::uint32_t roomFigure);

struct ScoreSheet {
  QStringList lines;  // the sheet below the room line: 16 lines, or 17 when it reads 天宣 and 天跟
  QString resultLine;  // the line under the sheet
};
ScoreSheet MakeScoreSheet(const msg::Settlement& s);

// The seat's entry in its rankings column: F for a win, "-F" otherwise ("0" for nothing).
QString GradeLine(const msg::Settlement& s);

// What the seat's running total moves by: +F for a win, -F otherwise.
double SignedResult(const msg::Settlement& s);

// A running total as shown: whole, a leading "-" when negative, never "-0".
QString TotalText(double total);

// The caption of level 1..40; nullopt for any other value.
std::optional<QString> LevelName(int level);

// The rankings line of deal n: its number, padded with spaces to 12 characters.
QString DealNumberLine(int n);

}  // namespace tarvel
