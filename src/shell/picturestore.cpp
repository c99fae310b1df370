#include "shell/picturestore.h"

#include <QFile>

// The resource initialiser of a static library must be called from the global namespace.
static void InitPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace tarvel {
namespace {

QPixmap Load(const QString& path) {
  QPixmap pixmap;
  if (QFile::exists(path)) pixmap.load(path);
  return pixmap;
}

// A form picture in the format a raster window paints without converting it. The resource is
// named without a suffix: the large table felts are stored uncompressed, the others as PNG.
QImage DecodeFormPicture(const QString& name) {
  QImage image(QStringLiteral(":/forms/%1").arg(name));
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

const QPixmap& PictureStore::Picture(int id) {
  auto it = pictures_.find(id);
  if (it == pictures_.end()) {
    it = pictures_.emplace(id, Load(QStringLiteral(":/pictures/%1.gif").arg(id))).first;
  }
  return it->second;
}

const QPixmap& PictureStore::FormPicture(const QString& name) {
  auto it = forms_.find(name);
  if (it == forms_.end()) {
    auto decoding = decoding_.find(name);
    QImage image;
    if (decoding != decoding_.end()) {
      image = decoding->second.get();
      decoding_.erase(decoding);
    } else {
      image = DecodeFormPicture(name);
    }
    it = forms_.emplace(name, QPixmap::fromImage(std::move(image), Qt::NoFormatConversion)).first;
  }
  return it->second;
}

void PictureStore::Prefetch(const QStringList& formPictures) {
  for (const QString& name : formPictures) {
    if (name.isEmpty() || forms_.count(name) || decoding_.count(name)) continue;
    decoding_.emplace(name, std::async(std::launch::async, DecodeFormPicture, name));
  }
}

}  // namespace tarvel
