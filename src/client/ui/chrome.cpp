/*
 * Handles the main window's painted title bar. A drag strip hands window moves to the shell. The
 * close and minimise picture buttons have normal, hover and pressed states, copied from elements
 * 1-3 of each button onto element 0, the one shown. ChromeIdle records whether neither button
 * shows hover. The first move over a button clears it, and the next move over the frame or drag
 * strip puts both buttons back to normal and sets it again.
 */
#include "client/ui/chrome.h"

#include "client/client.h"
#include "client/ui/input.h"
#include "client/ui/picturecatalog.h"

namespace tarvel {
namespace {

// Title-bar picture states: elements 1-3 of ImgClose and ImgMin hold them.
constexpr int kNormal = 1;
constexpr int kHover = 2;
constexpr int kPressed = 3;

void ShowState(MainFormWindow& form, const mainform::Id& button, int state) {
  SetPicture(form(button, 0), form(button, state).picture);
}

// Mouse over the frame: both title-bar buttons back to normal.
void FrameMouseMove(Client& client) {
  // Returns early so frame moves repaint the buttons only once after a hover.
  if (client.chrome.ChromeIdle) return;
  client.chrome.ChromeIdle = true;
  MainFormWindow& form = client.screen.MainForm();
  ShowState(form, mainform::ImgClose, kNormal);
  ShowState(form, mainform::ImgMin, kNormal);
}

void RegisterTitleButton(Client& client, const mainform::Id& button) {
  Input& in = client.input;
  in.On(button, ControlEvent::MouseMove, [&client, button](int index, const InputEvent&) {
    // Only the first move over a button after the chrome was idle sets hover, so further moves do
    // not repaint.
    if (index != 0 || !client.chrome.ChromeIdle) return;
    ShowState(client.screen.MainForm(), button, kHover);
    client.chrome.ChromeIdle = false;
  });
  in.On(button, ControlEvent::MouseDown, [&client, button](int index, const InputEvent&) {
    if (index == 0) ShowState(client.screen.MainForm(), button, kPressed);
  });
  in.On(button, ControlEvent::MouseUp, [&client, button](int index, const InputEvent&) {
    // Releasing returns to hover, since the pointer is still over the button.
    if (index == 0) ShowState(client.screen.MainForm(), button, kHover);
  });
}

}  // namespace

void ToggleMaximized(Client& client) {
  Form& form = client.screen.MainForm();
  form.state = form.state == WindowState::Maximized ? WindowState::Normal : WindowState::Maximized;
}

void RegisterChrome(Client& client) {
  Input& in = client.input;
  in.On(mainform::LbMove, ControlEvent::MouseDown, [&client](int, const InputEvent& e) {
    // Only the left button drags. The talk and huifu windows are hidden, and systemMovePending
    // asks the shell to move the window.
    if (e.button != mousebutton::kLeft) return;
    client.screen[talk::kForm].visible = false;
    client.screen[huifu::kForm].visible = false;
    MainFormWindow& form = client.screen.MainForm();
    form(mainform::LbMove).cursor = cursor::kSizeAll;
    form.systemMovePending = true;
  });
  in.On(mainform::LbMove, ControlEvent::MouseMove, [&client](int, const InputEvent&) {
    // Any move over the strip puts back the default cursor that a drag's start replaced.
    client.screen.MainForm()(mainform::LbMove).cursor = cursor::kDefault;
    FrameMouseMove(client);
  });
  in.On(mainform::LbMove, ControlEvent::DblClick, [&client](int, const InputEvent& e) {
    if (e.button == mousebutton::kLeft) ToggleMaximized(client);
  });
  in.On(mainform::kForm, ControlEvent::MouseMove,
        [&client](int, const InputEvent&) { FrameMouseMove(client); });
  RegisterTitleButton(client, mainform::ImgClose);
  RegisterTitleButton(client, mainform::ImgMin);
  // Closing asks first: the same as the exit button of the panel.
  in.On(mainform::ImgClose, ControlEvent::Click, [&client](int index, const InputEvent& e) {
    // The event is replayed as AnNiu element kExitButton, so it reaches ToggleExitWindow through
    // ClickPanelButton.
    if (index == 0) client.input.Dispatch(mainform::AnNiu, kExitButton, e);
  });
  in.On(mainform::ImgMin, ControlEvent::Click, [&client](int index, const InputEvent&) {
    if (index == 0) client.screen.MainForm().state = WindowState::Minimized;
  });
  in.On(mainform::kForm, ControlEvent::Resize,
        [&client](int, const InputEvent&) { client.layout.OnResize(); });
}

}  // namespace tarvel
