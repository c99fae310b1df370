#include "client/ui/keyboardplay.h"

#include <algorithm>

#include "client/client.h"
#include "client/table/handdisplay.h"
#include "client/ui/handselection.h"

namespace tarvel {
namespace {

// The mark stands above the highest a picked card goes, so picking never covers it.
constexpr double kMarkHeight = 16;

}  // namespace

bool KeyboardPlay::OwnTurn() const {
  const Table& t = client_.table;
  return t.MyTurnToPlay && t.PlayControlsShown;
}

void KeyboardPlay::KeyDown(const InputEvent& event) {
  // Not while the table is being left: the leave has been sent.
  if (!OwnTurn() || client_.leaving.CurrentStage() != Leaving::Stage::Idle) return;
  const int modifiers = event.shift & (shiftkey::kCtrl | shiftkey::kAlt);
  if (modifiers == 0) {
    switch (event.key) {
      case vk::kLeft:
        MoveFocus(-1);
        break;
      case vk::kRight:
        MoveFocus(1);
        break;
      case vk::kUp:
        PickFocused(true);
        break;
      case vk::kDown:
        PickFocused(false);
        break;
      default:
        return;
    }
  } else if (modifiers == shiftkey::kCtrl) {
    switch (event.key) {
      case vk::kReturn:
        PressButton(kPlayButton);
        break;
      case vk::kH:
        PressButton(kHintButton);
        break;
      case vk::kP:
        PressButton(kPassButton);
        break;
      default:
        return;
    }
  } else {
    return;
  }
  if (!client_.Ended()) ShowFocus();
}

void KeyboardPlay::PickFocused(bool raise) {
  if (focus_ < 0 || focus_ >= client_.table.Players[0].CardCount) return;
  const int element = client_.table.Players[0].Hand[static_cast<std::size_t>(focus_)].Picture;
  if (SlotPicked(client_, focus_) != raise) {
    CardImageMouseDown(client_, element, mousebutton::kLeft);
  }
}

void KeyboardPlay::MoveFocus(int step) {
  const int count = std::clamp<int>(client_.table.Players[0].CardCount, 0, kHandSlots);
  if (count == 0) return;
  // The first move enters the hand from the side it points at.
  if (focus_ < 0)
    focus_ = step < 0 ? count - 1 : 0;
  else
    focus_ = std::clamp(focus_ + step, 0, count - 1);
}

void KeyboardPlay::PressButton(int n) {
  // Only a button the player could click: the pass button is not up on a lead.
  const Control& button = client_.screen.MainForm()(mainform::Operation, n);
  if (!button.visible || !button.enabled) return;
  InputEvent click;
  click.kind = ControlEvent::Click;
  click.button = mousebutton::kLeft;
  client_.OnControlEvent(mainform::kForm.Name(), mainform::Operation.Name(), n, click);
}

void KeyboardPlay::ShowFocus() {
  MainFormWindow& main = client_.screen.MainForm();
  Control& mark = main(mainform::KeyFocus);
  const PlayerRecord& own = client_.table.Players[0];
  const int count = std::clamp<int>(own.CardCount, 0, kHandSlots);
  if (focus_ >= count) focus_ = count - 1;
  const ControlArray& hand = main[mainform::cardImage0];
  const int element = focus_ >= 0 ? own.Hand[static_cast<std::size_t>(focus_)].Picture : -1;
  if (!OwnTurn() || !hand.Loaded(element)) {
    mark.visible = false;
    return;
  }
  // Over the part of the card that the next one leaves uncovered.
  const Control& card = hand[element];
  double width = card.width;
  if (focus_ + 1 < count) {
    const int next = own.Hand[static_cast<std::size_t>(focus_ + 1)].Picture;
    if (hand.Loaded(next)) width = std::clamp(hand[next].left - card.left, 1.0, card.width);
  }
  const double top = client_.table.HandBaseTop - card.height * kPickedRaise - kMarkHeight;
  mark.Place(card.left, top, width, kMarkHeight);
  mark.visible = true;
  main.BringToFront(mark);
}

}  // namespace tarvel
