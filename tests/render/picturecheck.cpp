#include "picturecheck.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "shell/picturestore.h"

namespace tarvel::testing {

double PictureMismatch(const QImage& window, const QRectF& rect, const Control& c,
                       PictureStore& pictures) {
  const QPixmap& pixmap =
      c.picture != 0 ? pictures.Picture(c.picture) : pictures.FormPicture(c.formPicture);
  if (pixmap.isNull()) return 255;
  QImage expected(window.size(), QImage::Format_ARGB32_Premultiplied);
  expected.fill(Qt::transparent);
  {
    QPainter p(&expected);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (c.stretch) {
      p.drawPixmap(rect, pixmap, QRectF(pixmap.rect()));
    } else {
      p.drawPixmap(rect.topLeft(), pixmap);
    }
  }
  // Skip the border, where resampling blends with what lies under the picture.
  const QRect inner = rect.toAlignedRect().adjusted(2, 2, -2, -2) & window.rect();
  double total = 0;
  int count = 0;
  for (int y = inner.top(); y <= inner.bottom(); ++y) {
    for (int x = inner.left(); x <= inner.right(); ++x) {
      const QRgb e = expected.pixel(x, y);
      if (qAlpha(e) != 255) continue;
      const QRgb w = window.pixel(x, y);
      total += std::max({std::abs(qRed(e) - qRed(w)), std::abs(qGreen(e) - qGreen(w)),
                         std::abs(qBlue(e) - qBlue(w))});
      ++count;
    }
  }
  return count == 0 ? 255 : total / count;
}

}  // namespace tarvel::testing
