#pragma once
// The web pane plugin: a Qt WebEngine view that shows one advertising page.

#include <QObject>

#include "shell/webpane.h"

namespace tarvel {

class WebPanePlugin : public QObject, public WebPaneFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TARVEL_WEBPANE_IID)
  Q_INTERFACES(tarvel::WebPaneFactory)

 public:
  WebPane* CreatePane(QWidget* parent, QString* why) override;
};

}  // namespace tarvel
