#pragma once
// A top-level window that shows one form of the screen model: it paints the form, keeps real
// widgets for its list boxes and text boxes, and passes mouse and key events to the client.

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "client/ui/form.h"
#include "shell/fonts.h"
#include "shell/formview.h"
#include "shell/viewscale.h"

class QLineEdit;
class QListWidget;

namespace tarvel {

class Client;
struct InputEvent;
class PictureStore;
class WebPane;

class FormWindow : public QWidget {
  Q_OBJECT
 public:
  // A satellite window is given the table's mapping: it is placed and scaled as the table is.
  FormWindow(Client& client, QString formName, PictureStore& pictures, QWidget* parent = nullptr,
             const ScreenMapping* mapping = nullptr);

  const QString& FormName() const { return formName_; }
  // Brings the window in line with its form (shown, minimised, place, size, caption, widgets)
  // and repaints what changed. Widgets are touched only when their control was, and the window
  // repaints only when its picture changes: a sync with nothing changed costs next to nothing.
  void Sync();
  // The window as it would show now, widgets included, at its device pixel ratio.
  QImage Render();

 protected:
  // How the form's design pixels lie in the window: the identity unless the window is scaled.
  virtual ViewScale View() const;
  // Where the window goes on the screen for the form's place and size.
  virtual QRect WantedGeometry(const Form& form) const;
  // The place the window reports to the form when it moves (design pixels of the model).
  virtual QPointF ReportedPosition();
  // Whether the window shows maximised (as the form's window state has it).
  virtual bool ShownMaximized() const { return isMaximized(); }
  // What the window shows outside the form (a window of another shape than the form).
  virtual QColor MarginColour() { return Qt::black; }
  // The window as it would show now at its present size.
  QImage RenderAsIs();
  // The form's control under a point of the window.
  Hit HitAt(QPointF windowPoint) const;
  void SendMouse(int kind, QMouseEvent* event, const Hit& hit);
  void Send(const QString& control, int index, const InputEvent& event);
  Form* ModelForm();
  const Form* ViewForm() const;

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  Client& client_;
  PictureStore& pictures_;

 private:
  // What the window last took from a control of its own widget.
  struct WidgetState {
    QWidget* widget = nullptr;
    std::uint64_t touches = 0;  // of the control and its picture box
    bool synced = false;
    Control applied;
    ViewScale view;
  };
  using WidgetKey = std::pair<QString, int>;

  Control* ModelControl(const QString& name, int index);
  bool IsMainForm() const;
  void SyncWidgets(const Form& form);
  void SyncList(const WidgetKey& key, const Control& control, WidgetState& state);
  void SyncTextBox(const WidgetKey& key, const Control& control, WidgetState& state);
  void CarryOutRequests(Form& form);
  // The advertising pane: loaded from its plugin once the control names a page.
  void SyncWebPane(const Form& form, const QString& name, int index, const Control& c);

  // The touches of all the form's controls so far (see ControlArray).
  std::uint64_t ControlTouches();

  QString formName_;
  // The form, which lives as long as the client; null for a name the model does not have.
  Form* form_ = nullptr;
  // Its control groups, looked up once (a form only gains groups): summing their touches is a
  // walk over a short array, done in every turn of the event loop.
  std::vector<const ControlArray*> arrays_;
  const ScreenMapping* mapping_ = nullptr;
  FontStore fonts_;
  ViewScale widgetsView_;
  std::map<WidgetKey, WidgetState> widgets_;
  // The last press: where, with which button and when; whether its release is still to click,
  // and whether it did click (a double click's second press may follow).
  Hit pressed_;
  Qt::MouseButton pressedButton_ = Qt::NoButton;
  quint64 pressedAt_ = 0;
  bool clickOnRelease_ = false;
  bool clicked_ = false;
  bool manualDrag_ = false;
  QPoint dragOffset_;
  QRect applied_;  // the geometry last taken from the model, and the caption and opacity
  QString appliedCaption_;
  int appliedOpacity_ = 255;
  bool syncing_ = false;
  int iconPicture_ = 0;
  bool topmost_ = false;
  std::size_t paintedDigest_ = 0;
  // The model as the last sync saw it: the touches of all controls and what the form itself
  // paints.
  bool synced_ = false;
  std::uint64_t controlTouches_ = 0;
  double paintedWidth_ = 0, paintedHeight_ = 0;
  QString paintedBackground_;
  std::vector<PaintOp> paintedFrame_;
  WebPane* webPane_ = nullptr;  // a child widget's interface: owned through the widget
  bool webPaneUnavailable_ = false;
  QString webPaneUrl_;
};

// Windows virtual-key code of a Qt key (0 when it has none).
int VirtualKey(int qtKey);

}  // namespace tarvel
