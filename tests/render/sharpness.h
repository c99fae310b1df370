#pragma once
// Comparing areas of rendered images pixel by pixel (device pixels): how far two images differ,
// and how crisp an image is.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tarvel::testing {

// The mean, over an area of size at aAt in a and at bAt in b, of the largest channel difference.
double MeanDifference(const QImage& a, QPoint aAt, const QImage& b, QPoint bAt, QSize size);
// The same area in both.
inline double MeanDifference(const QImage& a, const QImage& b, const QRect& area) {
  return MeanDifference(a, area.topLeft(), b, area.topLeft(), area.size());
}
// The mean square of the steps between horizontal neighbours over area: a crisp stroke's edge is
// one big step, an enlarged one spreads it over smaller ones, which square to less.
double EdgeSteps(const QImage& image, const QRect& area);

}  // namespace tarvel::testing
