#pragma once
// The demo's web pages on a free loopback port: the advertising page, whose address the demo
// server names to the client so that the table shows its advertising pane, and the rules page,
// which the lobby names to the client for the table's rules button.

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
  // The advertising page's address once listening.
  QUrl Address() const;
  // The rules page's address once listening.
  QUrl RulesAddress() const;

  // The HTTP response to a request's head: the rules page for its path, the advertising page for
  // any other.
  static QByteArray Response(const QByteArray& requestHead);

 private:
  void Serve(QTcpSocket* socket);

  QTcpServer server_;
};

}  // namespace tarvel::lobby
