#include "shell/tablewindow.h"

#include <QAbstractEventDispatcher>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "client/client.h"
#include "client/ui/chrome.h"
#include "client/ui/layout.h"
#include "shell/fonts.h"
#include "shell/formview.h"

namespace tarvel {
namespace {

// The player's resize is kept once it has rested this long.
constexpr int kRememberAfterMs = 500;
// The maximise button sits this far left of the minimise button (design pixels).
constexpr double kTitleButtonGap = 2;
// Where the margins take their colour from: the frame's left edge, or the felt's (design pixels).
constexpr QPointF kFrameEdgeSample(4, 150);
constexpr QPointF kFeltEdgeSample(2, 300);
// The title-bar button pictures of the minimise button: plate, glyph.
constexpr QPointF kPlateSample(0.15, 0.5);

Qt::CursorShape CursorFor(Qt::Edges edges) {
  const bool left = edges & Qt::LeftEdge, right = edges & Qt::RightEdge;
  const bool top = edges & Qt::TopEdge, bottom = edges & Qt::BottomEdge;
  if ((left && top) || (right && bottom)) return Qt::SizeFDiagCursor;
  if ((right && top) || (left && bottom)) return Qt::SizeBDiagCursor;
  if (left || right) return Qt::SizeHorCursor;
  return Qt::SizeVerCursor;
}

}  // namespace

TableWindow::TableWindow(Client& client) : FormWindow(client, mainform::kForm.Name(), store_) {
  InstallFontSubstitutions();
  // The font database takes a while to read; a second core reads it while this one builds the
  // window and starts the client, and the first text drawn finds it ready.
  fontsLookedUp_ = std::async(std::launch::async, WarmUpFonts);
  resize(kSurfaceWidth, kSurfaceHeight);
  rememberTimer_.setSingleShot(true);
  rememberTimer_.setInterval(kRememberAfterMs);
  connect(&rememberTimer_, &QTimer::timeout, this, [this] {
    if (client_.Ended()) return;
    const QSize size = maximized_ ? normal_.size() : this->size();
    client_.layout.RememberWindow({size, maximized_});
  });
  settleTimer_.setSingleShot(true);
  settleTimer_.setInterval(kScaleSettlesMs);
  connect(&settleTimer_, &QTimer::timeout, this, &TableWindow::SettleScale);
  // Everything that changes the model comes through the event loop (a packet, a timer, input),
  // so drawing what changed when the loop is about to wait shows each turn's changes at once,
  // with no periodic poll and no work in a turn that changed nothing.
  if (auto* loop = QAbstractEventDispatcher::instance(thread())) {
    connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &TableWindow::Sync);
  }
}

TableWindow::~TableWindow() = default;

ViewScale TableWindow::View() const {
  const Form* form = ViewForm();
  if (!form) return {};
  return FitView(QSizeF(form->width, form->height), QSizeF(size()));
}

QRectF TableWindow::ToScreen(const QRectF& design) const {
  const Form* form = ViewForm();
  const ViewScale view = View();
  const QPointF table = form ? QPointF(form->left, form->top) : QPointF();
  const QPointF origin = QPointF(pos()) + view.offset;
  return QRectF(origin + (design.topLeft() - table) * view.scale, design.size() * view.scale);
}

QPointF TableWindow::FromScreen(QPointF screen) const {
  const Form* form = ViewForm();
  const ViewScale view = View();
  const QPointF table = form ? QPointF(form->left, form->top) : QPointF();
  return table + (screen - QPointF(pos()) - view.offset) / view.scale;
}

QPointF TableWindow::ReportedPosition() {
  const Form* form = ViewForm();
  return form ? QPointF(form->left, form->top) : QPointF(pos());
}

QRect TableWindow::WantedGeometry(const Form& form) const {
  // Once placed, the window's size is the player's and its place is where it was moved.
  if (placed_) return geometry();
  return FormWindow::WantedGeometry(form);
}

QRect TableWindow::AvailableArea() const {
  const QRect area = client_.host.AvailableArea();
  if (!area.isEmpty()) return area;
  if (const QScreen* s = screen()) return s->availableGeometry();
  return geometry();
}

void TableWindow::Place(const QRect& geometry) {
  placedSize_ = geometry.size();
  setGeometry(geometry);
}

void TableWindow::RememberSoon() { rememberTimer_.start(); }

void TableWindow::ApplyMaximized() {
  const Form* form = ViewForm();
  if (!form) return;
  const bool wanted = form->state == WindowState::Maximized;
  if (wanted == maximized_) return;
  if (wanted) {
    normal_ = geometry();
    maximized_ = true;
    Place(AvailableArea());
  } else {
    maximized_ = false;
    Place(normal_.isValid() ? normal_ : geometry());
  }
  update();
  RememberSoon();
}

void TableWindow::SettleScale() {
  settleTimer_.stop();
  settledScale_ = View().scale;
  if (!store_.Scaling()) return;
  store_.SetScaling(false);
  update();
  for (auto& [name, window] : satellites_) window->update();
}

void TableWindow::resizeEvent(QResizeEvent* event) {
  FormWindow::resizeEvent(event);
  // A new scale on screen: a resize being dragged goes through many, each drawn from the
  // pictures at hand, until it rests.
  if (store_.Scaling() || (painted_ && View().scale != settledScale_)) {
    store_.SetScaling(true);
    settleTimer_.start();
  }
  // A size the window manager or the player gave (not one set here) is the player's.
  if (placed_ && size() != placedSize_) RememberSoon();
}

QRectF TableWindow::MaximizeButton() const {
  const Form* form = ViewForm();
  if (!form || form->painted.empty()) return {};
  const auto it = form->controls.find(mainform::ImgMin.Name());
  if (it == form->controls.end()) return {};
  const Control& min = it->second[0];
  return QRectF(min.left - min.width - kTitleButtonGap, min.top, min.width, min.height);
}

QColor TableWindow::MarginColour() {
  const Form* form = ViewForm();
  if (!form) return Qt::black;
  QString picture;
  QPointF at = kFeltEdgeSample;
  if (!form->painted.empty()) {
    picture = form->painted.front().formPicture;
    at = kFrameEdgeSample;
  } else if (auto it = form->controls.find(mainform::Pic1.Name()); it != form->controls.end()) {
    picture = it->second[0].formPicture;
  }
  auto colour = edgeColours_.find(picture);
  if (colour == edgeColours_.end()) {
    const QImage image = store_.FormPicture(picture, 1).toImage();
    const QPoint p = at.toPoint();
    const QColor c = image.valid(p) ? image.pixelColor(p) : QColor(Qt::black);
    colour = edgeColours_.emplace(picture, c).first;
  }
  return colour->second;
}

void TableWindow::PaintMaximizeButton(QPainter& p) {
  const QRectF button = MaximizeButton();
  const Form* form = ViewForm();
  if (button.isEmpty() || !form) return;
  // The minimise button's plate in the same state, its glyph replaced: a window outline, or two
  // overlapping ones to restore.
  const ControlArray& min = form->controls.at(mainform::ImgMin.Name());
  const int state = maximizePressed_ ? 3 : maximizeHovered_ ? 2 : 1;
  const QPixmap& plate = store_.Picture(min[state].picture, devicePixelRatioF() * View().scale);
  if (plate.isNull()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.drawPixmap(button, plate, QRectF(plate.rect()));
  auto colours = buttonColours_.find(plate.cacheKey());
  if (colours == buttonColours_.end()) {
    const QImage image = plate.toImage();
    const QColor plateColour =
        image.pixelColor(QPoint(static_cast<int>(kPlateSample.x() * (image.width() - 1)),
                                static_cast<int>(kPlateSample.y() * (image.height() - 1))));
    // The glyph is the picture's lightest colour.
    QColor glyphColour = plateColour;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.alpha() == 255 && c.lightness() > glyphColour.lightness()) glyphColour = c;
      }
    }
    colours = buttonColours_.emplace(plate.cacheKey(), std::pair{plateColour, glyphColour}).first;
  }
  const auto& [plateColour, glyphColour] = colours->second;
  const QRectF glyphArea = button.adjusted(button.width() * 0.2, button.height() * 0.2,
                                           -button.width() * 0.2, -button.height() * 0.2);
  p.fillRect(glyphArea, plateColour);
  const double side = std::min(glyphArea.width(), glyphArea.height()) * 0.8;
  QRectF glyph(0, 0, side, side);
  glyph.moveCenter(glyphArea.center());
  p.setPen(QPen(glyphColour, side / 6));
  p.setBrush(Qt::NoBrush);
  if (maximized_) {
    const double step = side / 4;
    p.drawRect(glyph.adjusted(step, 0, 0, -step));
    p.fillRect(glyph.adjusted(0, step, -step, 0), plateColour);
    p.drawRect(glyph.adjusted(0, step, -step, 0));
  } else {
    p.drawRect(glyph);
  }
  p.restore();
}

void TableWindow::paintEvent(QPaintEvent* event) {
  if (!store_.Scaling()) settledScale_ = View().scale;
  FormWindow::paintEvent(event);
  if (!MaximizeButton().isEmpty()) {
    QPainter p(this);
    p.setTransform(View().Transform());
    PaintMaximizeButton(p);
  }
  if (painted_) return;
  painted_ = true;
  // Queued: the frame is flushed to the screen when this paint returns.
  QMetaObject::invokeMethod(this, &TableWindow::FirstFrameShown, Qt::QueuedConnection);
}

void TableWindow::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    if (MaximizeButton().contains(View().ToDesign(e->position()))) {
      maximizePressed_ = true;
      update();
      return;
    }
    const Qt::Edges edges =
        maximized_ ? Qt::Edges() : ResizeEdges(e->position(), QSizeF(size()), kResizeGrip);
    if (edges) {
      // The window manager resizes the window while the button is held; where it cannot, follow
      // the mouse here.
      QWindow* handle = windowHandle();
      if (!handle || !handle->startSystemResize(edges)) {
        resizing_ = edges;
        resizeFrom_ = e->globalPosition().toPoint();
        resizeStart_ = geometry();
      }
      return;
    }
  }
  FormWindow::mousePressEvent(e);
}

void TableWindow::mouseMoveEvent(QMouseEvent* e) {
  if (resizing_) {
    const QPoint moved = e->globalPosition().toPoint() - resizeFrom_;
    QRect g = resizeStart_;
    if (resizing_ & Qt::LeftEdge)
      g.setLeft(std::min(g.left() + moved.x(), g.right() - kSmallestWidth));
    if (resizing_ & Qt::RightEdge)
      g.setRight(std::max(g.right() + moved.x(), g.left() + kSmallestWidth));
    if (resizing_ & Qt::TopEdge)
      g.setTop(std::min(g.top() + moved.y(), g.bottom() - kSmallestHeight));
    if (resizing_ & Qt::BottomEdge) {
      g.setBottom(std::max(g.bottom() + moved.y(), g.top() + kSmallestHeight));
    }
    setGeometry(g);
    return;
  }
  const bool overMaximize = MaximizeButton().contains(View().ToDesign(e->position()));
  if (overMaximize != maximizeHovered_) {
    maximizeHovered_ = overMaximize;
    update();
  }
  FormWindow::mouseMoveEvent(e);
  if (e->buttons() != Qt::NoButton) return;
  const Qt::Edges edges =
      maximized_ ? Qt::Edges() : ResizeEdges(e->position(), QSizeF(size()), kResizeGrip);
  if (edges) {
    setCursor(CursorFor(edges));
  } else if (overMaximize) {
    setCursor(Qt::ArrowCursor);
  }
}

void TableWindow::mouseReleaseEvent(QMouseEvent* e) {
  if (resizing_) {
    resizing_ = {};
    RememberSoon();
    return;
  }
  if (maximizePressed_) {
    maximizePressed_ = false;
    update();
    if (MaximizeButton().contains(View().ToDesign(e->position())) && !client_.Ended()) {
      ToggleMaximized(client_);
      ApplyMaximized();
    }
    return;
  }
  FormWindow::mouseReleaseEvent(e);
}

void TableWindow::mouseDoubleClickEvent(QMouseEvent* e) {
  // A double click on the title bar maximises and restores, even when the window manager took
  // the first click's release (it was moving the window).
  if (e->button() == Qt::LeftButton && !MaximizeButton().contains(View().ToDesign(e->position()))) {
    const Hit hit = HitAt(e->position());
    if (hit.control == mainform::LbMove.Name()) {
      SendMouse(static_cast<int>(ControlEvent::DblClick), e, hit);
      ApplyMaximized();
      return;
    }
  }
  FormWindow::mouseDoubleClickEvent(e);
}

void TableWindow::leaveEvent(QEvent* event) {
  FormWindow::leaveEvent(event);
  if (maximizeHovered_) {
    maximizeHovered_ = false;
    update();
  }
}

QImage TableWindow::Render(QSize windowSize) {
  placed_ = true;
  Place(QRect(pos(), windowSize));
  SettleScale();
  return RenderAsIs();
}

void TableWindow::Sync() {
  const Form* form = client_.screen.Forms().at(FormName());
  const bool toShow = form->loaded && form->visible;
  if (!prefetched_ && toShow) {
    // Before the window first shows: its pictures decode while it is being put on screen.
    prefetched_ = true;
    ShownPictureSet shown = ShownPictures(*form);
    // Not the window's icon: it is set before the window shows, and would wait for them all.
    shown.pictures.removeAll(form->icon);
    const QRect first = client_.layout.WindowRect;
    const double scale =
        first.isEmpty() ? 1 : FitScale(QSizeF(form->width, form->height), QSizeF(first.size()));
    store_.Prefetch(shown.formPictures, shown.pictures, devicePixelRatioF() * scale);
  }
  if (!placed_ && toShow) {
    // The first size and place: start-up's, or the player's of an earlier run.
    placed_ = true;
    const QRect first = client_.layout.WindowRect;
    Place(first.isEmpty() ? FormWindow::WantedGeometry(*form) : first);
  }
  if (placed_) ApplyMaximized();
  FormWindow::Sync();
  for (const auto& [name, satellite] : client_.screen.Forms()) {
    if (!satellite->loaded || name == FormName()) continue;
    auto& window = satellites_[name];
    if (!window) {
      const ScreenMapping* mapping = this;
      window = std::make_unique<FormWindow>(client_, name, store_, this, mapping);
    }
  }
  for (auto& [name, window] : satellites_) window->Sync();
}

}  // namespace tarvel
