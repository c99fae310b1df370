#include "demopage.h"

#include <QTcpSocket>
#include <QTimer>

namespace tarvel::lobby {
namespace {

constexpr qsizetype kMaxRequestBytes = 8192;
constexpr int kRequestWaitMs = 5000;

// Fills the pane over the table's logo at either table scale.
const char kPage[] = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Tarvel</title>
<style>
html, body { margin: 0; padding: 0; overflow: hidden; background: #3b1d0c; }
div { width: 100vw; height: 100vh; box-sizing: border-box; border: 2px solid #f2c14e;
      border-radius: 6px; background: linear-gradient(160deg, #b3202a, #5a0d12);
      color: #fff4d6; font-family: sans-serif; text-align: center; }
b { display: block; margin-top: 12%; font-size: 15px; letter-spacing: 1px; }
span { display: block; margin-top: 5%; font-size: 13px; color: #ffd866; }
</style></head>
<body><div><b>Tarvel</b><span>每日赛</span><span>周末加倍</span></div></body></html>
)";

}  // namespace

DemoPage::DemoPage(QObject* parent) : QObject(parent) {
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) Serve(socket);
  });
}

bool DemoPage::Listen() { return server_.listen(QHostAddress::LocalHost, 0); }

QUrl DemoPage::Address() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()));
}

QByteArray DemoPage::Response() {
  const QByteArray body(kPage);
  return "HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
         QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

void DemoPage::Serve(QTcpSocket* socket) {
  socket->setParent(this);
  // Whatever was asked, once the request's head is in (or too long, or too slow) the page goes.
  auto answer = [socket] {
    if (socket->property("answered").toBool()) return;
    socket->setProperty("answered", true);
    socket->write(Response());
    socket->disconnectFromHost();
  };
  connect(socket, &QTcpSocket::readyRead, socket, [socket, answer] {
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    if (head.contains("\r\n\r\n") || head.size() > kMaxRequestBytes) answer();
  });
  connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
  QTimer::singleShot(kRequestWaitMs, socket, [socket] { socket->abort(); });
}

}  // namespace tarvel::lobby
