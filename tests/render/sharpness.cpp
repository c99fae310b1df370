/*
 * Both measures walk an area pixel by pixel and divide a sum by the area's pixel count.
 * MeanDifference adds up the largest of the three channel differences at each pixel pair, while
 * EdgeSteps adds the squared grey step from each pixel to its right neighbour.
 */
#include "sharpness.h"

#include <algorithm>
#include <cstdlib>

namespace tarvel::testing {

double MeanDifference(const QImage& a, QPoint aAt, const QImage& b, QPoint bAt, QSize size) {
  double total = 0;
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      const QRgb p = a.pixel(aAt + QPoint(x, y));
      const QRgb q = b.pixel(bAt + QPoint(x, y));
      total += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                         std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return total / (size.width() * size.height());
}

double EdgeSteps(const QImage& image, const QRect& area) {
  double total = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    // x stops before right(), so x + 1 stays inside the area.
    for (int x = area.left(); x < area.right(); ++x) {
      const double step = qGray(image.pixel(x, y)) - qGray(image.pixel(x + 1, y));
      total += step * step;
    }
  }
  return total / (area.width() * area.height());
}

}  // namespace tarvel::testing
