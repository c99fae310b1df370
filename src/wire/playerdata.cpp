#include "wire/playerdata.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include "wire/packettext.h"

namespace tarvel {
namespace {

constexpr const char* kCodePage = "GBK";

QString DecodeGbk(const QByteArray& raw) {
  // Stateless, so that a lone lead byte at the end shows as a character instead of vanishing.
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
    for (char b : c) packet[pos++] = static_cast<std::uint8_t>(b);
  }
}

void PutSingleBytes(const QString& text, Packet& packet, std::size_t first, std::size_t count) {
  std::size_t pos = first;
  for (QChar c : text) {
    if (pos >= first + count) break;
    packet[pos++] = c.unicode() <= 0x7F ? static_cast<std::uint8_t>(c.unicode()) : '?';
  }
}

}  // namespace

std::uint64_t ReadU64LE(const Packet& packet, std::size_t first) {
  std::uint64_t v = 0;
  for (std::size_t i = 8; i-- > 0;) v = v * 256 + packet[first + i];
  return v;
}

std::uint32_t ReadU32LE(const Packet& packet, std::size_t first) {
  std::uint32_t v = 0;
  for (std::size_t i = 4; i-- > 0;) v = v * 256 + packet[first + i];
  return v;
}

void WriteU64LE(Packet& packet, std::size_t first, std::uint64_t value) {
  for (std::size_t i = 0; i < 8; ++i)
    packet[first + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void WriteU32LE(Packet& packet, std::size_t first, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    packet[first + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

QString DecodePairText(const Packet& packet, std::size_t first, std::size_t count) {
  QString out;
  for (std::size_t k = 0; k < count && first + k < kPacketSize; k += 2) {
    const std::uint8_t lead = packet[first + k];
    if (lead == 0) break;
    const std::uint8_t trail = first + k + 1 < kPacketSize ? packet[first + k + 1] : 0;
    if (lead >= 0x80) {
      QByteArray raw;
      raw.append(static_cast<char>(lead));
      raw.append(static_cast<char>(trail));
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
      packet[pos++] = static_cast<std::uint8_t>(c[0]);
      packet[pos++] = static_cast<std::uint8_t>(c[1]);
      continue;
    }
    if (pos + 1 > end) return false;
    packet[pos++] = static_cast<std::uint8_t>(c[0]);
    // Keep pairs in step: a single byte gets a single-byte partner or a 0 pad.
    const bool partner = i + 1 < chars.size() && chars[i + 1].size() == 1;
    if (partner) {
      if (pos + 1 > end) return false;
      packet[pos++] = static_cast<std::uint8_t>(chars[++i][0]);
    } else if (pos < end) {
      packet[pos++] = 0;
    }
  }
  return true;
}

QString DecodeDisplayName(const Packet& packet) {
  using namespace playerdata;
  QByteArray raw;
  std::size_t i = kDisplayName;
  while (i < kDisplayNameEnd && packet[i] != 0) {
    const std::uint8_t b = packet[i];
    if (b >= 0x80 && i + 1 < kDisplayNameEnd) {
      raw.append(static_cast<char>(b));
      raw.append(static_cast<char>(packet[i + 1]));
      i += 2;
    } else {
      raw.append(static_cast<char>(b));
      i += 1;
    }
  }
  return DecodeGbk(raw);
}

void EncodePlayerData(const PlayerData& d, std::uint8_t seatBit, Packet& p) {
  using namespace playerdata;
  for (std::size_t i = kDisplayName; i < kBlockEnd; ++i) p[i] = 0;
  PutGbk(d.DisplayName, p, kDisplayName, kDisplayNameEnd - kDisplayName);
  PutSingleBytes(d.PortraitCode, p, kPortraitCode, kPortraitCodeBytes);
  p[kGender] = d.Gender;
  EncodePairText(d.Location, p, kLocation, kLocationBytes);
  WriteU64LE(p, kPoints, d.Points);
  WriteU64LE(p, kCredit, d.Credit);
  WriteU64LE(p, kGold, d.Gold);
  EncodePairText(d.LevelText, p, kLevelText, kLevelTextBytes);
  WriteU32LE(p, kLoginCount, static_cast<std::uint32_t>(d.LoginCount));
  WriteU32LE(p, kDropCount, static_cast<std::uint32_t>(d.DropCount));
  WriteU32LE(p, kWins, static_cast<std::uint32_t>(d.Wins));
  WriteU32LE(p, kLosses, static_cast<std::uint32_t>(d.Losses));
  PutSingleBytes(d.AccountName, p, kAccountName, kAccountNameBytes);
  EncodePairText(d.Title, p, kTitle, kTitleBytes);
  p[kReady] = d.Ready ? kReadyFlag : 0;
  PutSingleBytes(d.VoiceGroup, p, kVoiceGroup, kVoiceCodeBytes);
  PutSingleBytes(d.VoiceSet, p, kVoiceSet, kVoiceCodeBytes);
  WriteU64LE(p, kPlayerNumber, (d.PlayerNumber & ~std::uint64_t{0x0F}) | (seatBit & 0x0F));
}

bool PlayerDataIsValid(const Packet& p) {
  using namespace playerdata;
  for (std::size_t count : {kLoginCount, kDropCount, kWins, kLosses}) {
    if (p[count + 3] >= 0x80) return false;
  }
  return IsSeatBit(p[kPlayerNumber] & 0x0F);
}

}  // namespace tarvel
