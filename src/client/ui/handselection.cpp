/*
 * Turns mouse and keyboard input on the table into card picks, plays and shortcuts. Left clicks on
 * own-hand card images raise or lower them against Table::HandBaseTop. A right click on a card or
 * the surface submits the picked cards when the play controls show on the own turn. Surface keys
 * go first to the score review, then printable text to chat. After that come Escape, F1 (the hide
 * key) and the Alt and C chat shortcut; other keys go to the keyboard handler.
 */
#include "client/ui/handselection.h"

#include <algorithm>

#include "client/client.h"
#include "client/session/leaving.h"
#include "client/table/hidemode.h"

namespace tarvel {
namespace {

// The right button on the own turn plays the picked cards.
void RightClickPlay(Client& client) {
  // A play by hand resets the missed-turn count before the cards are submitted.
  client.table.MissedTurns = 0;
  client.plays.SubmitPlay();
}

}  // namespace

bool IsOwnHandPicture(Client& client, int element) {
  const PlayerRecord& own = client.table.Players[0];
  // Only slots below CardCount are searched, with the count clamped to 0..kHandSlots so the range
  // stays inside the array.
  const auto end = own.Hand.begin() + std::clamp<int>(own.CardCount, 0, kHandSlots);
  return std::any_of(own.Hand.begin(), end,
                     [element](const HandSlot& slot) { return slot.Picture == element; });
}

void CardImageMouseDown(Client& client, int element, int button) {
  Table& table = client.table;
  if (button == mousebutton::kRight) {
    // The right button plays only with the controls shown, on the own turn and with an active
    // session; it never picks a card.
    if (table.PlayControlsShown && table.MyTurnToPlay && client.transport.SessionActive)
      RightClickPlay(client);
    return;
  }
  if (button != mousebutton::kLeft || !IsOwnHandPicture(client, element)) return;
  ControlArray& cards = client.screen.MainForm()[mainform::cardImage0];
  // An element that is not loaded is ignored, so no top is moved on a missing picture.
  if (!cards.Loaded(element)) return;
  Control& card = cards[element];
  // With HandBaseTop 400, an unpicked card's top goes to 400 minus kPickedRaise card heights. The
  // next click puts it back to 400, where this test sees it as unpicked again.
  if (card.top >= table.HandBaseTop) {
    card.top = table.HandBaseTop - card.height * kPickedRaise;
    client.sound.PlayEffect(Effect::CardRaised);
  } else {
    card.top = table.HandBaseTop;
    client.sound.PlayEffect(Effect::CardLowered);
  }
}

void SurfaceMouseDown(Client& client, int button) {
  client.screen[huifu::kForm].visible = false;
  client.screen[talk::kForm].visible = false;
  const Table& table = client.table;
  // Any click closes huifu and talk; a right click on the own turn also plays.
  if (button == mousebutton::kRight && table.PlayControlsShown && table.MyTurnToPlay) {
    if (!client.transport.SessionActive) return;
    RightClickPlay(client);
    // When the play ended the client, no other window is touched.
    if (client.Ended()) return;
  }
  // Score, hero and review close on every click except a right click on the own turn without an
  // active session.
  client.screen[score::kForm].visible = false;
  client.screen[hero::kForm].visible = false;
  client.scoreBoard.Review.Hide();
}

bool TypesText(const InputEvent& event) {
  // Text counts as typing when its first character prints and neither Ctrl nor Alt is held; Shift
  // still types.
  return !event.text.isEmpty() && event.text.front().isPrint() &&
         (event.shift & (shiftkey::kCtrl | shiftkey::kAlt)) == 0;
}

void SurfaceKeyDown(Client& client, const InputEvent& event) {
  auto& alt = client.table.AltPressed;
  // The score review sees the key first and can consume it.
  if (client.scoreBoard.Review.TableKey(event)) return;
  // Typing is chat, never play: the text goes to the chat box, which keeps the focus for the
  // rest of the line. The key is no part of the Alt and C shortcut either.
  if (TypesText(event)) {
    alt = {};
    client.chat.TypeFromTable(event.text);
    return;
  }
  switch (event.key) {
    case vk::kEscape:
      ToggleExitWindow(client);
      return;
    // Alt and C set their marks in either order; any other key clears both, so the chat window
    // opens only when they come with nothing between.
    case vk::kAlt:
      alt[0] = true;
      break;
    case vk::kC:
      alt[1] = true;
      break;
    case vk::kF1:
      alt = {};
      PressHideKey(client);
      // The hide key or keyboard handler can end the client; the shortcut check is then skipped.
      if (client.Ended()) return;
      break;
    default:
      alt = {};
      client.keyboard.KeyDown(event);
      if (client.Ended()) return;
      break;
  }
  if (alt[0] && alt[1]) {
    alt = {};
    client.chat.ShowChatWindow();
  }
}

void PressHideKey(Client& client) {
  Table& table = client.table;
  ScreenModel& screen = client.screen;
  // Unloads or hides every satellite window before hide mode is recorded; then the table and the
  // lobby are minimised.
  screen[information::kForm].Unload();
  screen[talk::kForm].visible = false;
  screen[huifu::kForm].visible = false;
  client.sound.settings.Unload();
  screen[frmexit::kForm].Unload();
  screen[hero::kForm].visible = false;
  screen[score::kForm].visible = false;
  client.scoreBoard.Review.Hide();
  screen[chupai::kForm].Unload();
  hidemode::Entered(table);
  screen.MainForm().state = WindowState::Minimized;
  client.lobby.MinimizeLobby();
}

void RegisterHandSelection(Client& client) {
  Input& in = client.input;
  in.On(mainform::cardImage0, ControlEvent::MouseDown,
        [&client](int e, const InputEvent& event) { CardImageMouseDown(client, e, event.button); });
  in.On(mainform::Pic1, ControlEvent::MouseDown,
        [&client](int, const InputEvent& event) { SurfaceMouseDown(client, event.button); });
  in.On(mainform::Pic1, ControlEvent::KeyDown,
        [&client](int, const InputEvent& event) { SurfaceKeyDown(client, event); });
  in.On(chupai::Label1, ControlEvent::Click,
        [&client](int, const InputEvent&) { client.plays.HideChuPai(); });
}

}  // namespace tarvel
