#include "shell/picturestore.h"

#include <QFile>

// The resource initialiser of a static library must be called from the global namespace.
static void InitPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace tarvel {
namespace {

// The scales pictures come in: 1 and their @2x variants.
constexpr int kHighScale = 2;

int ScaleFor(qreal ratio) { return ratio > 1 ? kHighScale : 1; }

// The first of the candidate resources that exists, drawn at its scale; a null image when none
// does.
QImage Load(const QStringList& candidates, int scale) {
  QImage image;
  for (const QString& path : candidates) {
    if (QFile::exists(path) && image.load(path)) {
      image.setDevicePixelRatio(scale);
      break;
    }
  }
  return image;
}

// A form picture at a scale (its 1x one where there is no such variant), in the format a raster
// window paints without converting it. The table felts are stored uncompressed at 1x, and as
// JPEG at 2x; the other pictures as PNG.
QImage DecodeFormPicture(const QString& name, int scale) {
  QImage image;
  if (scale > 1) {
    const QString stem = QStringLiteral(":/forms/%1@%2x.").arg(name).arg(scale);
    image = Load({stem + QStringLiteral("png"), stem + QStringLiteral("jpg")}, scale);
  }
  if (image.isNull()) {
    const QString stem = QStringLiteral(":/forms/%1.").arg(name);
    image = Load({stem + QStringLiteral("bmp"), stem + QStringLiteral("png")}, 1);
  }
  if (image.isNull()) return image;
  return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                       : QImage::Format_RGB32);
}

}  // namespace

PictureStore::~PictureStore() = default;

PictureStore::PictureStore() {
  static const bool registered = (InitPictureResources(), true);
  Q_UNUSED(registered);
}

const QPixmap& PictureStore::Picture(int id, qreal ratio) {
  const int scale = ScaleFor(ratio);
  auto it = pictures_.find({id, scale});
  if (it != pictures_.end()) return it->second;
  QImage image;
  if (scale > 1) image = Load({QStringLiteral(":/pictures/%1@%2x.png").arg(id).arg(scale)}, scale);
  if (image.isNull()) image = Load({QStringLiteral(":/pictures/%1.gif").arg(id)}, 1);
  return pictures_.emplace(std::pair{id, scale}, QPixmap::fromImage(std::move(image)))
      .first->second;
}

const QPixmap& PictureStore::FormPicture(const QString& name, qreal ratio) {
  const FormKey key{name, ScaleFor(ratio)};
  auto it = forms_.find(key);
  if (it != forms_.end()) return it->second;
  QImage image;
  if (auto decoding = decoding_.find(key); decoding != decoding_.end()) {
    image = decoding->second.get();
    decoding_.erase(decoding);
  } else {
    image = DecodeFormPicture(name, key.second);
  }
  return forms_.emplace(key, QPixmap::fromImage(std::move(image), Qt::NoFormatConversion))
      .first->second;
}

void PictureStore::Prefetch(const QStringList& formPictures, qreal ratio) {
  const int scale = ScaleFor(ratio);
  for (const QString& name : formPictures) {
    const FormKey key{name, scale};
    if (name.isEmpty() || forms_.count(key) || decoding_.count(key)) continue;
    decoding_.emplace(key, std::async(std::launch::async, DecodeFormPicture, name, scale));
  }
}

}  // namespace tarvel
