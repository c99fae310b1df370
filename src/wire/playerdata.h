#pragma once
// The player-data block of PlayerJoin (type 20), bytes 16..233 of the packet, and the pieces of
// the same message around it. Offsets are packet byte indices.

#include <QString>
#include <cstddef>
#include <cstdint>

#include "wire/packet.h"

namespace tarvel {

namespace playerdata {
constexpr std::size_t kDisplayName = 16;  // GBK text up to (not including) byte 48
constexpr std::size_t kDisplayNameEnd = 48;
constexpr std::size_t kPortraitCode = 48;  // single-byte text, 16 bytes
constexpr std::size_t kPortraitCodeBytes = 16;
constexpr std::size_t kGender = 64;    // 0 female, otherwise male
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
constexpr std::size_t kAccountName = 168;  // single-byte text, 16 bytes: the login name
constexpr std::size_t kAccountNameBytes = 16;
constexpr std::size_t kTitle = 184;  // pair text, 24 bytes
constexpr std::size_t kTitleBytes = 24;
constexpr std::size_t kReady = 208;       // 1: already ready for the next deal
constexpr std::size_t kVoiceGroup = 210;  // single-byte text, 8 bytes
constexpr std::size_t kVoiceSet = 218;    // single-byte text, 8 bytes
constexpr std::size_t kVoiceCodeBytes = 8;
constexpr std::size_t kPlayerNumber = 226;  // as kPoints; low nibble of byte 226: seat bit
constexpr std::size_t kBlockEnd = 234;
constexpr std::uint8_t kReadyFlag = 1;
}  // namespace playerdata

// Login names in PlayerLeave and ReadyMark: single-byte text at 16..31.
constexpr std::size_t kMessageName = 16;
constexpr std::size_t kNameBytes = 16;

// What a server writes about one player.
struct PlayerData {
  QString DisplayName;   // GBK, at most 32 bytes
  QString PortraitCode;  // "m1".."m10", "w1".."w10"
  std::uint8_t Gender = 1;
  QString Location;
  std::uint64_t Points = 0;
  std::uint64_t Credit = 0;
  std::uint64_t Gold = 0;
  QString LevelText;
  std::int32_t LoginCount = 0;
  std::int32_t DropCount = 0;
  std::int32_t Wins = 0;
  std::int32_t Losses = 0;
  QString AccountName;
  QString Title;
  bool Ready = false;
  QString VoiceGroup;
  QString VoiceSet;
  std::uint64_t PlayerNumber = 0;  // its low nibble is replaced by the seat bit
};

// Writes the block, with seatBit in the low nibble of byte 226. Texts that do not fit their
// field are cut at a character boundary.
void EncodePlayerData(const PlayerData& data, std::uint8_t seatBit, Packet& packet);

// Whether the block can be valid: every count below 2^31 and a joiner's seat bit of 1, 2, 4 or 8.
bool PlayerDataIsValid(const Packet& packet);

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

// The display name: GBK text from 16 up to 48, where a lead byte at 47 is taken alone.
QString DecodeDisplayName(const Packet& packet);

// One bit of the low nibble: 1, 2, 4 or 8.
constexpr bool IsSeatBit(std::uint8_t v) { return v == 1 || v == 2 || v == 4 || v == 8; }

}  // namespace tarvel
