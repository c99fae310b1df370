/*
 * Drives the AnNiu button panel. Clicks go through ClickPanelButton to each button's action.
 * Pointer moves set hover pictures, recorded in Chrome::ButtonHovered, until EndPanelHovers
 * restores them. PanelPictureEntry picks each picture from the start/continue state kept in
 * Chrome. A click on the continue button is checked against the Table's inactive mark and the
 * leaving stage; it then shows the own ready mark, stops the countdown, spends the button and
 * prepares the next deal.
 */
#include "client/ui/buttonpanel.h"

#include <QUrl>

#include "client/client.h"
#include "client/session/leaving.h"
#include "client/table/resets.h"
#include "client/ui/picturetables.h"
#include "client/ui/webpages.h"
#include "wire/seatmessages.h"

namespace tarvel {
namespace {

// Hides every window the hide button puts away; the table is minimised with them.
void HideTable(Client& client) {
  ScreenModel& screen = client.screen;
  screen.MainForm().state = WindowState::Minimized;
  screen[hero::kForm].visible = false;
  screen[score::kForm].visible = false;
  screen[talk::kForm].visible = false;
  client.sound.settings.Hide();
}

void OpenGameInformationPage(Client& client) {
  const QString& page = client.chrome.GameInformationPage;
  // Only an address that IsWebPageAddress accepts is handed to the host; otherwise the rules
  // button does nothing.
  if (IsWebPageAddress(page)) client.host.OpenUrl(QUrl(page));
}

void PanelButtonMouseMove(Client& client, int element) {
  if (element < 0 || element >= kPanelButtons) return;
  bool& hovered = client.chrome.ButtonHovered[static_cast<std::size_t>(element)];
  // Repeated moves over a button that already shows its hover picture are ignored, so the picture
  // is set once per hover.
  if (hovered) return;
  hovered = true;
  ShowPanelButton(client, element, true);
}

}  // namespace

int PanelPictureEntry(const Client& client, int element, bool hover) {
  const int shift = hover ? 1 : 0;
  // Buttons before the continue button take one normal/hover pair each from entry 0: element 1
  // gives entry 2, or 3 when hovered. Buttons after it add 2 to that.
  if (element < kContinueButton) return 2 * element + shift;
  if (element == kContinueButton) {
    // The start picture needs both no played deal and StartPending, which any click on this button
    // clears.
    const bool start = client.chrome.DealsPlayed < 1 && client.chrome.StartPending;
    return (start ? kStartPicture : kContinuePicture) + shift;
  }
  return 2 * element + 2 + shift;
}

void ShowPanelButton(Client& client, int element, bool hover) {
  // Indices outside the panel are ignored before PanelPictureEntry is asked.
  if (element < 0 || element >= kPanelButtons) return;
  const int entry = PanelPictureEntry(client, element, hover);
  SetPictureFromResource(client, client.pictures.ButtonPictureIds[static_cast<std::size_t>(entry)],
                         client.screen.MainForm()(mainform::AnNiu, element));
}

void ClickPanelButton(Client& client, int element) {
  switch (element) {
    case kSendButton:
      client.chat.Send();
      break;
    case kChatButton:
      client.chat.ToggleChatWindow();
      break;
    case kContinueButton:
      ClickContinueButton(client);
      break;
    case kSettingsButton:
      client.sound.settings.Toggle();
      break;
    case kHideButton:
      HideTable(client);
      break;
    case kRecordButton:
      client.scoreBoard.ToggleScore();
      break;
    case kHistoryButton:
      client.scoreBoard.ToggleHero();
      break;
    case kRulesButton:
      OpenGameInformationPage(client);
      break;
    case kExitButton:
      ToggleExitWindow(client);
      break;
    default:
      break;
  }
}

void ClickContinueButton(Client& client) {
  Table& table = client.table;
  Chrome& chrome = client.chrome;
  // Cleared before the checks, so even an ignored click makes the button show continue pictures
  // from then on.
  chrome.StartPending = false;
  // An inactive button (already spent this deal, or waiting for the own seat) ignores the click.
  if (table.ButtonInactive[kContinueButton]) return;
  // A table that is being given up is not made ready for another deal.
  if (client.leaving.CurrentStage() != Leaving::Stage::Idle) return;
  MainFormWindow& main = client.screen.MainForm();
  // Shows the normal continue picture at once, replacing a start or hover picture.
  SetPictureFromResource(client, client.pictures.ButtonPictureIds[kContinuePicture],
                         main(mainform::AnNiu, kContinueButton));
  Control& ready = main(mainform::OK, 0);
  ready.visible = true;
  main.BringToFront(ready);
  // The countdown that would continue for the player is stopped, and its clock and number hidden.
  client.tableTimer.SwitchOff(duty::kContinueCountdown);
  main(mainform::Time_Img).visible = false;
  main(mainform::Number).visible = false;
  // Spent before PrepareNextDeal, so a second click in the same deal returns at the inactive
  // check.
  table.ButtonInactive.SpendContinue();
  PrepareNextDeal(client);
  // During a deal nothing is sent: the server deals on by itself.
  if (!table.HandInProgress) {
    client.transport.SendPacket(
        BuildContinueOrLeaveRequest({table.OwnSeatBit(), continueorleave::kContinue}));
  }
}

void EndPanelHovers(Client& client) {
  for (int i = 0; i < kPanelButtons; ++i) {
    bool& hovered = client.chrome.ButtonHovered[static_cast<std::size_t>(i)];
    if (!hovered) continue;
    hovered = false;
    ShowPanelButton(client, i, false);
  }
}

// Only Click and MouseMove are registered; a hover picture is undone only by EndPanelHovers.
void RegisterButtonPanel(Client& client) {
  Input& in = client.input;
  in.On(mainform::AnNiu, ControlEvent::Click,
        [&client](int element, const InputEvent&) { ClickPanelButton(client, element); });
  in.On(mainform::AnNiu, ControlEvent::MouseMove,
        [&client](int element, const InputEvent&) { PanelButtonMouseMove(client, element); });
}

}  // namespace tarvel
