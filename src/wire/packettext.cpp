/*
 * Converts between QString and the two text forms packets use: single-byte names, where each byte
 * is one character, and GBK text, where a lead byte takes a trail byte. Encoding uses a fresh
 * encoder for each character, so a character GBK cannot hold becomes '?' without disturbing its
 * neighbours. CharacterLength keeps surrogate pairs together.
 */
#include "wire/packettext.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "wire/packetbytes.h"

namespace tarvel {
namespace {

constexpr const char* kCodePage = "GBK";

// One character of text at i (a surrogate pair counts as one); returns its length in QChars.
qsizetype CharacterLength(const QString& text, qsizetype i) {
  return (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
             ? 2
             : 1;
}

}  // namespace

QString DecodeNameBytes(const Packet& packet, std::size_t first, std::size_t count) {
  QString out;
  for (std::size_t i = first; i < first + count && i < kPacketSize; ++i) {
    if (Byte(packet, i) == 0) break;
    out.append(QChar(Byte(packet, i)));
  }
  return out;
}

QString DecodePacketText(const Packet& packet, std::size_t first, std::size_t end) {
  QByteArray raw;
  end = std::min(end, kPacketSize);
  std::size_t i = first;
  while (i < end && Byte(packet, i) != 0) {
    if (Byte(packet, i) >= 0x80) {
      raw.append(static_cast<char>(Byte(packet, i)));
      // The trail byte is taken even at the end of the field, as the lead byte demands.
      raw.append(i + 1 < kPacketSize ? static_cast<char>(Byte(packet, i + 1)) : '\0');
      i += 2;
    } else {
      raw.append(static_cast<char>(Byte(packet, i)));
      i += 1;
    }
  }
  return FromGbk(raw);
}

QByteArray ToGbk(const QString& text) {
  QByteArray out;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype n = CharacterLength(text, i);
    QStringEncoder encoder(kCodePage);
    const QByteArray one = encoder(QStringView(text).mid(i, n));
    out.append(encoder.hasError() || one.isEmpty() ? QByteArray("?") : one);
    i += n;
  }
  return out;
}

QString FromGbk(const QByteArray& bytes) {
  QStringDecoder decoder(kCodePage);
  return decoder(bytes);
}

bool EncodePacketText(const QString& text, Packet& packet) {
  bool clean = true;
  std::size_t pos = kTextStart;
  int characters = 0;
  for (qsizetype i = 0; i < text.size() && characters < kMaxTextCharacters; ++characters) {
    const qsizetype n = CharacterLength(text, i);
    QStringEncoder encoder(kCodePage);
    QByteArray one = encoder(QStringView(text).mid(i, n));
    // Output longer than two bytes is replaced too, so each character takes one or two bytes. This
    // way 100 characters end by byte 215, and the zeroing loop after the main loop clears the
    // rest.
    if (encoder.hasError() || one.isEmpty() || one.size() > 2) {
      one = "?";
      clean = false;
    }
    for (char c : one) Byte(packet, pos++) = static_cast<std::uint8_t>(c);
    i += n;
  }
  for (; pos < kPacketSize; ++pos) Byte(packet, pos) = 0;
  return clean;
}

bool EncodeNameBytes(const QString& text, Packet& packet, std::size_t first, std::size_t maxBytes) {
  // The whole text is checked before any byte is written, so a refused name leaves the packet
  // untouched. text.size() counts QChars, which matches the byte count once every character is
  // below 0x80.
  if (static_cast<std::size_t>(text.size()) > maxBytes || first + text.size() > kPacketSize) {
    return false;
  }
  for (QChar c : text) {
    if (c.unicode() > 0x7F) return false;
  }
  for (qsizetype i = 0; i < text.size(); ++i) {
    Byte(packet, first + i) = static_cast<std::uint8_t>(text.at(i).unicode());
  }
  return true;
}

}  // namespace tarvel
