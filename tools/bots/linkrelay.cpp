#include "bots/linkrelay.h"

#include <sys/ioctl.h>
#include <sys/socket.h>

namespace tarvel::bots {

namespace {

// Bytes received by s that it has not read yet, in the kernel or in its own buffer.
qint64 Unread(const QAbstractSocket& s) {
  int inKernel = 0;
  const auto fd = s.socketDescriptor();
  if (fd < 0 || ::ioctl(static_cast<int>(fd), FIONREAD, &inKernel) != 0) inKernel = 0;
  return s.bytesAvailable() + inKernel;
}

bool Drained(const QAbstractSocket& s) { return s.bytesToWrite() == 0 && Unread(s) == 0; }

}  // namespace

bool LinkRelay::Link::Quiet() const { return Drained(*client) && Drained(*server); }

bool LinkRelay::Link::Up() const {
  return client->state() == QAbstractSocket::ConnectedState &&
         server->state() == QAbstractSocket::ConnectedState;
}

LinkRelay::LinkRelay(std::uint16_t serverPort, bool keepToClient)
    : serverPort_(serverPort), keepToClient_(keepToClient) {
  listener_.listen(QHostAddress::LocalHost);
  port_ = listener_.serverPort();
  QObject::connect(&listener_, &QTcpServer::newConnection, [this] { Accept(); });
}

void LinkRelay::CutLink(Link& link, Cut how) {
  link.frozen = false;
  for (QTcpSocket* end : {link.client.get(), link.server.get()}) {
    if (how == Cut::Reset) {
      const linger reset{1, 0};
      ::setsockopt(static_cast<int>(end->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset,
                   sizeof reset);
      end->abort();
    } else {
      end->disconnectFromHost();
    }
  }
}

void LinkRelay::Thaw(Link& link) {
  if (!link.frozen) return;
  link.frozen = false;
  PassToServer(link);
  PassToClient(link);
}

void LinkRelay::PassToServer(Link& link) {
  // What the client sends before the server end is up waits in the client end.
  if (link.frozen || link.server->state() != QAbstractSocket::ConnectedState) return;
  const QByteArray bytes = link.client->readAll();
  if (bytes.isEmpty()) return;
  if (onPass_) onPass_(link, Towards::Server, bytes);
  link.toServerBytes += link.server->write(bytes);
}

void LinkRelay::PassToClient(Link& link) {
  if (link.frozen) return;
  const QByteArray bytes = link.server->readAll();
  if (bytes.isEmpty()) return;
  if (onPass_) onPass_(link, Towards::Client, bytes);
  if (keepToClient_) link.toClient += bytes;
  link.toClientBytes += link.client->write(bytes);
}

void LinkRelay::Accept() {
  while (QTcpSocket* accepted = listener_.nextPendingConnection()) {
    auto owned = std::make_unique<Link>();
    Link* link = owned.get();
    link->client.reset(accepted);
    QTcpSocket* client = link->client.get();
    QTcpSocket* server = link->server.get();
    client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    links_.push_back(std::move(owned));
    if (onAccept_) onAccept_(*link);
    // Each connection names the other end as its context, so that it goes with that end (a
    // socket being destroyed still reports its disconnection).
    QObject::connect(client, &QTcpSocket::readyRead, server, [this, link] { PassToServer(*link); });
    QObject::connect(server, &QTcpSocket::connected, client, [this, link, server] {
      server->setSocketOption(QAbstractSocket::LowDelayOption, 1);
      PassToServer(*link);
    });
    QObject::connect(server, &QTcpSocket::readyRead, client, [this, link] { PassToClient(*link); });
    QObject::connect(client, &QTcpSocket::disconnected, server,
                     [server] { server->disconnectFromHost(); });
    QObject::connect(server, &QTcpSocket::disconnected, client,
                     [client] { client->disconnectFromHost(); });
    server->connectToHost(QHostAddress::LocalHost, serverPort_);
  }
}

}  // namespace tarvel::bots
