#pragma once
// The table model shared by every part of the client: seats, players and table-state flags.

#include <QString>
#include <array>
#include <cstdint>

namespace tarvel {

struct PlayerRecord {
  QString Name;
  std::uint8_t SeatBit = 0;
};

class Table {
 public:
  // By screen position: 0 own seat (bottom), 1 left, 2 top, 3 right.
  std::array<PlayerRecord, 4> Players;

  bool HandInProgress = false;
  bool TablePrepared = false;
  bool MyTurnToPlay = false;

  std::uint8_t OwnSeatBit() const { return Players[0].SeatBit; }
};

}  // namespace tarvel
