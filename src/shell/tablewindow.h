#pragma once
// The table window (MainForm) and the windows of the other loaded forms, drawn from the
// client's screen model.
//
// The table window is the player's to size: its edges and corners resize it, the title bar's
// maximise button and a double click on the title bar maximise and restore it. The form stays in
// design pixels; the window draws it with one transform (the largest scale at which it fits,
// centred) and maps the mouse back through its inverse. The satellite windows keep their places
// relative to the table and scale with it.

#include <QTimer>
#include <future>
#include <map>
#include <memory>
#include <optional>

#include "shell/formwindow.h"
#include "shell/picturestore.h"
#include "shell/viewscale.h"

namespace tarvel {

class Client;

class TableWindow : public FormWindow, private ScreenMapping {
  Q_OBJECT
 public:
  // The windows follow the model by themselves: once in every turn of the event loop, before it
  // waits for the next event, they are brought in line with what changed in that turn.
  explicit TableWindow(Client& client);
  ~TableWindow() override;

  // Brings every window in line with the model and repaints what changed.
  void Sync();
  // The table window as it would show at that window size (at its device pixel ratio).
  QImage Render(QSize windowSize);
  using FormWindow::Render;

  PictureStore& Pictures() { return store_; }
  // The transform of design pixels into the window at its present size.
  ViewScale View() const override;

  // A resize has settled once the window's size has rested this long: only then are the
  // pictures resampled for its scale. Until then they are scaled as they are drawn.
  static constexpr int kScaleSettlesMs = 150;
  // The size has settled: the next paint resamples the pictures for the window's scale, and the
  // table and its satellites repaint. The settle timer calls it.
  void SettleScale();

  // Within this many window pixels of an edge, a press resizes the window.
  static constexpr int kResizeGrip = 6;
  // No smaller than this in window pixels.
  static constexpr int kSmallestWidth = 400;
  static constexpr int kSmallestHeight = 300;

 Q_SIGNALS:
  // The table window's first frame is on screen (emitted once, after it is flushed).
  void FirstFrameShown();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  QRect WantedGeometry(const Form& form) const override;
  bool ShownMaximized() const override { return maximized_; }
  // The table's place in the model stays where the layout put it: the model's screen is the
  // table's own, design pixels from the window's corner, so every satellite window keeps its
  // place relative to the table (it follows a move, and scales with the table).
  QPointF ReportedPosition() override;
  QColor MarginColour() override;

 private:
  // ScreenMapping, for the satellite windows.
  double Scale() const override { return View().scale; }
  QRectF ToScreen(const QRectF& design) const override;
  QPointF FromScreen(QPointF screen) const override;

  // The maximise button: left of the minimise button, in design pixels; empty without the
  // painted frame.
  QRectF MaximizeButton() const;
  void PaintMaximizeButton(QPainter& painter);
  // Carries the form's window state out: maximised fills the available area.
  void ApplyMaximized();
  // Sets the window's geometry itself (a resize that is not the player's).
  void Place(const QRect& geometry);
  QRect AvailableArea() const;
  // Keeps the player's window for the next run, once a resize has settled.
  void RememberSoon();

  bool painted_ = false;
  bool prefetched_ = false;
  bool placed_ = false;
  bool maximized_ = false;
  QRect normal_;  // the window's geometry before it was maximised
  QSize placedSize_;
  // A resize by hand (no window manager to do it): the edges, the press and the geometry then.
  Qt::Edges resizing_;
  QPoint resizeFrom_;
  QRect resizeStart_;
  bool maximizePressed_ = false;
  bool maximizeHovered_ = false;
  QTimer rememberTimer_;
  QTimer settleTimer_;
  double settledScale_ = 0;  // the scale the pictures were last resampled for
  std::map<QString, QColor> edgeColours_;
  std::map<qint64, std::pair<QColor, QColor>> buttonColours_;  // plate, glyph
  // The fonts being looked up on another thread while the window is built; waited for when the
  // window goes.
  std::future<void> fontsLookedUp_;
  // Bound by the base before it is built; the base does not use it until then.
  PictureStore store_;
  std::map<QString, std::unique_ptr<FormWindow>> satellites_;
};

}  // namespace tarvel
