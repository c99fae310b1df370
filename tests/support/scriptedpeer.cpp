/*
 * Listens on a loopback port the system picks and treats each newly accepted connection as the
 * latest, collecting its bytes in received until taken.
 */
#include "support/scriptedpeer.h"

namespace tarvel::testing {

ScriptedPeer::ScriptedPeer() {
  server_.listen(QHostAddress::LocalHost, 0);
  QObject::connect(&server_, &QTcpServer::newConnection, [this] {
    // Each new connection replaces peer_ and clears received; the readyRead check drops bytes
    // arriving on older connections.
    while (QTcpSocket* s = server_.nextPendingConnection()) {
      peer_ = s;
      ++connections_;
      received.clear();
      QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
        if (s == peer_) received.append(s->readAll());
      });
    }
  });
}

void ScriptedPeer::Send(const QByteArray& bytes) {
  if (!peer_) return;
  peer_->write(bytes);
  peer_->flush();
}

void ScriptedPeer::HangUp() {
  if (peer_) peer_->disconnectFromHost();
}

QByteArray ScriptedPeer::Take(qsizetype n) {
  const QByteArray head = received.left(n);
  received.remove(0, head.size());
  return head;
}

std::uint16_t FreeLoopbackPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

}  // namespace tarvel::testing
