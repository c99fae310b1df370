#pragma once
// The demo's advertising page: a one-page web server on a free loopback port, whose address the
// demo server names to the client so that the table shows its advertising pane.

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

namespace tarvel::lobby {

class DemoPage : public QObject {
  Q_OBJECT

 public:
  explicit DemoPage(QObject* parent = nullptr);

  // Starts listening on 127.0.0.1; false when no port could be had.
  bool Listen();
  // The page's address once listening.
  QUrl Address() const;

  // The HTTP response for every request: the page itself.
  static QByteArray Response();

 private:
  void Serve(QTcpSocket* socket);

  QTcpServer server_;
};

}  // namespace tarvel::lobby
