#include "client/play/playerinfo.h"

namespace tarvel {

namespace {
constexpr int kPortraitsPerGender = 10;
}

void TakePlayerData(PlayerInfoRecord& record, const PlayerData& data) {
  static_cast<PlayerData&>(record) = data;
}

void ClearPlayerInfo(PlayerInfoRecord& r) {
  r.DisplayName.clear();
  r.PortraitCode.clear();
  r.Location.clear();
  r.LevelText.clear();
  r.Gender = 0;
  r.Points = r.Credit = r.Gold = 0;
  r.LoginCount = r.DropCount = r.Wins = r.Losses = 0;
}

int PortraitIndex(const QString& code) {
  int index = 0;
  if (code.size() == 2 || code.size() == 3) {
    const QString digits = code.mid(1);
    bool allDigits = true;
    for (QChar c : digits) allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // A code whose number is 0 or not a number has no picture of its own: the first one is used.
    if (allDigits) index = digits.toInt() - 1;
  }
  if (index >= kPortraitsPerGender || index < 0) index = 0;
  if (code.startsWith(QLatin1Char('w'))) index += kPortraitsPerGender;
  return index;
}

}  // namespace tarvel
