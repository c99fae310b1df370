#pragma once
// A top-level window that shows one form of the screen model: it paints the form, keeps real
// widgets for its list boxes and text boxes, and passes mouse and key events to the client.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>
#include <utility>

#include "shell/formview.h"

class QLineEdit;
class QListWidget;

namespace tarvel {

class Client;
struct Control;
struct Form;
struct InputEvent;
class PictureStore;
class WebPane;

class FormWindow : public QWidget {
  Q_OBJECT
 public:
  FormWindow(Client& client, QString formName, PictureStore& pictures, QWidget* parent = nullptr);

  const QString& FormName() const { return formName_; }
  // Brings the window in line with its form (shown, minimised, place, size, caption, widgets)
  // and repaints.
  void Sync();
  // The window as it would show now, widgets included, at its device pixel ratio.
  QImage Render();

 protected:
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

 private:
  Form* ModelForm();
  Control* ModelControl(const QString& name, int index);
  void Send(const QString& control, int index, const InputEvent& event);
  bool IsMainForm() const;
  void SendMouse(int kind, QMouseEvent* event, const Hit& hit);
  void SyncWidgets(Form& form);
  void CarryOutRequests(Form& form);
  // The advertising pane: loaded from its plugin once the control names a page.
  void SyncWebPane(Form& form, const QString& name, int index, const Control& c);

  QString formName_;
  PictureStore& pictures_;
  std::map<std::pair<QString, int>, QListWidget*> lists_;
  std::map<std::pair<QString, int>, QStringList> listLines_;  // the lines each list shows
  std::map<std::pair<QString, int>, QLineEdit*> textBoxes_;
  Hit pressed_;
  bool manualDrag_ = false;
  QPoint dragOffset_;
  QRect applied_;  // the geometry last taken from the model
  bool syncing_ = false;
  int iconPicture_ = 0;
  bool topmost_ = false;
  std::size_t paintedDigest_ = 0;
  WebPane* webPane_ = nullptr;  // a child widget's interface: owned through the widget
  bool webPaneUnavailable_ = false;
  QString webPaneUrl_;
};

// Windows virtual-key code of a Qt key (0 when it has none).
int VirtualKey(int qtKey);

}  // namespace tarvel
