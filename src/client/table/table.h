#pragma once
// The table model shared by every part of the client: seats, players and their cards, what the
// client knows about each player, and the flags that say which phase of a deal the table is in.
// Every per-seat array is indexed by screen position: 0 own seat (bottom), 1 left, 2 top,
// 3 right.

#include <QString>
#include <array>
#include <cstdint>

#include "client/play/playerinfo.h"
#include "wire/cards.h"

namespace tarvel {

constexpr int kSeats = 4;
constexpr int kHandSlots = 10;
constexpr int kTableCardsSize = 27;
constexpr int kPanelButtons = 9;

struct HandSlot {
  CardWord Card = 0;
  // Element of the seat's card image group that shows this slot; -1 for none.
  std::int16_t Picture = -1;
};

struct PlayerRecord {
  QString Name;
  std::uint8_t SeatBit = 0;
  // Anchor of the row in which this seat's played cards are laid out (set by the table reset).
  std::int16_t PlayLeft = 0;
  std::int16_t PlayTop = 0;
  std::array<HandSlot, kHandSlots> Hand{};
  // Valid slots 0 .. CardCount - 1.
  std::int16_t CardCount = 0;
};

class Table {
 public:
  std::array<PlayerRecord, kSeats> Players;
  std::array<PlayerInfoRecord, kSeats> PlayerInfo;

  // Phase of the deal.
  bool HandInProgress = false;
  bool TablePrepared = false;
  bool MyTurnToPlay = false;
  bool PlayControlsShown = false;
  // The play to beat: its type as a card count (0 when the own seat leads), its cards as
  // rank * 256 + suit bit.
  int TableType = 0;
  std::int16_t TableCount = 0;
  std::array<std::int32_t, kTableCardsSize> TableCards{};
  std::int16_t CountdownSeconds = 0;
  std::int16_t TurnSeconds = 10;
  std::int16_t FinishedCount = 0;
  // Deal messages since joining; the first one resets the table.
  std::uint16_t DealCount = 0;
  // Top of an unselected own card; a card whose top is above it is selected.
  std::int16_t HandBaseTop = 0;

  // Seat membership.
  std::uint16_t SeatsSeen = 0;    // PlayerJoin messages since the last state reset
  std::uint16_t SeatedCount = 0;  // occupied positions
  bool VoicesAssigned = false;

  // Launch options and hidden play.
  bool WatchMode = false;
  bool AutoPlayMode = false;
  bool QuickAnswers = false;
  bool HiddenMode = false;
  std::uint8_t MissedTurnLimit = 0;

  // Inactive marks of the button panel AnNiu(0..8).
  std::array<bool, kPanelButtons> ButtonInactive{};

  std::uint8_t OwnSeatBit() const { return Players[0].SeatBit; }
};

}  // namespace tarvel
