/*
 * Checks whether a window image shows a control's picture where its rectangle says. DrawnAlone
 * paints the pixmap on a transparent image with the window's size and ratio, either stretched to
 * the rectangle or at natural size from its corner. PictureMismatch compares that image with the
 * window, pixel by pixel.
 */
#include "picturecheck.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "shell/picturestore.h"

namespace tarvel::testing {

QImage DrawnAlone(const QImage& window, const QRectF& rect, const QPixmap& pixmap, bool stretch) {
  QImage alone(window.size(), QImage::Format_ARGB32_Premultiplied);
  alone.setDevicePixelRatio(window.devicePixelRatio());
  alone.fill(Qt::transparent);
  QPainter p(&alone);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (stretch) {
    p.drawPixmap(rect, pixmap, QRectF(pixmap.rect()));
  } else {
    p.drawPixmap(rect.topLeft(), pixmap);
  }
  return alone;
}

double PictureMismatch(const QImage& window, const QRectF& rect, const Control& c,
                       PictureStore& pictures) {
  const qreal ratio = window.devicePixelRatio();
  // A nonzero picture id selects Picture; otherwise the control's form picture is used.
  const QPixmap& pixmap = c.picture != 0 ? pictures.Picture(c.picture, ratio)
                                         : pictures.FormPicture(c.formPicture, ratio);
  if (pixmap.isNull()) return 255;
  const QImage expected = DrawnAlone(window, rect, pixmap, c.stretch);
  // Skip the border, where resampling blends with what lies under the picture.
  const QRectF pixels(rect.topLeft() * ratio, rect.size() * ratio);
  // Example: rect (10,10,20,20) at ratio 2 becomes (20,20,40,40), then (22,22,36,36), clipped to
  // the window.
  const QRect inner = pixels.toAlignedRect().adjusted(2, 2, -2, -2) & window.rect();
  double total = 0;
  int count = 0;
  for (int y = inner.top(); y <= inner.bottom(); ++y) {
    for (int x = inner.left(); x <= inner.right(); ++x) {
      const QRgb e = expected.pixel(x, y);
      // Only fully opaque expected pixels are compared, which skips transparent areas and soft
      // edges.
      if (qAlpha(e) != 255) continue;
      const QRgb w = window.pixel(x, y);
      total += std::max({std::abs(qRed(e) - qRed(w)), std::abs(qGreen(e) - qGreen(w)),
                         std::abs(qBlue(e) - qBlue(w))});
      ++count;
    }
  }
  // 255 is the largest possible channel difference, so nothing compared counts as a total
  // mismatch.
  return count == 0 ? 255 : total / count;
}

}  // namespace tarvel::testing
