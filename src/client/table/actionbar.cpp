/*
 * Handles the action bar and declaration buttons on the table. OperationClick sends play, hint,
 * pass, previous trick and restore to their actions. A pass stops the turn clock and puts the
 * normal pictures back on the turn buttons. The previous trick view swaps the visible cards
 * between CurrentTrickTable and PreviousTrickTable and enables Timerformer, whose tick
 * EndPreviousTrickView swaps them back. Declaration buttons answer with the word their stored code
 * maps to. The hover picture state lives in Table's HoverIdle, HoverButton and HoverPictureId,
 * which DeclareButtonMouseMove sets and RestoreDeclareButtonHover clears.
 */
#include "client/table/actionbar.h"

#include <algorithm>

#include "client/client.h"
#include "client/table/declarationwords.h"
#include "client/table/handdisplay.h"
#include "client/ui/picturetables.h"
#include "wire/dealmessages.h"

namespace tarvel {
namespace {

// ActionButtonPictureIds entries of the normal play, hint and pass pictures.
constexpr int kTurnButtonPictures[] = {0, 3, 6};

bool ValidDeclareButton(int n) { return n >= 0 && n < kDeclareButtons; }

// Returns nullopt for an index outside DeclareButtonCode or for a code that no word carries.
std::optional<DeclarationWord> WordOfButton(const Client& client, int n) {
  const auto& codes = client.table.DeclareButtonCode;
  if (n < 0 || n >= static_cast<int>(codes.size())) return std::nullopt;
  return WordOfCode(codes[static_cast<std::size_t>(n)]);
}

// Shows or hides, for every seat, the card images one trick table lists.
void ShowTrick(Client& client, const TrickTable& trick, bool visible) {
  MainFormWindow& main = client.screen.MainForm();
  for (int p = 0; p < kSeats; ++p) {
    const auto& column = trick[static_cast<std::size_t>(p)];
    ControlArray& cards = main[kCardImages[p]];
    // The card count is stored in row kTrickCountRow and clamped so the rows read always stay
    // below it. Example: a count of 3 reads rows 0 to 2.
    const int count = std::clamp<int>(column[kTrickCountRow], 0, kTrickCountRow);
    for (int row = 0; row < count; ++row) {
      const int e = column[static_cast<std::size_t>(row)];
      // Skips an element that is no longer loaded instead of touching it.
      if (!cards.Loaded(e)) continue;
      Control& c = cards[e];
      c.visible = visible;
      // Shown cards are raised above the rest. Hidden ones keep their order.
      if (visible) main.BringToFront(c);
    }
  }
}

void ShowPreviousTrick(Client& client) {
  Table& table = client.table;
  // PrevTrickShowable stays false while the old trick is up, so a second click does nothing until
  // EndPreviousTrickView sets it again.
  if (!table.HandInProgress || !table.PrevTrickShowable) return;
  table.PrevTrickShowable = false;
  ShowTrick(client, table.CurrentTrickTable, false);
  ShowTrick(client, table.PreviousTrickTable, true);
  client.timers[timername::kFormer].SetEnabled(true);
}

void Pass(Client& client) {
  Table& table = client.table;
  MainFormWindow& main = client.screen.MainForm();
  client.sound.PlayEffect(Effect::Pass);
  // The effect always plays, but the pass goes to the server only on the own turn.
  if (table.MyTurnToPlay) client.plays.SendPass();
  client.tableTimer.Halt(duty::kTurnCountdown);
  client.countdowns.HideClock();
  phase::ControlsClosed(table);
  HideTurnButtons(client);
  LowerRaisedCards(client);
  const auto& ids = client.pictures.ActionButtonPictureIds;
  // Resets play, hint and pass to their normal pictures, so any hover or pressed look is dropped.
  for (int i = kPlayButton; i <= kPassButton; ++i) {
    SetPictureFromResource(client, ids[static_cast<std::size_t>(kTurnButtonPictures[i])],
                           main(mainform::Operation, i));
  }
}

}  // namespace

// A pass click resets CountdownSeconds and switches off the turn countdown before the turn check,
// so the clock stops even off turn. HideChuPai runs for every button.
void OperationClick(Client& client, int n) {
  if (!client.transport.SessionActive) return;
  Table& table = client.table;
  if (n == kPassButton) {
    table.CountdownSeconds = table.TurnSeconds;
    client.tableTimer.SwitchOff(duty::kTurnCountdown);
    client.countdowns.HideClock();
  }
  client.plays.HideChuPai();
  // Buttons below sort require the own turn, and acting resets MissedTurns.
  if (n < kSortButton) {
    if (!table.MyTurnToPlay) return;
    table.MissedTurns = 0;
  }
  switch (n) {
    case kPlayButton:
      client.plays.SubmitPlay();
      break;
    case kHintButton:
      client.sound.PlayEffect(Effect::Hint);
      client.plays.Hint();
      break;
    case kPassButton:
      Pass(client);
      break;
    case kPreviousTrickButton:
      ShowPreviousTrick(client);
      break;
    case kRestoreButton:
      LowerRaisedCards(client);
      break;
    default:  // sorting needs no click: the hand is always in order
      break;
  }
}

// The timer is disabled first so the view ends once. The two tricks are then swapped back in the
// reverse order of ShowPreviousTrick.
void EndPreviousTrickView(Client& client) {
  Table& table = client.table;
  client.timers[timername::kFormer].SetEnabled(false);
  ShowTrick(client, table.PreviousTrickTable, false);
  ShowTrick(client, table.CurrentTrickTable, true);
  table.PrevTrickShowable = true;
}

void HideDeclareButtons(Client& client, int count) {
  MainFormWindow& main = client.screen.MainForm();
  // The bound is clamped to kDeclareButtons. A count of zero or less hides none.
  for (int i = 0; i < std::min(count, kDeclareButtons); ++i) {
    Control& button = main(mainform::btnJiaofen, i);
    button.visible = false;
    button.enabled = false;
  }
}

void HideTurnButtons(Client& client) {
  MainFormWindow& main = client.screen.MainForm();
  for (int i = kPlayButton; i <= kPassButton; ++i) {
    Control& button = main(mainform::Operation, i);
    button.visible = false;
    button.enabled = false;
  }
}

// The countdown flag drops first. The clock is hidden and DeclareTicks zeroed even when the button
// carries no word and nothing is sent.
void DeclareButtonClick(Client& client, int n) {
  if (!client.transport.SessionActive) return;
  Table& table = client.table;
  table.DeclareCountdownOn = false;
  if (const std::optional<DeclarationWord> word = WordOfButton(client, n)) {
    HideDeclareButtons(client, 2);  // the offer's two
    // Answers with the own seat bit and the word's AnswerValue.
    client.transport.SendPacket(BuildDeclarationAnswer({table.OwnSeatBit(), word->AnswerValue}));
  }
  client.tableTimer.DeclareTicks = 0;
  client.countdowns.HideClock();
}

// Acts only while HoverIdle is true, so repeated moves over a button do not reload its picture.
// HoverIdle goes false before the word check, even for a button without a word.
void DeclareButtonMouseMove(Client& client, int n) {
  Table& table = client.table;
  if (!table.HoverIdle || !ValidDeclareButton(n)) return;
  table.HoverIdle = false;
  table.HoverButton = static_cast<std::int16_t>(n);
  const std::optional<DeclarationWord> word = WordOfButton(client, n);
  if (!word) return;
  const auto& ids = client.pictures.DeclareButtonPictureIds;
  // Normal pictures sit at even entries and hover pictures at the next odd one. Example:
  // PictureIndex 3 uses normal 6 and hover 7.
  const int hover = ids[static_cast<std::size_t>(2 * word->PictureIndex + 1)];
  SetPictureFromResource(client, hover, client.screen.MainForm()(mainform::btnJiaofen, n));
  table.HoverPictureId = static_cast<std::int16_t>(hover);
}

// HoverIdle is set before the index check, so an invalid HoverButton still ends the hover state.
void RestoreDeclareButtonHover(Client& client) {
  Table& table = client.table;
  if (table.HoverIdle) return;
  table.HoverIdle = true;
  const int n = table.HoverButton;
  if (!ValidDeclareButton(n)) return;
  // The normal picture precedes the hover picture; the button keeps its code.
  SetPictureFromResource(client, table.HoverPictureId - 1,
                         client.screen.MainForm()(mainform::btnJiaofen, n),
                         table.DeclareButtonCode[static_cast<std::size_t>(n)]);
}

void RegisterActionBar(Client& client) {
  Input& in = client.input;
  in.On(mainform::Operation, ControlEvent::Click,
        [&client](int index, const InputEvent&) { OperationClick(client, index); });
  in.On(mainform::btnJiaofen, ControlEvent::Click,
        [&client](int index, const InputEvent&) { DeclareButtonClick(client, index); });
  in.On(mainform::btnJiaofen, ControlEvent::MouseMove,
        [&client](int index, const InputEvent&) { DeclareButtonMouseMove(client, index); });
}

}  // namespace tarvel
