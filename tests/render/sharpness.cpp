#include "sharpness.h"

#include <algorithm>
#include <cstdlib>

namespace tarvel::testing {

double MeanDifference(const QImage& a, const QImage& b, const QRect& area) {
  double total = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      total += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                         std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return total / (area.width() * area.height());
}

double EdgeSteps(const QImage& image, const QRect& area) {
  double total = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x < area.right(); ++x) {
      const double step = qGray(image.pixel(x, y)) - qGray(image.pixel(x + 1, y));
      total += step * step;
    }
  }
  return total / (area.width() * area.height());
}

}  // namespace tarvel::testing
