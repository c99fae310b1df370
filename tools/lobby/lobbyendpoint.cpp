#include "lobbyendpoint.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace tarvel::lobby {

LobbyEndpoint::LobbyEndpoint(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(server_, &QLocalServer::newConnection, this, &LobbyEndpoint::OnNewConnection);
}

LobbyEndpoint::~LobbyEndpoint() {
  for (QLocalSocket* s : clients_) s->disconnect(this);
}

bool LobbyEndpoint::Open(const QString& title) {
  const QString path = LobbyEndpointPath(title);
  QLocalServer::removeServer(path);  // a lobby that died leaves its socket file behind
  return server_->listen(path);
}

QString LobbyEndpoint::Path() const { return server_->fullServerName(); }
QString LobbyEndpoint::ErrorString() const { return server_->errorString(); }

void LobbyEndpoint::OnNewConnection() {
  while (QLocalSocket* s = server_->nextPendingConnection()) {
    s->setReadBufferSize(kLobbyFrameSize * kMaxFramesPerRead);
    clients_.push_back(s);
    connect(s, &QLocalSocket::readyRead, this, [this, s] { OnReadyRead(s); });
    connect(s, &QLocalSocket::disconnected, this, [this, s] { OnGone(s); });
    Q_EMIT ClientsChanged(ClientCount());
  }
}

void LobbyEndpoint::OnReadyRead(QLocalSocket* s) {
  // The read buffer is bounded, so a client that floods only waits for the lobby to catch up.
  LobbyFrameReader& reader = readers_[s];
  reader.Append(s->readAll());
  while (auto frame = reader.Next()) Q_EMIT FrameReceived(*frame);
}

void LobbyEndpoint::OnGone(QLocalSocket* s) {
  // Whole frames sent before the close still count; a partial one goes with its client.
  OnReadyRead(s);
  readers_.erase(s);
  std::erase(clients_, s);
  s->deleteLater();
  Q_EMIT ClientsChanged(ClientCount());
}

int LobbyEndpoint::Send(std::uint32_t message) {
  const QByteArray frame = EncodeLobbyFrame({message, 0, 0});
  int sent = 0;
  for (QLocalSocket* s : clients_) {
    if (s->state() != QLocalSocket::ConnectedState) continue;
    s->write(frame);
    s->flush();
    ++sent;
  }
  return sent;
}

}  // namespace tarvel::lobby
