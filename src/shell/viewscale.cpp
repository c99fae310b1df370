/*
 * Fits the design-pixel form into a window, and finds which window edges a press at a point would
 * resize.
 */
#include "shell/viewscale.h"

#include <cmath>

#include "client/ui/layout.h"

namespace tarvel {

ViewScale FitView(QSizeF form, QSizeF window) {
  // An empty form or window gives the default view: scale 1, no offset.
  if (form.isEmpty() || window.isEmpty()) return {};
  ViewScale view;
  view.scale = FitScale(form, window);
  const QSizeF shown = form * view.scale;
  // Whole pixels: pictures drawn 1:1 stay sharp.
  view.offset = QPointF(std::floor((window.width() - shown.width()) / 2),
                        std::floor((window.height() - shown.height()) / 2));
  return view;
}

Qt::Edges ResizeEdges(QPointF pos, QSizeF window, double grip) {
  Qt::Edges edges;
  if (pos.x() < 0 || pos.y() < 0 || pos.x() > window.width() || pos.y() > window.height()) {
    return edges;
  }
  // A window under twice the grip wide lets one point take both sides: width 10, grip 6, x 5 is
  // both left and right.
  if (pos.x() < grip) edges |= Qt::LeftEdge;
  if (pos.x() >= window.width() - grip) edges |= Qt::RightEdge;
  if (pos.y() < grip) edges |= Qt::TopEdge;
  if (pos.y() >= window.height() - grip) edges |= Qt::BottomEdge;
  return edges;
}

}  // namespace tarvel
