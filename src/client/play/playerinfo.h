#pragma once
// What the client knows about each player at the table, from the player-data block of PlayerJoin
// and updated by each settlement.

#include <QString>
#include <cstdint>

#include "wire/packet.h"

namespace tarvel {

struct PlayerInfoRecord {
  QString DisplayName;
  QString PortraitCode;     // "m" or "w" and one or two digits
  std::uint8_t Gender = 0;  // not 0 male, 0 female
  QString Location;
  double Points = 0;
  double Credit = 0;
  double Gold = 0;
  QString LevelText;
  std::int32_t LoginCount = 0;
  std::int32_t DropCount = 0;
  std::int32_t Wins = 0;
  std::int32_t Losses = 0;
  QString AccountName;
  QString Title;
  QString VoiceGroup;
  QString VoiceSet;
  std::uint8_t VoiceKind = 0;
  double PlayerNumber = 0;
};

inline const QString kDefaultPortraitCode = QStringLiteral("m1");

// Rebuilds every field from bytes 16..233 of a PlayerJoin; VoiceKind is left alone. The caller
// checks the packet with PlayerDataIsValid first.
void DecodePlayerInfo(PlayerInfoRecord& record, const Packet& packet);

// When a player leaves: texts empty and numbers 0; AccountName, Title, the voice codes and
// PlayerNumber keep their values.
void ClearPlayerInfo(PlayerInfoRecord& record);

// Index into the portrait table: the number after the letter minus 1 (10 or more, or below 0,
// gives 0), plus 10 for a "w" code.
int PortraitIndex(const QString& portraitCode);

}  // namespace tarvel
