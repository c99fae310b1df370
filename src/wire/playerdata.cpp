#include "wire/playerdata.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <limits>

#include "wire/packetbytes.h"
#include "wire/packettext.h"

namespace tarvel {
namespace {

constexpr const char* kCodePage = "GBK";

// Offsets of the fields: packet byte indices.
constexpr std::size_t kDisplayName = 16;  // GBK text up to (not including) byte 48
constexpr std::size_t kDisplayNameEnd = 48;
constexpr std::size_t kPortraitCode = 48;  // single-byte text, 16 bytes
constexpr std::size_t kPortraitCodeBytes = 16;
constexpr std::size_t kGender = 64;
constexpr std::size_t kLocation = 72;  // pair text, 8 bytes
constexpr std::size_t kLocationBytes = 8;
constexpr std::size_t kPoints = 80;  // unsigned 64-bit little-endian
constexpr std::size_t kCredit = 88;
constexpr std::size_t kGold = 96;
constexpr std::size_t kLevelText = 112;  // pair text, 16 bytes
constexpr std::size_t kLevelTextBytes = 16;
constexpr std::size_t kLoginCount = 152;  // 32-bit little-endian, below 2^31
constexpr std::size_t kDropCount = 156;
constexpr std::size_t kWins = 160;
constexpr std::size_t kLosses = 164;
constexpr std::size_t kAccountName = 168;  // single-byte text, 16 bytes
constexpr std::size_t kAccountNameBytes = 16;
constexpr std::size_t kTitle = 184;  // pair text, 24 bytes
constexpr std::size_t kTitleBytes = 24;
constexpr std::size_t kVoiceGroup = 210;  // single-byte text, 8 bytes
constexpr std::size_t kVoiceSet = 218;
constexpr std::size_t kVoiceCodeBytes = 8;
constexpr std::size_t kPlayerNumber = 226;  // as kPoints
constexpr std::size_t kBlockEnd = 234;

QString DecodeGbk(const QByteArray& raw) {
  QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
  return decoder(raw);
}

// GBK bytes of each character of text, one entry per character; '?' where GBK has none.
QList<QByteArray> GbkCharacters(const QString& text) {
  QList<QByteArray> out;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype n =
        (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ? 2
            : 1;
    QStringEncoder encoder(kCodePage);
    QByteArray one = encoder(QStringView(text).mid(i, n));
    if (encoder.hasError() || one.isEmpty() || one.size() > 2) one = "?";
    out.append(one);
    i += n;
  }
  return out;
}

// Writes whole characters of GBK text from first, at most count bytes; the rest stays as is.
void PutGbk(const QString& text, Packet& packet, std::size_t first, std::size_t count) {
  std::size_t pos = first;
  for (const QByteArray& c : GbkCharacters(text)) {
    if (pos + static_cast<std::size_t>(c.size()) > first + count) break;
    for (char b : c) Byte(packet, pos++) = static_cast<std::uint8_t>(b);
  }
}

void PutSingleBytes(const QString& text, Packet& packet, std::size_t first, std::size_t count) {
  std::size_t pos = first;
  for (QChar c : text) {
    if (pos >= first + count) break;
    Byte(packet, pos++) = c.unicode() <= 0x7F ? static_cast<std::uint8_t>(c.unicode()) : '?';
  }
}

// The display name: GBK text from 16 up to 48, where a lead byte at 47 is taken alone (it shows
// as the replacement character) instead of pairing with byte 48. GBK's lead bytes are 0x81 to
// 0xFE; 0x80 and 0xFF stand alone, as the encoder writes them.
QString DecodeDisplayName(const Packet& packet) {
  const auto isLead = [](std::uint8_t b) { return b >= 0x81 && b <= 0xFE; };
  QByteArray raw;
  std::size_t i = kDisplayName;
  bool loneLead = false;
  while (i < kDisplayNameEnd && Byte(packet, i) != 0) {
    const std::uint8_t b = Byte(packet, i);
    if (isLead(b) && i + 1 < kDisplayNameEnd) {
      raw.append(static_cast<char>(b));
      raw.append(static_cast<char>(Byte(packet, i + 1)));
      i += 2;
    } else if (isLead(b)) {
      loneLead = true;
      i += 1;
    } else {
      raw.append(static_cast<char>(b));
      i += 1;
    }
  }
  QString name = DecodeGbk(raw);
  if (loneLead) name.append(QChar(QChar::ReplacementCharacter));
  return name;
}

// Amounts travel as unsigned whole numbers.
std::uint64_t WireAmount(double value) {
  if (!(value > 0)) return 0;  // also NaN
  if (value >= 18446744073709551616.0) return UINT64_MAX;
  return static_cast<std::uint64_t>(value);
}

std::int32_t Count(const Packet& packet, std::size_t first) {
  constexpr std::uint32_t kLargest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::min(ReadU32LE(packet, first), kLargest));
}

}  // namespace

std::uint64_t ReadU64LE(const Packet& packet, std::size_t first) {
  std::uint64_t v = 0;
  for (std::size_t i = 8; i-- > 0;) v = v * 256 + Byte(packet, first + i);
  return v;
}

std::uint32_t ReadU32LE(const Packet& packet, std::size_t first) {
  std::uint32_t v = 0;
  for (std::size_t i = 4; i-- > 0;) v = v * 256 + Byte(packet, first + i);
  return v;
}

void WriteU64LE(Packet& packet, std::size_t first, std::uint64_t value) {
  for (std::size_t i = 0; i < 8; ++i)
    Byte(packet, first + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

void WriteU32LE(Packet& packet, std::size_t first, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    Byte(packet, first + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

QString DecodePairText(const Packet& packet, std::size_t first, std::size_t count) {
  QString out;
  for (std::size_t k = 0; k < count && first + k < kPacketSize; k += 2) {
    const std::uint8_t lead = Byte(packet, first + k);
    if (lead == 0) break;
    const std::uint8_t trail = first + k + 1 < kPacketSize ? Byte(packet, first + k + 1) : 0;
    if (lead >= 0x80) {
      QByteArray raw;
      raw.append(static_cast<char>(lead));
      // A 0 after it is padding: the lead is a one-byte character (0x80, 0xFF) written alone.
      if (trail != 0) raw.append(static_cast<char>(trail));
      out.append(DecodeGbk(raw));
    } else {
      out.append(QChar(lead));
      // A single-byte partner is a character too; 0 is padding, and a lead byte out of step
      // cannot start a character here.
      if (trail != 0 && trail < 0x80) out.append(QChar(trail));
    }
  }
  return out;
}

bool EncodePairText(const QString& text, Packet& packet, std::size_t first, std::size_t count) {
  const QList<QByteArray> chars = GbkCharacters(text);
  std::size_t pos = first;
  const std::size_t end = first + count;
  for (qsizetype i = 0; i < chars.size(); ++i) {
    const QByteArray& c = chars[i];
    if (c.size() == 2) {
      if (pos + 2 > end) return false;
      Byte(packet, pos++) = static_cast<std::uint8_t>(c[0]);
      Byte(packet, pos++) = static_cast<std::uint8_t>(c[1]);
      continue;
    }
    if (pos + 1 > end) return false;
    Byte(packet, pos++) = static_cast<std::uint8_t>(c[0]);
    // Keep pairs in step: a single byte gets a single-byte partner or a 0 pad. Only bytes below
    // 0x80 pair up; one of 0x80 or more would read as the lead of a double-byte character.
    const auto below80 = [](char b) { return static_cast<std::uint8_t>(b) < 0x80; };
    const bool partner = below80(c[0]) && i + 1 < chars.size() && chars[i + 1].size() == 1 &&
                         below80(chars[i + 1][0]);
    if (partner) {
      if (pos + 1 > end) return false;
      Byte(packet, pos++) = static_cast<std::uint8_t>(chars[++i][0]);
    } else if (pos < end) {
      Byte(packet, pos++) = 0;
    }
  }
  return true;
}

PlayerData DecodePlayerInfo(const Packet& p) {
  PlayerData d;
  d.AccountName = DecodeNameBytes(p, kAccountName, kAccountNameBytes);
  d.DisplayName = DecodeDisplayName(p);
  d.PortraitCode = DecodeNameBytes(p, kPortraitCode, kPortraitCodeBytes);
  if (d.PortraitCode.isEmpty()) d.PortraitCode = kDefaultPortraitCode;
  d.Gender = Byte(p, kGender);
  d.Location = DecodePairText(p, kLocation, kLocationBytes);
  d.Points = static_cast<double>(ReadU64LE(p, kPoints));
  d.Credit = static_cast<double>(ReadU64LE(p, kCredit));
  d.Gold = static_cast<double>(ReadU64LE(p, kGold));
  d.LevelText = DecodePairText(p, kLevelText, kLevelTextBytes);
  d.LoginCount = Count(p, kLoginCount);
  d.DropCount = Count(p, kDropCount);
  d.Wins = Count(p, kWins);
  d.Losses = Count(p, kLosses);
  d.Title = DecodePairText(p, kTitle, kTitleBytes);
  d.VoiceGroup = DecodeNameBytes(p, kVoiceGroup, kVoiceCodeBytes);
  d.VoiceSet = DecodeNameBytes(p, kVoiceSet, kVoiceCodeBytes);
  d.PlayerNumber = static_cast<double>(ReadU64LE(p, kPlayerNumber));
  return d;
}

void EncodePlayerData(const PlayerData& d, Packet& p) {
  for (std::size_t i = kDisplayName; i < kBlockEnd; ++i) Byte(p, i) = 0;
  PutGbk(d.DisplayName, p, kDisplayName, kDisplayNameEnd - kDisplayName);
  PutSingleBytes(d.PortraitCode, p, kPortraitCode, kPortraitCodeBytes);
  Byte(p, kGender) = d.Gender;
  EncodePairText(d.Location, p, kLocation, kLocationBytes);
  WriteU64LE(p, kPoints, WireAmount(d.Points));
  WriteU64LE(p, kCredit, WireAmount(d.Credit));
  WriteU64LE(p, kGold, WireAmount(d.Gold));
  EncodePairText(d.LevelText, p, kLevelText, kLevelTextBytes);
  WriteU32LE(p, kLoginCount, static_cast<std::uint32_t>(d.LoginCount));
  WriteU32LE(p, kDropCount, static_cast<std::uint32_t>(d.DropCount));
  WriteU32LE(p, kWins, static_cast<std::uint32_t>(d.Wins));
  WriteU32LE(p, kLosses, static_cast<std::uint32_t>(d.Losses));
  PutSingleBytes(d.AccountName, p, kAccountName, kAccountNameBytes);
  EncodePairText(d.Title, p, kTitle, kTitleBytes);
  PutSingleBytes(d.VoiceGroup, p, kVoiceGroup, kVoiceCodeBytes);
  PutSingleBytes(d.VoiceSet, p, kVoiceSet, kVoiceCodeBytes);
  WriteU64LE(p, kPlayerNumber, WireAmount(d.PlayerNumber));
}

bool PlayerDataCountsValid(const Packet& p) {
  for (std::size_t count : {kLoginCount, kDropCount, kWins, kLosses}) {
    if (Byte(p, count + 3) >= 0x80) return false;
  }
  return true;
}

}  // namespace tarvel
