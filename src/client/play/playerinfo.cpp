#include "client/play/playerinfo.h"

#include "wire/packettext.h"
#include "wire/playerdata.h"

namespace tarvel {

namespace {
constexpr int kPortraitsPerGender = 10;
}

void DecodePlayerInfo(PlayerInfoRecord& r, const Packet& p) {
  using namespace playerdata;
  r.AccountName = DecodeNameBytes(p, kAccountName, kAccountNameBytes);
  r.DisplayName = DecodeDisplayName(p);
  r.PortraitCode = DecodeNameBytes(p, kPortraitCode, kPortraitCodeBytes);
  if (r.PortraitCode.isEmpty()) r.PortraitCode = kDefaultPortraitCode;
  r.Gender = p[kGender];
  r.Location = DecodePairText(p, kLocation, kLocationBytes);
  r.Points = static_cast<double>(ReadU64LE(p, kPoints));
  r.Credit = static_cast<double>(ReadU64LE(p, kCredit));
  r.Gold = static_cast<double>(ReadU64LE(p, kGold));
  r.LevelText = DecodePairText(p, kLevelText, kLevelTextBytes);
  r.LoginCount = static_cast<std::int32_t>(ReadU32LE(p, kLoginCount) & 0x7FFFFFFF);
  r.DropCount = static_cast<std::int32_t>(ReadU32LE(p, kDropCount) & 0x7FFFFFFF);
  r.Wins = static_cast<std::int32_t>(ReadU32LE(p, kWins) & 0x7FFFFFFF);
  r.Losses = static_cast<std::int32_t>(ReadU32LE(p, kLosses) & 0x7FFFFFFF);
  r.Title = DecodePairText(p, kTitle, kTitleBytes);
  r.VoiceGroup = DecodeNameBytes(p, kVoiceGroup, kVoiceCodeBytes);
  r.VoiceSet = DecodeNameBytes(p, kVoiceSet, kVoiceCodeBytes);
  r.PlayerNumber = static_cast<double>(ReadU64LE(p, kPlayerNumber));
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
