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

// An image in the format a raster window paints without converting it.
QImage Paintable(QImage image) {
  if (image.isNull()) return image;
  return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                       : QImage::Format_RGB32);
}

// A picture resource at a scale (its 1x one where there is no such variant).
QImage DecodePicture(int id, int scale) {
  QImage image;
  if (scale > 1) image = Load({QStringLiteral(":/pictures/%1@%2x.png").arg(id).arg(scale)}, scale);
  if (image.isNull()) image = Load({QStringLiteral(":/pictures/%1.gif").arg(id)}, 1);
  return Paintable(std::move(image));
}

// A form picture at a scale (its 1x one where there is no such variant). The table felts are
// stored uncompressed at 1x, and as JPEG at 2x; the other pictures as PNG.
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
  return Paintable(std::move(image));
}

}  // namespace

PictureStore::~PictureStore() = default;

PictureStore::PictureStore() {
  static const bool registered = (InitPictureResources(), true);
  Q_UNUSED(registered);
}

template <typename Key, typename Decode>
const QPixmap& PictureStore::AtScale(std::map<Key, QPixmap>& decoded, const Key& key,
                                     Decode decode) {
  auto it = decoded.find(key);
  if (it != decoded.end()) return it->second;
  if (scaling_) {
    Key other = key;
    other.second = key.second == 1 ? kHighScale : 1;
    it = decoded.find(other);
    if (it != decoded.end()) return it->second;
  }
  return decoded.emplace(key, QPixmap::fromImage(decode(key.first, key.second))).first->second;
}

const QPixmap& PictureStore::Picture(int id, qreal ratio) {
  const PictureKey key{id, ScaleFor(ratio)};
  if (prefetchedPictures_.count(key)) TakePrefetched();
  return AtScale(pictures_, key, DecodePicture);
}

const QPixmap& PictureStore::FormPicture(const QString& name, qreal ratio) {
  const FormKey key{name, ScaleFor(ratio)};
  if (prefetchedForms_.count(key)) TakePrefetched();
  return AtScale(forms_, key, DecodeFormPicture);
}

void PictureStore::Prefetch(const QStringList& formPictures, const QList<int>& pictures,
                            qreal ratio) {
  TakePrefetched();
  const int scale = ScaleFor(ratio);
  QStringList forms;
  for (const QString& name : formPictures) {
    if (name.isEmpty() || forms_.count({name, scale})) continue;
    forms << name;
    prefetchedForms_.insert({name, scale});
  }
  QList<int> ids;
  for (int id : pictures) {
    if (id == 0 || pictures_.count({id, scale})) continue;
    ids << id;
    prefetchedPictures_.insert({id, scale});
  }
  if (forms.isEmpty() && ids.isEmpty()) return;
  // One thread for them all: most are small, and the window being built needs the other core.
  prefetched_ = std::async(std::launch::async, [forms, ids, scale] {
    Decoded decoded;
    for (const QString& name : forms) decoded.forms[{name, scale}] = DecodeFormPicture(name, scale);
    for (int id : ids) decoded.pictures[{id, scale}] = DecodePicture(id, scale);
    return decoded;
  });
}

const QPixmap& PictureStore::Resampled(const QPixmap& picture, QSize devicePixels,
                                       qreal deviceRatio, double scale) {
  const ResampledKey key{picture.cacheKey(), {devicePixels.width(), devicePixels.height()}};
  if (scale == resampledScale_) {
    auto it = resampled_.find(key);
    if (it != resampled_.end()) return it->second;
  }
  if (scaling_) return picture;
  if (scale != resampledScale_ || resampledBytes_ > kResampledBytes) {
    resampled_.clear();
    resampledBytes_ = 0;
    resampledScale_ = scale;
  }
  QPixmap sized = picture.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  sized.setDevicePixelRatio(deviceRatio);
  resampledBytes_ += qint64(sized.width()) * sized.height() * 4;
  return resampled_.emplace(key, std::move(sized)).first->second;
}

void PictureStore::TakePrefetched() {
  if (!prefetched_.valid()) return;
  Decoded decoded = prefetched_.get();
  prefetchedPictures_.clear();
  prefetchedForms_.clear();
  for (auto& [key, image] : decoded.forms) {
    forms_.try_emplace(key, QPixmap::fromImage(std::move(image), Qt::NoFormatConversion));
  }
  for (auto& [key, image] : decoded.pictures) {
    pictures_.try_emplace(key, QPixmap::fromImage(std::move(image), Qt::NoFormatConversion));
  }
}

}  // namespace tarvel
