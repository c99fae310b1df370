#include "bots/linkrelay.h"

#include <sys/socket.h>

namespace tarvel::bots {

bool LinkRelay::Link::Up() const {
  return client->state() == QAbstractSocket::ConnectedState &&
         server->state() == QAbstractSocket::ConnectedState;
}

LinkRelay::LinkRelay(std::uint16_t serverPort) : serverPort_(serverPort) {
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

void LinkRelay::CloseServerEnd(Link& link, bool keepClient) {
  Thaw(link);
  link.serverClosed = true;
  link.keepClient = keepClient;
  // What the relay has taken from the client goes out first: written after the half-close, it
  // would fail the socket before the server's last bytes are in.
  link.server->flush();
  // Half-closed under the socket's feet: the server reads the end, and the relay goes on reading
  // what the server sent until then.
  ::shutdown(static_cast<int>(link.server->socketDescriptor()), SHUT_WR);
}

void LinkRelay::Thaw(Link& link) {
  if (!link.frozen) return;
  link.frozen = false;
  PassToServer(link);
  PassToClient(link);
}

void LinkRelay::PassToServer(Link& link) {
  if (!link.client->isOpen()) return;  // closed, and its bytes with it
  if (link.serverClosed) {
    link.client->readAll();
    return;
  }
  // What the client sends before the server end is up waits in the client end.
  if (link.frozen || link.server->state() != QAbstractSocket::ConnectedState) return;
  const QByteArray bytes = link.client->readAll();
  if (bytes.isEmpty()) return;
  if (onPass_) onPass_(link, Towards::Server, bytes);
  link.toServerBytes += link.server->write(bytes);
}

void LinkRelay::PassToClient(Link& link) {
  if (link.frozen || !link.server->isOpen()) return;
  const QByteArray bytes = link.server->readAll();
  // Once the client's end is gone, what follows is lost, as in a network that broke.
  if (bytes.isEmpty() || link.client->state() != QAbstractSocket::ConnectedState) return;
  if (onPass_) onPass_(link, Towards::Client, bytes);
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
    QObject::connect(server, &QTcpSocket::disconnected, client, [this, link, client] {
      PassToClient(*link);  // what the server sent last
      if (!link->keepClient) client->disconnectFromHost();
    });
    server->connectToHost(QHostAddress::LocalHost, serverPort_);
  }
}

}  // namespace tarvel::bots
