#pragma once
// Input from the shell: mouse and key events on a control (or on the form itself), addressed
// by form, control name and element. Subsystems register the handlers of the events they own.

#include <QString>
#include <functional>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "client/ui/form.h"

namespace tarvel {

class Client;

enum class ControlEvent {
  Click,
  DblClick,
  MouseDown,
  MouseUp,
  MouseMove,
  KeyDown,   // key: virtual-key code
  KeyPress,  // key: character code
  Change,    // text box edited; text holds the new contents
  Resize,    // form only: its window state changed (state)
  Move,      // form only: the window moved to x, y
  // A web pane's page: it finished loading, or failed to (not the player's doing).
  PageLoaded,
  PageFailed,
};

namespace mousebutton {
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kMiddle = 4;
}  // namespace mousebutton

namespace vk {
constexpr int kBack = 8;
constexpr int kReturn = 13;
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kAlt = 18;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
// Letter keys have their capital's code.
constexpr int kC = 'C';
constexpr int kH = 'H';
constexpr int kP = 'P';
constexpr int kF1 = 112;
}  // namespace vk

// Bits of InputEvent::shift: the modifier keys held.
namespace shiftkey {
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;
}  // namespace shiftkey

struct InputEvent {
  ControlEvent kind = ControlEvent::Click;
  int button = 0;       // mousebutton bits
  int shift = 0;        // shiftkey bits
  double x = 0, y = 0;  // pointer within the control (Move: the window's new position)
  int key = 0;
  // Change: the box's new text. KeyDown, KeyPress: what the key types (empty for none).
  QString text;
  int state = 0;  // Resize: a WindowState
};

// One owner per event: a form, a control (or the form itself) and an event kind have one
// handler, registered by the subsystem that owns it. A second registration for the same event
// is a fault of the program and throws DuplicateHandler, so that it cannot silently take over
// depending on which subsystem registered last.
class Input {
 public:
  using Handler = std::function<void(int index, const InputEvent& event)>;
  // Sees every event that is dispatched, owned or not, before its owner; owns nothing.
  using Watcher = std::function<void(const QString& form, const QString& control, int index,
                                     const InputEvent& event)>;

  class DuplicateHandler : public std::logic_error {
   public:
    using std::logic_error::logic_error;
  };

  // Registers the handler of an event on a control (any element) or on the form itself.
  template <class Tag>
  void On(const ControlId<Tag>& control, ControlEvent kind, Handler handler) {
    OnNamed(FormId<Tag>().Name(), control.Name(), kind, std::move(handler));
  }
  template <class Tag>
  void On(FormId<Tag> form, ControlEvent kind, Handler handler) {
    OnNamed(form.Name(), QString(), kind, std::move(handler));
  }
  // Runs the registered handler; false when there is none.
  template <class Tag>
  bool Dispatch(const ControlId<Tag>& control, int index, const InputEvent& event) {
    return DispatchNamed(FormId<Tag>().Name(), control.Name(), index, event);
  }
  // Adds a watcher (diagnostics, tests).
  void Watch(Watcher watcher) { watchers_.push_back(std::move(watcher)); }

 private:
  friend class Client;  // routes the shell's events, which name form and control
  void OnNamed(const QString& form, const QString& control, ControlEvent kind, Handler handler);
  bool DispatchNamed(const QString& form, const QString& control, int index,
                     const InputEvent& event);
  std::map<std::tuple<QString, QString, ControlEvent>, Handler> handlers_;
  std::vector<Watcher> watchers_;
};

// Registers the table window's own handlers (window chrome, resize, the button panel, hovers,
// the advertising pane); called once by Client.
void RegisterTableInput(Client& client);

}  // namespace tarvel
