#pragma once
// Forms and controls as data. The client core writes them, the shell draws them, tests assert on
// them. Positions and sizes are surface pixels (already multiplied by the scale).
//
// Each form declares its controls once, as ControlId constants of its own tag type (mainform.h,
// satelliteforms.h); code reaches a control only through them, so a misspelt name does not
// compile and a control of one form cannot be looked up on another.

#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <vector>

namespace tarvel {

enum class ControlKind { Image, Label, ListBox, TextBox, PictureBox, WebBrowser };

enum class WindowState { Normal, Minimized, Maximized };

enum class Alignment { Left, Right, Center };

struct Font {
  QString name = QStringLiteral("宋体");
  double size = 9.0;
  bool bold = false;
  friend bool operator==(const Font&, const Font&) = default;
};

// Mouse cursors by their system number: the arrow, the size-all cursor of a window drag, and a
// window's own cursor (a pointing hand) that some picture buttons carry.
namespace cursor {
constexpr int kDefault = 0;
constexpr int kSizeAll = 15;
constexpr int kCustom = 99;
}  // namespace cursor

struct Control {
  QString name;
  int index = 0;
  ControlKind kind = ControlKind::Image;
  bool loaded = false;
  // The picture box that holds the control (its coordinates are relative to it); empty for the
  // form itself. Picture boxes are windows: they cover every plain control of their container.
  QString container;
  double left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  bool enabled = true;
  int z = 0;
  int cursor = cursor::kDefault;
  // Image and picture box: picture id (0 = none) or a form picture name.
  int picture = 0;
  QString formPicture;
  bool stretch = false;
  // A picture that resizes the image keeps its right edge in place: pictures at the right of
  // the table grow towards its inside.
  bool growsLeft = false;
  // Label: caption, font, colour (0xRRGGBB), alignment.
  QString caption;
  Font font;
  std::uint32_t color = 0x000000;
  Alignment alignment = Alignment::Left;
  // List box.
  QStringList lines;
  int topLine = 0;
  int selected = -1;
  // Text box: its text, the caret (characters before it) and the most characters it takes
  // (0: no limit).
  QString text;
  int caret = 0;
  int maxLength = 0;
  // Web browser: the page it shows.
  QString url;
  // Shown while the mouse rests on the control; empty for none.
  QString toolTip;

  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
  void Move(double l, double t) {
    left = l;
    top = t;
  }
  void Place(double l, double t, double w, double h) {
    left = l;
    top = t;
    width = w;
    height = h;
  }
};

// An indexed control group; element 0 exists with the form, others once loaded.
class ControlArray {
 public:
  ControlArray() = default;
  ControlArray(QString name, ControlKind kind, int capacity, int preloaded);

  Control& operator[](int i);
  const Control& operator[](int i) const;
  int Size() const { return static_cast<int>(elements_.size()); }
  bool Loaded(int i) const { return i >= 0 && i < Size() && elements_[i].loaded; }
  // Creates element i as a copy of element 0 (kind, font, place and size), hidden, as a control
  // array does.
  Control& Load(int i);
  // Destroys element i (not element 0): it is no longer loaded and keeps nothing.
  void Unload(int i);

 private:
  std::vector<Control> elements_;
};

// A piece of a form picture painted straight onto a form (the window frame): source rectangle
// in picture pixels, target rectangle in form pixels.
struct PaintOp {
  QString formPicture;
  QRectF source;
  QRectF target;
};

struct Form {
  QString name;
  bool loaded = false;
  bool visible = false;
  bool topmost = false;
  QString focusControl;  // control that has the keyboard focus
  WindowState state = WindowState::Normal;
  double left = 0, top = 0, width = 0, height = 0;
  QString caption;
  int opacity = 255;
  QString background;  // form picture name
  int icon = 0;        // picture id of the window icon, 0 = none
  // Drawn on the form itself, under every control, in order.
  std::vector<PaintOp> painted;
  // Requests to the shell, cleared when it has carried them out: let the mouse move the
  // window (a drag on a painted title bar); raise the window above others; ask the desktop for
  // the player's attention (the taskbar entry flashes, the window is marked urgent); give
  // focusControl (a text box) the keyboard focus, the caret at its end.
  bool systemMovePending = false;
  bool raisePending = false;
  bool alertPending = false;
  bool focusPending = false;
  // Whether the window is the active one, as the shell last reported.
  bool active = false;
  // Every control group by name: what the shell draws and hit-tests. Client code reaches a
  // control through its form's declared ControlId, never by a name of its own.
  std::map<QString, ControlArray> controls;

  void BringToFront(Control& c) { c.z = ++topZ_; }
  void SendToBack(Control& c) { c.z = --bottomZ_; }
  // Closes the window: hidden, and loaded again the next time it is shown.
  void Unload() {
    visible = false;
    loaded = false;
  }

 protected:
  void AddNamed(const QString& controlName, ControlKind kind, int elements, int preloaded);
  ControlArray& ArrayNamed(const QString& controlName, ControlKind kind, int elements,
                           int preloaded);
  Control& LoadNamed(ControlArray& array, int i);

 private:
  int topZ_ = 0;
  int bottomZ_ = 0;
};

// A control group of the form Tag: its name, kind and number of elements, of which the first
// preloaded exist with the form (the others are loaded by the layout passes).
template <class Tag>
struct ControlId {
  const char* name;
  ControlKind kind = ControlKind::Image;
  int elements = 1;
  int preloaded = 1;
  QString Name() const { return QString::fromLatin1(name); }
};

// A form, named by its tag; Tag::kName is the form's name.
template <class Tag>
struct FormId {
  QString Name() const { return QString::fromLatin1(Tag::kName); }
};

// A form whose controls are reached through its declared ControlIds.
template <class Tag>
struct FormOf : Form {
  FormOf() { name = FormId<Tag>().Name(); }

  // Declares a control group; its elements take the next place in the z-order.
  void Add(const ControlId<Tag>& id) { AddNamed(id.Name(), id.kind, id.elements, id.preloaded); }
  // The group (declared on first use when the form's builder has not added it).
  ControlArray& operator[](const ControlId<Tag>& id) {
    return ArrayNamed(id.Name(), id.kind, id.elements, id.preloaded);
  }
  Control& operator()(const ControlId<Tag>& id, int index = 0) { return (*this)[id][index]; }
  // Creates element i (hidden) in front of the others, as loading a control array element does.
  Control& Load(const ControlId<Tag>& id, int i) { return LoadNamed((*this)[id], i); }
};

}  // namespace tarvel
