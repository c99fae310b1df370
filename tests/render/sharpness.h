#pragma once
// Comparing areas of rendered images pixel by pixel (device pixels): how far two images differ,
// and how crisp an image is.

#include <QImage>
#include <QRect>

namespace tarvel::testing {

// The mean over area of the largest channel difference between a and b.
double MeanDifference(const QImage& a, const QImage& b, const QRect& area);
// The mean square of the steps between horizontal neighbours over area: a crisp stroke's edge is
// one big step, an enlarged one spreads it over smaller ones, which square to less.
double EdgeSteps(const QImage& image, const QRect& area);

}  // namespace tarvel::testing
