#pragma once
// Whether a window's image shows a control's picture where the model puts it.

#include <QImage>
#include <QRectF>

#include "client/ui/form.h"

namespace tarvel {
class PictureStore;
}

namespace tarvel::testing {

// How far the window's pixels inside rect differ from the control's picture drawn there
// alone: the mean over the picture's opaque pixels of the largest channel difference.
double PictureMismatch(const QImage& window, const QRectF& rect, const Control& c,
                       PictureStore& pictures);

}  // namespace tarvel::testing
