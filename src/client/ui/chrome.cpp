#include "client/ui/chrome.h"

#include "client/client.h"
#include "client/ui/input.h"
#include "client/ui/picturecatalog.h"

namespace tarvel {
namespace {

const QString kMain = QStringLiteral("MainForm");
const QString kClose = QStringLiteral("ImgClose");
const QString kMin = QStringLiteral("ImgMin");

// Title-bar picture states: elements 1-3 of ImgClose and ImgMin hold them.
constexpr int kNormal = 1;
constexpr int kHover = 2;
constexpr int kPressed = 3;

void ShowState(Form& form, const QString& button, int state) {
  SetPicture(form(button, 0), form(button, state).picture);
}

void HideWindow(Client& client, const QString& name) {
  if (client.screen.Forms().count(name) != 0) client.screen[name].visible = false;
}

// Mouse over the frame: both title-bar buttons back to normal.
void FrameMouseMove(Client& client) {
  if (client.chrome.ChromeIdle) return;
  client.chrome.ChromeIdle = true;
  Form& form = client.screen.MainForm();
  ShowState(form, kClose, kNormal);
  ShowState(form, kMin, kNormal);
}

void RegisterTitleButton(Client& client, const QString& button) {
  Input& in = client.input;
  in.On(kMain, button, ControlEvent::MouseMove, [&client, button](int index, const InputEvent&) {
    if (index != 0 || !client.chrome.ChromeIdle) return;
    ShowState(client.screen.MainForm(), button, kHover);
    client.chrome.ChromeIdle = false;
  });
  in.On(kMain, button, ControlEvent::MouseDown, [&client, button](int index, const InputEvent&) {
    if (index == 0) ShowState(client.screen.MainForm(), button, kPressed);
  });
  in.On(kMain, button, ControlEvent::MouseUp, [&client, button](int index, const InputEvent&) {
    if (index == 0) ShowState(client.screen.MainForm(), button, kHover);
  });
}

}  // namespace

void RegisterChrome(Client& client) {
  Input& in = client.input;
  in.On(kMain, QStringLiteral("LbMove"), ControlEvent::MouseDown,
        [&client](int, const InputEvent& e) {
          if (e.button != mousebutton::kLeft) return;
          HideWindow(client, QStringLiteral("Talk"));
          HideWindow(client, QStringLiteral("huifu"));
          Form& form = client.screen.MainForm();
          form(QStringLiteral("LbMove")).cursor = cursor::kSizeAll;
          form.systemMovePending = true;
        });
  in.On(kMain, QStringLiteral("LbMove"), ControlEvent::MouseMove,
        [&client](int, const InputEvent&) {
          client.screen.MainForm()(QStringLiteral("LbMove")).cursor = cursor::kDefault;
          FrameMouseMove(client);
        });
  in.On(kMain, QString(), ControlEvent::MouseMove,
        [&client](int, const InputEvent&) { FrameMouseMove(client); });
  RegisterTitleButton(client, kClose);
  RegisterTitleButton(client, kMin);
  // Closing asks first: the same as the exit button of the panel.
  in.On(kMain, kClose, ControlEvent::Click, [&client](int index, const InputEvent& e) {
    if (index == 0) client.input.Dispatch(kMain, QStringLiteral("AnNiu"), 8, e);
  });
  in.On(kMain, kMin, ControlEvent::Click, [&client](int index, const InputEvent&) {
    if (index == 0) client.screen.MainForm().state = WindowState::Minimized;
  });
  in.On(kMain, QString(), ControlEvent::Resize,
        [&client](int, const InputEvent&) { client.layout.OnResize(); });
}

}  // namespace tarvel
