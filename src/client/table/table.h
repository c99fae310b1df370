#pragma once
// The table model shared by every part of the client: seats, players and their cards, what the
// client knows about each player, and the flags that say which phase of a deal the table is in.
// Every per-seat array is indexed by screen position: 0 own seat (bottom), 1 left, 2 top,
// 3 right.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "client/play/playerinfo.h"
#include "client/table/hidemode.h"
#include "client/table/phase.h"
#include "client/ui/mainform.h"
#include "wire/cards.h"

namespace tarvel {

constexpr int kHandSlots = 10;
constexpr int kTableCardsSize = 27;

// The inactive marks of the button panel AnNiu(0..8). Anyone reads them; they change only by
// the panel's events below. Inactive, the start/continue button ignores clicks.
class PanelButtonMarks {
 public:
  bool operator[](int button) const { return marks_.at(static_cast<std::size_t>(button)); }
  // The table was laid out: every button takes clicks but start, which waits for the own seat.
  void LaidOut() {
    marks_ = {};
    marks_[kContinueButton] = true;
  }
  // The start/continue button takes its next click: the own seat is taken, a deal settled, or a
  // new connection began.
  void ArmContinue() { marks_[kContinueButton] = false; }
  // The start/continue button is spent: it was clicked, a deal began, its time ran out or the
  // table closed.
  void SpendContinue() { marks_[kContinueButton] = true; }
  // Every button ignores clicks, as before the table is laid out.
  void SpendAll() { marks_.fill(true); }
  // The record and history buttons take clicks: the table has filled.
  void OpenRecordButtons() {
    marks_[kRecordButton] = false;
    marks_[kHistoryButton] = false;
  }

 private:
  std::array<bool, kPanelButtons> marks_{};
};

struct HandSlot {
  CardWord Card = 0;
  // Element of the seat's card image group that shows this slot; -1 for none.
  std::int16_t Picture = -1;
};

struct PlayerRecord {
  QString Name;
  std::uint8_t SeatBit = 0;
  // Anchor of the row of this seat's played cards, in surface pixels (set by the table reset).
  std::int16_t PlayLeft = 0;
  std::int16_t PlayTop = 0;
  std::array<HandSlot, kHandSlots> Hand{};
  // Valid slots 0 .. CardCount - 1.
  std::int16_t CardCount = 0;
};

// Trick bookkeeping by screen position: rows 0..26 hold card image elements, row 27 the count.
constexpr int kTrickRows = 28;
constexpr int kTrickCountRow = 27;
using TrickTable = std::array<std::array<std::int16_t, kTrickRows>, kSeats>;

// A red ace seat that is not revealed.
constexpr std::int16_t kNoSeat = 5;

class Table {
 public:
  std::array<PlayerRecord, kSeats> Players;
  std::array<PlayerInfoRecord, kSeats> PlayerInfo;

  // Phase of the deal, changed by the transitions of phase.h: a deal is being played; the
  // table has been reset for the next deal; the own seat may play or pass now; the play
  // controls of the own turn are up.
  PhaseFlag HandInProgress;
  PhaseFlag TablePrepared;
  PhaseFlag MyTurnToPlay;
  PhaseFlag PlayControlsShown;
  // Whether the previous-trick button may show a trick; whether the own turn starts a trick.
  bool PrevTrickShowable = false;
  bool OwnTurnLeads = false;
  // The play to beat: its type as a card count (0 when the own seat leads), its cards as
  // rank * 256 + suit bit.
  int TableType = 0;
  std::int16_t TableCount = 0;
  std::array<std::int32_t, kTableCardsSize> TableCards{};
  std::int16_t CountdownSeconds = 0;
  std::int16_t TurnSeconds = 10;
  std::int16_t FinishedCount = 0;

  // Top of an unpicked own card; a card is picked when its image's top is above it.
  std::int16_t HandBaseTop = 0;
  // Deal messages since start-up or leaving; whether cardImage0(9) exists for this deal.
  std::uint16_t DealCount = 0;
  bool TenthSlotLoaded = false;

  // Seat membership.
  std::uint16_t SeatsSeen = 0;    // PlayerJoin messages since the last state reset
  std::uint16_t SeatedCount = 0;  // occupied positions
  bool VoicesAssigned = false;

  // Launch options.
  bool WatchMode = false;
  bool AutoPlayMode = false;
  std::uint8_t MissedTurnLimit = 0;

  // Declaration round.
  std::int16_t RedAceASeat = kNoSeat;
  std::int16_t RedAceBSeat = kNoSeat;
  bool DeclareCountdownOn = false;
  std::int16_t DeclareDefaultButton = 0;
  // AutoPlayMode: by position, team:: marks; during the round the seats that answered an offer,
  // from the first play what the own seat can tell of the teams.
  std::array<std::int16_t, 4> TeamMark{};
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
  // The own turn runs: its running out answers for the player.
  bool OwnTurnPending = false;
  // The own play sent to the server (the hand slots it took), until a notice of the own seat
  // answers it; back into the hand when the server answered the turn otherwise.
  std::vector<HandSlot> OwnPlaySent;
  // Where the next hint request starts, from the lowest card; 0 when a turn opens.
  std::int16_t HintCursor = 0;
  // AutoPlayMode: the own team, and the team of the last other seat that played cards.
  std::int16_t OwnTeamMark = 0;
  std::int16_t LastPlayTeamMark = 0;

  // The hide key's state, undone when the window is restored (table/hidemode.h).
  HideFlag HideKeyPressed;
  HideFlag HiddenMode;
  HideFlag QuickAnswers;
  std::int16_t MissedTurns = 0;
  // The chat-window shortcut: Alt seen, C seen, with no other key since.
  std::array<bool, 2> AltPressed{};

  PanelButtonMarks ButtonInactive;

  std::uint8_t OwnSeatBit() const { return Players[0].SeatBit; }
};

}  // namespace tarvel
