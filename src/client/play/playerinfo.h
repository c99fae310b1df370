#pragma once
// What the client knows about each player at the table, from the player-data block of PlayerJoin
// and updated by each settlement.

#include <QString>
#include <cstdint>

#include "wire/playerdata.h"

namespace tarvel {

// What the server says about a player, and what the client adds to it.
struct PlayerInfoRecord : PlayerData {
  std::uint8_t VoiceKind = 0;  // 3 or 2, from the voice assignment
};

// The server's fields from a PlayerJoin; VoiceKind is left alone.
void TakePlayerData(PlayerInfoRecord& record, const PlayerData& data);

// When a player leaves: texts empty and numbers 0; AccountName, Title, the voice codes and
// PlayerNumber keep their values.
void ClearPlayerInfo(PlayerInfoRecord& record);

// Index into the portrait table: the number after the letter minus 1 (10 or more, or below 0,
// gives 0), plus 10 for a "w" code.
int PortraitIndex(const QString& portraitCode);

}  // namespace tarvel
