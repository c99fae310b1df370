#include "shell/webpane.h"

#include <QDir>
#include <QPluginLoader>

#include "shell/folders.h"

namespace tarvel {

WebPaneFactory* LoadWebPaneFactory(const QString& binaryFolder, QString* why) {
  // The loader keeps the library loaded as long as its root object lives: for the whole run.
  QPluginLoader loader(QDir(PluginFolderOf(binaryFolder)).filePath(kWebPanePluginName));
  QObject* root = loader.instance();
  if (!root) {
    if (why) *why = loader.errorString();
    return nullptr;
  }
  auto* factory = qobject_cast<WebPaneFactory*>(root);
  if (!factory && why) *why = QStringLiteral("%1 is not a web pane plugin").arg(loader.fileName());
  return factory;
}

}  // namespace tarvel
