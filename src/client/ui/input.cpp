#include "client/ui/input.h"

#include "client/client.h"
#include "client/table/actionbar.h"
#include "client/ui/buttonpanel.h"
#include "client/ui/chrome.h"
#include "client/ui/handselection.h"
#include "client/ui/hoverin.h"
#include "client/ui/hoverout.h"
#include "client/ui/webpages.h"

namespace tarvel {

void Input::OnNamed(const QString& form, const QString& control, ControlEvent kind,
                    Handler handler) {
  if (!handlers_.try_emplace({form, control, kind}, std::move(handler)).second) {
    throw DuplicateHandler("a second handler for event " + std::to_string(static_cast<int>(kind)) +
                           " of " + form.toStdString() +
                           (control.isEmpty() ? std::string() : "." + control.toStdString()));
  }
}

bool Input::DispatchNamed(const QString& form, const QString& control, int index,
                          const InputEvent& event) {
  for (const Watcher& watch : watchers_) watch(form, control, index, event);
  auto it = handlers_.find({form, control, event.kind});
  if (it == handlers_.end()) return false;
  // Handlers are never replaced or removed, so the one found outlives its call.
  it->second(index, event);
  return true;
}

void Client::OnControlEvent(const QString& formName, const QString& control, int index,
                            const InputEvent& event) {
  if (ended_) return;
  auto formIt = screen.Forms().find(formName);
  if (formIt == screen.Forms().end()) return;
  Form& form = *formIt->second;
  Control* target = nullptr;
  if (!control.isEmpty()) {
    auto controlIt = form.controls.find(control);
    if (controlIt == form.controls.end() || !controlIt->second.Loaded(index)) return;
    target = &controlIt->second[index];
  }
  // What the window itself keeps, before any handler sees the event.
  switch (event.kind) {
    case ControlEvent::Change:
      if (target) target->text = event.text;
      break;
    case ControlEvent::Move:
      if (control.isEmpty()) {
        form.left = event.x;
        form.top = event.y;
      }
      break;
    case ControlEvent::Resize:
      if (control.isEmpty() && event.state >= 0 && event.state <= 2) {
        form.state = static_cast<WindowState>(event.state);
      }
      break;
    default:
      break;
  }
  // During a pause the table takes no input. The player acted on a table that did not answer,
  // and what the pause ends with (an exit window over the table, say) may change what they
  // acted on, so presses, keys and pointer moves are dropped rather than replayed later. The
  // window's own changes above are kept, and a resize still lays the table out. A web page's
  // load events are no input: they are kept too, or a page finished during a pause never shows.
  const bool windowChange =
      control.isEmpty() && (event.kind == ControlEvent::Resize || event.kind == ControlEvent::Move);
  const bool pageEvent =
      event.kind == ControlEvent::PageLoaded || event.kind == ControlEvent::PageFailed;
  if (Paused() && !windowChange && !pageEvent) return;
  input.DispatchNamed(formName, control, index, event);
}

void RegisterTableInput(Client& client) {
  RegisterChrome(client);
  RegisterActionBar(client);
  RegisterButtonPanel(client);
  RegisterHandSelection(client);
  RegisterHoverIn(client);
  RegisterHoverOut(client);
  RegisterAdvertisingPane(client);
}

}  // namespace tarvel
