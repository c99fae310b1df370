#pragma once
// Text inside packets: single-byte names and GBK (code page 936) text, whatever the system locale.

#include <QString>
#include <cstddef>

#include "wire/packet.h"

namespace tarvel {

constexpr std::size_t kTextStart = 16;
constexpr int kMaxTextCharacters = 100;

// Up to count bytes from first, stopping at a 0 byte; each byte is one character.
QString DecodeNameBytes(const Packet& packet, std::size_t first, std::size_t count);

// GBK text from first up to (not including) end, stopping at a 0 byte. A lead byte (0x80 or
// above) always takes the next byte with it.
QString DecodePacketText(const Packet& packet, std::size_t first, std::size_t end);

// Writes at most the first 100 characters of text as GBK from byte 16 on and zeroes every byte
// after the last one written. A character GBK cannot hold is written as '?'. Returns false when
// any character had to be replaced.
bool EncodePacketText(const QString& text, Packet& packet);

// GBK bytes of text (no cut, '?' for what GBK cannot hold).
QByteArray ToGbk(const QString& text);
QString FromGbk(const QByteArray& bytes);

// Writes text as single bytes from first, at most maxBytes; false (nothing written) when a
// character does not fit in one byte or the text is longer than maxBytes.
bool EncodeNameBytes(const QString& text, Packet& packet, std::size_t first, std::size_t maxBytes);

}  // namespace tarvel
