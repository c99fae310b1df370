#pragma once
// The advertising pane's web view. It lives in a plugin (tarvel-webpane, over Qt WebEngine) so
// that the table client neither links nor loads a browser engine unless a page is to be shown.

#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>

class QWidget;

namespace tarvel {

// One web view, a child widget of a form's window.
class WebPane {
 public:
  virtual ~WebPane() = default;
  // The view itself; its parent owns it, and this object with it.
  virtual QWidget* Widget() = 0;
  // Starts loading an http or https page (anything else fails at once); finished(ok) runs when
  // that load ends. A later Load replaces the earlier one and its callback.
  virtual void Load(const QUrl& url, std::function<void(bool ok)> finished) = 0;
};

// What the plugin offers: web views on demand.
class WebPaneFactory {
 public:
  virtual ~WebPaneFactory() = default;
  // A new view; null when the engine cannot run here (why then says so).
  virtual WebPane* CreatePane(QWidget* parent, QString* why) = 0;
};

// The plugin's file name without its platform suffix, in the plugin folder.
inline const QString kWebPanePluginName = QStringLiteral("tarvel-webpane");

// Loads the plugin from the plugin folder of a binary in binaryFolder (PluginFolderOf) at the
// first call (later calls reuse it). Null when it is missing or unusable; why then says what
// went wrong.
WebPaneFactory* LoadWebPaneFactory(const QString& binaryFolder, QString* why);

}  // namespace tarvel

#define TARVEL_WEBPANE_IID "org.tarvel.WebPaneFactory/1"
Q_DECLARE_INTERFACE(tarvel::WebPaneFactory, TARVEL_WEBPANE_IID)
