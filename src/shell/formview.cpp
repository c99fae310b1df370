#include "shell/formview.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "client/ui/screenmodel.h"
#include "shell/fonts.h"
#include "shell/picturestore.h"

namespace tarvel {
namespace {

constexpr double kLabelSpill = 4;
// The middle of an ideograph lies this many ems above the baseline.
constexpr double kEmBoxCentre = 0.38;
// A picture over more device pixels than this is a backdrop (the felt).
constexpr qint64 kRoughPixels = 640 * 480;

bool IsPlain(const Control& c) {
  return c.kind == ControlKind::Image || c.kind == ControlKind::Label;
}

// The loaded, visible controls of one container that match, bottom first.
std::vector<const Control*> Layer(const Form& form, const QString& container,
                                  bool (*match)(const Control&)) {
  std::vector<const Control*> out;
  for (const auto& [name, array] : form.controls) {
    for (int i = 0; i < array.Size(); ++i) {
      const Control& c = array[i];
      if (c.loaded && c.visible && c.container == container && match(c)) out.push_back(&c);
    }
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Control* a, const Control* b) { return a->z < b->z; });
  return out;
}

bool IsBox(const Control& c) { return c.kind == ControlKind::PictureBox; }

// The device pixel ratio of what the painter draws on.
qreal DeviceRatioOf(const QPainter& p) { return p.device() ? p.device()->devicePixelRatioF() : 1; }
// The window's scale: the painter's transform scales design pixels to window pixels.
qreal ViewScaleOf(const QPainter& p) { return p.worldTransform().m11(); }
// Device pixels to a design pixel: pictures are chosen for it.
qreal RatioOf(const QPainter& p) { return DeviceRatioOf(p) * ViewScaleOf(p); }

// Draws picture over logical (design pixels): stretched to it, or at its own size from its
// corner. At the design scale the painter draws it as it is; in a scaled window it draws the
// picture resampled once to the device pixels it covers, or, while the scale is changing, scales
// it as it draws.
void DrawPicture(QPainter& p, QRectF logical, const QPixmap& picture, PictureStore& pictures,
                 bool stretch) {
  const qreal scale = ViewScaleOf(p);
  if (scale == 1) {
    if (stretch) {
      p.drawPixmap(logical, picture, QRectF(picture.rect()));
    } else {
      p.drawPixmap(logical.topLeft(), picture);
    }
    return;
  }
  if (!stretch) logical.setSize(picture.deviceIndependentSize());
  // Whole device pixels, corner to corner: neighbouring pictures meet without a seam, and the
  // resampled picture is copied 1:1.
  const qreal dpr = DeviceRatioOf(p);
  const QRectF window = p.worldTransform().mapRect(logical);
  const QPoint from((window.topLeft() * dpr).toPoint());
  const QPoint to((window.bottomRight() * dpr).toPoint());
  const QSize device(std::max(1, to.x() - from.x()), std::max(1, to.y() - from.y()));
  const QPixmap& sized = pictures.Resampled(picture, device, dpr, scale);
  p.save();
  p.setWorldTransform(QTransform());
  if (sized.size() == device) {
    p.drawPixmap(QPointF(from) / dpr, sized);
  } else {
    // The felt, most of the frame, is a texture: unsmoothed it looks the same at a fraction of
    // the cost.
    if (qint64(device.width()) * device.height() > kRoughPixels) {
      p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    p.drawPixmap(QRectF(QPointF(from) / dpr, QSizeF(device) / dpr), sized, QRectF(sized.rect()));
  }
  p.restore();
}

const QPixmap& PictureOf(const Control& c, PictureStore& pictures, qreal ratio) {
  static const QPixmap kNone;
  if (c.picture != 0) return pictures.Picture(c.picture, ratio);
  if (!c.formPicture.isEmpty()) return pictures.FormPicture(c.formPicture, ratio);
  return kNone;
}

QRectF OwnRect(const Control& c) { return QRectF(c.left, c.top, c.width, c.height); }

void PaintImage(QPainter& p, const Control& c, PictureStore& pictures) {
  const QPixmap& pixmap = PictureOf(c, pictures, RatioOf(p));
  if (pixmap.isNull()) return;
  const QRectF rect = OwnRect(c);
  if (c.stretch) {
    DrawPicture(p, rect, pixmap, pictures, true);
  } else {
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);
    DrawPicture(p, rect, pixmap, pictures, false);
    p.restore();
  }
}

void PaintLabel(QPainter& p, const Control& c, FontStore& fonts) {
  if (c.caption.isEmpty()) return;
  const QFont& font = fonts.QtFont(c.font);
  const QFontMetricsF& metrics = fonts.Metrics(c.font);
  p.setFont(font);
  p.setPen(QColor::fromRgb(c.color));
  const QRectF rect = OwnRect(c);
  p.save();
  // The CJK faces' line boxes are taller than their glyphs: let them spill a little.
  p.setClipRect(rect.adjusted(0, -kLabelSpill, 0, kLabelSpill), Qt::IntersectClip);
  const QString line = OneLineCaption(c, metrics);
  if (!line.isEmpty()) {
    // One line, centred on the ideographic em box rather than on the taller line box.
    const double width = metrics.horizontalAdvance(line);
    double x = rect.left();
    if (c.alignment == Alignment::Right) x = rect.right() - width;
    if (c.alignment == Alignment::Center) x = rect.center().x() - width / 2;
    p.drawText(QPointF(x, EmBoxBaseline(rect, font)), line);
  } else {
    int flags = Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextDontClip;
    switch (c.alignment) {
      case Alignment::Left:
        flags |= Qt::AlignLeft;
        break;
      case Alignment::Right:
        flags |= Qt::AlignRight;
        break;
      case Alignment::Center:
        flags |= Qt::AlignHCenter;
        break;
    }
    p.drawText(rect, flags, c.caption);
  }
  p.restore();
}

void PaintPlain(QPainter& p, const Control& c, PictureStore& pictures, FontStore& fonts) {
  if (c.kind == ControlKind::Image) {
    PaintImage(p, c, pictures);
  } else {
    PaintLabel(p, c, fonts);
  }
}

}  // namespace

bool IsPainted(const Control& c) { return IsPlain(c) || IsBox(c); }

double EmBoxBaseline(const QRectF& row, const QFont& font) {
  const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  return row.center().y() + kEmBoxCentre * pixels;
}

QString OneLineCaption(const Control& c) {
  return OneLineCaption(c, QFontMetricsF(ToQFont(c.font)));
}

QString OneLineCaption(const Control& c, const QFontMetricsF& metrics) {
  // A label with room for a second line wraps its caption.
  if (c.height >= 2 * metrics.lineSpacing()) return {};
  QString line = c.caption;
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return metrics.elidedText(line, Qt::ElideRight, c.width);
}

bool IsShown(const Form& form, const Control& c) {
  if (!c.loaded || !c.visible) return false;
  if (c.container.isEmpty()) return true;
  auto it = form.controls.find(c.container);
  if (it == form.controls.end()) return false;
  const Control& box = it->second[0];
  return box.loaded && box.visible;
}

QRectF FormRect(const Form& form, const Control& c) {
  QRectF rect = OwnRect(c);
  if (!c.container.isEmpty()) {
    auto it = form.controls.find(c.container);
    if (it != form.controls.end()) rect.translate(it->second[0].left, it->second[0].top);
  }
  return rect;
}

void PaintForm(QPainter& p, const Form& form, PictureStore& pictures, FontStore& fonts) {
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
  const qreal ratio = RatioOf(p);
  if (!form.background.isEmpty()) {
    const QPixmap& bg = pictures.FormPicture(form.background, ratio);
    if (!bg.isNull()) DrawPicture(p, QRectF(0, 0, form.width, form.height), bg, pictures, true);
  }
  for (const PaintOp& op : form.painted) {
    if (op.target.width() <= 0 || op.target.height() <= 0) continue;
    const QPixmap& skin = pictures.FormPicture(op.formPicture, ratio);
    // The source is in design pixels, the pixmap's own pixels may be finer.
    const qreal scale = skin.devicePixelRatio();
    const QRectF source(op.source.topLeft() * scale, op.source.size() * scale);
    if (!skin.isNull()) p.drawPixmap(op.target, skin, source);
  }
  for (const Control* c : Layer(form, QString(), IsPlain)) PaintPlain(p, *c, pictures, fonts);
  for (const Control* box : Layer(form, QString(), IsBox)) {
    p.save();
    const QRectF rect = OwnRect(*box);
    p.setClipRect(rect);
    const QPixmap& picture = PictureOf(*box, pictures, ratio);
    // A picture box shows its picture at its own size from the corner.
    if (!picture.isNull()) {
      DrawPicture(p, rect, picture, pictures, false);
    }
    p.translate(rect.topLeft());
    for (const Control* c : Layer(form, box->name, IsPlain)) PaintPlain(p, *c, pictures, fonts);
    p.restore();
  }
}

ShownPictureSet ShownPictures(const Form& form) {
  ShownPictureSet shown;
  QStringList& names = shown.formPictures;
  if (!form.background.isEmpty()) names << form.background;
  for (const PaintOp& op : form.painted) names << op.formPicture;
  for (const auto& [name, array] : form.controls) {
    for (int i = 0; i < array.Size(); ++i) {
      const Control& c = array[i];
      if (!IsPainted(c) || !IsShown(form, c)) continue;
      if (c.picture != 0) {
        shown.pictures << c.picture;
      } else if (!c.formPicture.isEmpty()) {
        names << c.formPicture;
      }
    }
  }
  names.removeDuplicates();
  std::sort(shown.pictures.begin(), shown.pictures.end());
  shown.pictures.erase(std::unique(shown.pictures.begin(), shown.pictures.end()),
                       shown.pictures.end());
  return shown;
}

std::size_t PaintDigest(const Form& form) {
  std::size_t seed = qHashMulti(0, form.width, form.height, form.background);
  for (const PaintOp& op : form.painted) {
    seed = qHashMulti(seed, op.formPicture, op.target.x(), op.target.y(), op.target.width(),
                      op.target.height(), op.source.x(), op.source.y());
  }
  for (const auto& [name, array] : form.controls) {
    for (int i = 0; i < array.Size(); ++i) {
      const Control& c = array[i];
      if (!c.loaded || !c.visible || !IsPainted(c)) continue;
      seed = qHashMulti(seed, name, i, c.left, c.top, c.width, c.height, c.z, c.picture,
                        c.formPicture, c.stretch, c.caption, c.font.name, c.font.size, c.font.bold,
                        c.color, static_cast<int>(c.alignment));
    }
  }
  return seed;
}

Hit HitTest(const Form& form, QPointF point) {
  auto isEnabled = [](const Control* c) { return c->enabled; };
  const auto boxes = Layer(form, QString(), IsBox);
  for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
    const QRectF boxRect = OwnRect(**box);
    if (!boxRect.contains(point)) continue;
    const QPointF inner = point - boxRect.topLeft();
    const auto children = Layer(form, (*box)->name, IsPlain);
    for (auto c = children.rbegin(); c != children.rend(); ++c) {
      if (isEnabled(*c) && OwnRect(**c).contains(inner)) {
        return {(*c)->name, (*c)->index, inner - OwnRect(**c).topLeft()};
      }
    }
    return {(*box)->name, (*box)->index, inner};
  }
  const auto plain = Layer(form, QString(), IsPlain);
  for (auto c = plain.rbegin(); c != plain.rend(); ++c) {
    if (isEnabled(*c) && OwnRect(**c).contains(point)) {
      return {(*c)->name, (*c)->index, point - OwnRect(**c).topLeft()};
    }
  }
  return {QString(), 0, point};
}

}  // namespace tarvel
