#pragma once
// What the server knows about a player, and the player-data block of PlayerJoin built from it.

#include <QString>
#include <cstdint>

#include "wire/packet.h"

namespace tarvel::server {

constexpr std::uint64_t kStartingGold = 50000;
constexpr std::uint64_t kStartingCredit = 100;
constexpr std::uint64_t kFleeCreditPenalty = 10;
constexpr int kMaxLoginName = 16;

struct Account {
  QString loginName;    // single-byte text, at most 16 characters
  QString displayName;  // GBK, at most 32 bytes
  QString portrait = QStringLiteral("m1");
  std::uint8_t gender = 1;
  QString location;  // at most 4 double-byte characters
  std::uint64_t points = 0;
  std::uint64_t credit = kStartingCredit;
  std::uint64_t gold = kStartingGold;
  std::int32_t logins = 0;
  std::int32_t drops = 0;
  std::int32_t wins = 0;
  std::int32_t losses = 0;
  std::uint64_t number = 0;  // the player's number; the low nibble travels as the seat bit
  bool computer = false;
};

// A login name the server accepts: 1..16 printable ASCII characters.
bool ValidLoginName(const QString& name);

// A new player's record, its look drawn from the name so it stays the same between runs.
Account NewAccount(const QString& loginName, std::uint64_t number);
// A computer player for seat s of a table.
Account ComputerAccount(int tableId, int seat);

// PlayerJoin (type 20) of `joiner` sitting at joinerSeatBit, as the seat recipientSeatBit sees it.
Packet PlayerJoinPacket(const Account& joiner, std::uint8_t joinerSeatBit, bool ready,
                        std::uint8_t recipientSeatBit);

}  // namespace tarvel::server
