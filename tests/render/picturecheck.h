#pragma once
// Whether a window's image shows a control's picture where the model puts it.

#include <QImage>
#include <QPixmap>
#include <QRectF>

#include "client/ui/form.h"

namespace tarvel {
class PictureStore;
}

namespace tarvel::testing {

// The picture drawn alone in rect (design pixels) as the renderer draws a control's picture,
// on a transparent image of the window image's size and device pixel ratio.
QImage DrawnAlone(const QImage& window, const QRectF& rect, const QPixmap& pixmap, bool stretch);

// How far the window's pixels inside rect (design pixels) differ from the control's picture
// drawn there alone at the window image's device pixel ratio: the mean over the picture's
// opaque pixels of the largest channel difference.
double PictureMismatch(const QImage& window, const QRectF& rect, const Control& c,
                       PictureStore& pictures);

}  // namespace tarvel::testing
