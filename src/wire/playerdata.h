#pragma once
// The player-data block that PlayerJoin carries (packet bytes 16..233): what the table knows
// about one player. The same type serves the server that writes it and the client that keeps it.

#include <QString>
#include <cstddef>
#include <cstdint>

#include "wire/packet.h"

namespace tarvel {

inline const QString kDefaultPortraitCode = QStringLiteral("m1");

struct PlayerData {
  QString DisplayName;      // GBK, at most 32 bytes
  QString PortraitCode;     // "m" or "w" and one or two digits; "m1" when the block gives none
  std::uint8_t Gender = 0;  // not 0 male, 0 female
  QString Location;         // at most 4 double-byte characters
  double Points = 0;        // whole numbers: unsigned 64-bit on the wire
  double Credit = 0;
  double Gold = 0;
  QString LevelText;  // at most 8 double-byte characters
  std::int32_t LoginCount = 0;
  std::int32_t DropCount = 0;
  std::int32_t Wins = 0;
  std::int32_t Losses = 0;
  QString AccountName;  // the login name: single-byte text, at most 16 characters
  QString Title;        // at most 12 double-byte characters
  QString VoiceGroup;   // single-byte text, at most 8 characters
  QString VoiceSet;
  // Unsigned 64-bit on the wire; the low nibble of its first byte is the joiner's seat bit.
  double PlayerNumber = 0;
  friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

// Every field rebuilt from bytes 16..233 of a PlayerJoin: fields whose bytes are 0 come out empty
// or 0 (the portrait code "m1"). Counts of 2^31 or more read as 2^31 - 1, the largest they hold.
PlayerData DecodePlayerInfo(const Packet& packet);

// Writes the block over bytes 16..233 (all of them, 0 where a field is shorter). Texts that do
// not fit their field are cut at a character boundary; amounts below 0 are written as 0.
void EncodePlayerData(const PlayerData& data, Packet& packet);

// Whether every count of the block is below 2^31.
bool PlayerDataCountsValid(const Packet& packet);

// Unsigned little-endian numbers.
std::uint64_t ReadU64LE(const Packet& packet, std::size_t first);
std::uint32_t ReadU32LE(const Packet& packet, std::size_t first);
void WriteU64LE(Packet& packet, std::size_t first, std::uint64_t value);
void WriteU32LE(Packet& packet, std::size_t first, std::uint32_t value);

// Text held as byte pairs: each pair is one GBK character (lead, trail); it ends at the first
// pair whose first byte is 0. A pair that starts with a single-byte character holds one or two
// single-byte characters (a 0 second byte is padding).
QString DecodePairText(const Packet& packet, std::size_t first, std::size_t count);
// Writes text in that form, at most count bytes, padding a single-byte character with 0 where a
// double-byte character follows. Returns false when the text had to be cut.
bool EncodePairText(const QString& text, Packet& packet, std::size_t first, std::size_t count);

}  // namespace tarvel
