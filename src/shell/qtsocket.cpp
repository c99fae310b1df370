#include "shell/qtsocket.h"

#include <QNetworkProxy>

#include "client/client.h"

namespace tarvel {

QtSocket::QtSocket() {
  socket_.setProxy(QNetworkProxy::NoProxy);
  // Socket options only hold on a connected socket: set before, Qt drops them.
  connect(&socket_, &QTcpSocket::connected, this,
          [this] { socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1); });
  connect(&socket_, &QTcpSocket::readyRead, this, [this] {
    const QByteArray bytes = socket_.readAll();
    if (observer_ && !bytes.isEmpty()) observer_(bytes);
    if (client_ && !bytes.isEmpty()) client_->OnDataArrival(bytes);
  });
  connect(&socket_, &QTcpSocket::disconnected, this, [this] {
    if (client_) client_->OnSocketClose();
  });
  connect(&socket_, &QTcpSocket::errorOccurred, this,
          [this](QAbstractSocket::SocketError) { failed_ = true; });
}

QtSocket::~QtSocket() {
  // The connection emits disconnected as it is destroyed; none of that is for the client.
  socket_.disconnect(this);
}

bool QtSocket::LowDelay() {
  return socket_.socketOption(QAbstractSocket::LowDelayOption).toInt() == 1;
}

void QtSocket::Connect(const QString& host, std::uint16_t port) {
  if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.abort();
  failed_ = false;
  socket_.connectToHost(host, port);
}

void QtSocket::Close() {
  // Graceful: bytes already handed over still leave before the connection closes.
  socket_.disconnectFromHost();
}

int QtSocket::State() const {
  switch (socket_.state()) {
    case QAbstractSocket::UnconnectedState:
      return failed_ ? socketstate::kError : socketstate::kClosed;
    case QAbstractSocket::HostLookupState:
      return socketstate::kResolving;
    case QAbstractSocket::ConnectingState:
      return socketstate::kConnecting;
    case QAbstractSocket::ConnectedState:
      return socketstate::kConnected;
    case QAbstractSocket::ClosingState:
      return socketstate::kClosing;
    default:
      return socketstate::kError;
  }
}

bool QtSocket::Send(const QByteArray& bytes) {
  if (socket_.state() != QAbstractSocket::ConnectedState) return false;
  return socket_.write(bytes) == bytes.size();
}

}  // namespace tarvel
