#pragma once
// The table model shared by every part of the client: seats, players and table-state flags.

#include <QString>
#include <array>
#include <cstdint>

namespace tarvel {

struct PlayerRecord {
  QString Name;
  std::uint8_t SeatBit = 0;
  // Anchor of the row of this seat's played cards, in surface pixels (set by the table reset).
  std::int16_t PlayLeft = 0;
  std::int16_t PlayTop = 0;
  std::int16_t CardCount = 0;
};

constexpr int kPanelButtons = 9;

// Trick bookkeeping by screen position: rows 0..26 hold card image elements, row 27 the count.
constexpr int kTrickRows = 28;
constexpr int kTrickCountRow = 27;
using TrickTable = std::array<std::array<std::int16_t, kTrickRows>, 4>;

// A red ace seat that is not revealed.
constexpr std::int16_t kNoSeat = 5;

class Table {
 public:
  // By screen position: 0 own seat (bottom), 1 left, 2 top, 3 right.
  std::array<PlayerRecord, 4> Players;

  bool HandInProgress = false;
  bool TablePrepared = false;
  bool MyTurnToPlay = false;

  // Top of an unpicked own card; a card is picked when its image's top is above it.
  std::int16_t HandBaseTop = 0;
  // Deal messages since start-up or leaving; whether cardImage0(9) exists for this deal.
  std::uint16_t DealCount = 0;
  bool TenthSlotLoaded = false;

  // Declaration round.
  std::int16_t RedAceASeat = kNoSeat;
  std::int16_t RedAceBSeat = kNoSeat;
  bool DeclareCountdownOn = false;
  std::int16_t DeclareDefaultButton = 0;
  std::array<std::int16_t, 4> TeamMark{};
  std::int16_t TeamMarksSet = 0;
  std::array<std::int16_t, 11> DeclareButtonCode{};
  // Declaration-button hover: whether none shows its hover picture, which does, and its id.
  bool HoverIdle = true;
  std::int16_t HoverButton = 0;
  std::int16_t HoverPictureId = 0;

  // Plays.
  TrickTable CurrentTrickTable{};
  TrickTable PreviousTrickTable{};
  std::array<std::int16_t, 3> OpponentSlotBase{};
  std::int16_t PlayMessageCount = 0;
  std::int16_t BubbleSeat = 0;

  // The hide key's state, undone when the window is restored.
  bool HideKeyPressed = false;
  bool HiddenMode = false;
  bool QuickAnswers = false;
  std::int16_t TurnSeconds = 10;
  std::int16_t MissedTurns = 0;

  // Inactive marks of the button panel AnNiu(0..8).
  std::array<bool, kPanelButtons> ButtonInactive{};

  std::uint8_t OwnSeatBit() const { return Players[0].SeatBit; }
};

}  // namespace tarvel
