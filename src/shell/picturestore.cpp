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

}  // namespace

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
    it = forms_.emplace(name, Load(QStringLiteral(":/forms/%1.png").arg(name))).first;
  }
  return it->second;
}

}  // namespace tarvel
