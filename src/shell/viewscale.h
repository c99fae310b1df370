#pragma once
// The table scaled to its window: the model is laid out in design pixels, the window is any
// size. One transform takes design pixels to window pixels (the largest scale at which the whole
// form fits, centred: the table keeps its proportions, the margins show the frame's colour), and
// its inverse takes the mouse back.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <Qt>

namespace tarvel {

struct ViewScale {
  double scale = 1;
  QPointF offset;  // where the form's corner lies in the window

  QPointF ToWindow(QPointF design) const { return offset + design * scale; }
  QRectF ToWindow(const QRectF& design) const {
    return QRectF(ToWindow(design.topLeft()), design.size() * scale);
  }
  QPointF ToDesign(QPointF window) const { return (window - offset) / scale; }
  QTransform Transform() const {
    return QTransform::fromTranslate(offset.x(), offset.y()).scale(scale, scale);
  }
  bool Identity() const { return scale == 1 && offset.isNull(); }
  friend bool operator==(const ViewScale&, const ViewScale&) = default;
};

// The form (design size) fitted whole into a window, centred.
ViewScale FitView(QSizeF form, QSizeF window);

// The window edges a press at pos starts resizing: within grip pixels of an edge, the corners
// taking both of theirs. None elsewhere.
Qt::Edges ResizeEdges(QPointF pos, QSizeF window, double grip);

// The satellite windows follow the table window: their design places and sizes map to the screen
// as the table's do.
class ScreenMapping {
 public:
  virtual ~ScreenMapping() = default;
  virtual double Scale() const = 0;
  // A rectangle in the model's screen coordinates (design pixels from the table's corner) on the
  // real screen, and back.
  virtual QRectF ToScreen(const QRectF& design) const = 0;
  virtual QPointF FromScreen(QPointF screen) const = 0;
};

}  // namespace tarvel
