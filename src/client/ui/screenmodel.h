#pragma once
// The screen as data: forms and their controls. The client core writes it, the shell draws it,
// tests assert on it. Positions and sizes are surface pixels (already multiplied by the scale).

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

// Mouse cursors by their system number: the arrow, and the size-all cursor of a window drag.
namespace cursor {
constexpr int kDefault = 0;
constexpr int kSizeAll = 15;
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
  // Text box.
  QString text;
  int caret = 0;
  // Web browser: the page it shows.
  QString url;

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
  // Creates element i as a copy of element 0's kind and font, hidden, as a control array does.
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
  // window (a drag on a painted title bar); raise the window above others.
  bool systemMovePending = false;
  bool raisePending = false;
  std::map<QString, ControlArray> controls;

  // Declares a control group; its elements take the next place in the z-order.
  void Add(const QString& controlName, ControlKind kind, int capacity = 1, int preloaded = 1);
  // Creates element i (hidden) in front of the others, as loading a control array element does.
  Control& Load(const QString& controlName, int i);
  bool Has(const QString& controlName) const { return controls.count(controlName) != 0; }
  ControlArray& Array(const QString& controlName);
  Control& operator()(const QString& controlName, int index = 0) {
    return Array(controlName)[index];
  }
  void BringToFront(Control& c) { c.z = ++topZ_; }
  void SendToBack(Control& c) { c.z = --bottomZ_; }

 private:
  int topZ_ = 0;
  int bottomZ_ = 0;
};

class ScreenModel {
 public:
  ScreenModel();
  Form& operator[](const QString& formName);
  Form& MainForm() { return (*this)[QStringLiteral("MainForm")]; }
  const std::map<QString, Form>& Forms() const { return forms_; }
  // The window that has the focus.
  QString focusForm;

  // Clears Sysmsg(0) and puts one line there: how a system notice is shown.
  void SystemNotice(const QString& line);

 private:
  std::map<QString, Form> forms_;
};

}  // namespace tarvel
