#pragma once
// Drawing a form of the screen model and finding the control under a point. Pure functions of
// the model: the window classes and the render tests share them.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstddef>

class QFont;
class QFontMetricsF;
class QPainter;

namespace tarvel {

struct Control;
struct Form;
class FontStore;
class PictureStore;

// Whether a control is drawn by PaintForm (images, labels, picture boxes); list boxes, text
// boxes and web panes are real widgets.
bool IsPainted(const Control& control);
// Whether a control shows on screen: loaded, visible, and inside a visible picture box.
bool IsShown(const Form& form, const Control& control);
// What a label sized for one line shows: its caption on one line, elided at the right when it
// is wider than the label. Empty for a label with room for two lines: that one wraps. Metrics
// are those of the label's font.
QString OneLineCaption(const Control& label, const QFontMetricsF& metrics);
QString OneLineCaption(const Control& label);
// The baseline that centres a line of ideographs in row: their em box, not the taller line box
// of the CJK faces, sits in the middle.
double EmBoxBaseline(const QRectF& row, const QFont& font);
// The control's rectangle in form pixels (picture box children are offset by their box).
QRectF FormRect(const Form& form, const Control& control);

// Paints the form's background and frame pieces, its plain controls in z-order, then every
// picture box with its own plain controls in z-order (boxes are windows: they cover the form's
// plain controls).
void PaintForm(QPainter& painter, const Form& form, PictureStore& pictures, FontStore& fonts);

// The pictures PaintForm draws now: form pictures (background, frame pieces, those of shown
// controls) and the picture resources of shown controls.
struct ShownPictureSet {
  QStringList formPictures;
  QList<int> pictures;
};
ShownPictureSet ShownPictures(const Form& form);

// A digest of everything PaintForm draws: equal digests paint the same picture.
std::size_t PaintDigest(const Form& form);

struct Hit {
  QString control;  // empty: the form itself
  int index = 0;
  QPointF local;  // the point within the control
};

// The topmost shown and enabled control under point (form pixels), as the form would deliver
// a mouse event.
Hit HitTest(const Form& form, QPointF point);

}  // namespace tarvel
