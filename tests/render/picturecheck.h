#pragma once
// Whether a window's image shows a control's picture where the model puts it; saving renders
// per screen size.

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <string>

#include "client/ui/form.h"

namespace tarvel {
class PictureStore;
}

namespace tarvel::testing {

// How far the window's pixels inside rect differ from the control's picture drawn there
// alone: the mean over the picture's opaque pixels of the largest channel difference.
double PictureMismatch(const QImage& window, const QRectF& rect, const Control& c,
                       PictureStore& pictures);

// Saves image as <name>_<width>x<height>.png in $TARVEL_RENDER_DIR (else the build's render
// folder); whether that worked.
bool SaveRender(const QImage& image, const QString& name, QSize screen);
// "w1024h768": a test name for a screen size.
std::string ScreenTestName(QSize screen);

}  // namespace tarvel::testing
