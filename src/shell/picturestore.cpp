#include "shell/picturestore.h"

#include <QFile>
#include <QStringList>

// The resource initialiser of a static library must be called from the global namespace.
static void InitPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace tarvel {
namespace {

// The scales pictures come in: 1 and their @2x variants.
constexpr int kHighScale = 2;

int ScaleFor(qreal ratio) { return ratio > 1 ? kHighScale : 1; }

// The first of the candidate resources that exists, drawn at its scale; a null pixmap when none
// does.
QPixmap Load(const QStringList& candidates, int scale) {
  QPixmap pixmap;
  for (const QString& path : candidates) {
    if (QFile::exists(path) && pixmap.load(path)) {
      pixmap.setDevicePixelRatio(scale);
      break;
    }
  }
  return pixmap;
}

}  // namespace

PictureStore::PictureStore() {
  static const bool registered = (InitPictureResources(), true);
  Q_UNUSED(registered);
}

const QPixmap& PictureStore::Picture(int id, qreal ratio) {
  const int scale = ScaleFor(ratio);
  auto it = pictures_.find({id, scale});
  if (it != pictures_.end()) return it->second;
  QPixmap pixmap;
  if (scale > 1) pixmap = Load({QStringLiteral(":/pictures/%1@%2x.png").arg(id).arg(scale)}, scale);
  if (pixmap.isNull()) pixmap = Load({QStringLiteral(":/pictures/%1.gif").arg(id)}, 1);
  return pictures_.emplace(std::pair{id, scale}, pixmap).first->second;
}

const QPixmap& PictureStore::FormPicture(const QString& name, qreal ratio) {
  const int scale = ScaleFor(ratio);
  auto it = forms_.find({name, scale});
  if (it != forms_.end()) return it->second;
  QPixmap pixmap;
  if (scale > 1) {
    // The felts' variants are JPEG, the others PNG.
    const QString stem = QStringLiteral(":/forms/%1@%2x.").arg(name).arg(scale);
    pixmap = Load({stem + QStringLiteral("png"), stem + QStringLiteral("jpg")}, scale);
  }
  if (pixmap.isNull()) pixmap = Load({QStringLiteral(":/forms/%1.png").arg(name)}, 1);
  return forms_.emplace(std::pair{name, scale}, pixmap).first->second;
}

}  // namespace tarvel
