#include "shell/qtsocket.h"

#include <QNetworkProxy>
#include <algorithm>

#include "client/client.h"

namespace tarvel {

namespace {
constexpr qint64 kReadBufferBytes = 16 * 1024;
}  // namespace

QtSocket::QtSocket() {
  socket_.setProxy(QNetworkProxy::NoProxy);
  // Socket options only hold on a connected socket: set before, Qt drops them.
  connect(&socket_, &QTcpSocket::connected, this,
          [this] { socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1); });
  // Qt reads no further from the system than this while the client has not taken it, so a
  // client with a full receive ring holds the peer back through TCP.
  socket_.setReadBufferSize(kReadBufferBytes);
  connect(&socket_, &QTcpSocket::readyRead, this, &QtSocket::HandOver);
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

void QtSocket::SetReadRoom(std::size_t maxBytes) {
  room_ = maxBytes;
  // What waits is handed over from the event loop: the client is in the middle of something.
  if (room_ == 0 || handOverPosted_ || socket_.bytesAvailable() == 0) return;
  handOverPosted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        handOverPosted_ = false;
        HandOver();
      },
      Qt::QueuedConnection);
}

void QtSocket::HandOver() {
  const auto available = static_cast<std::size_t>(socket_.bytesAvailable());
  const std::size_t take = std::min(available, room_);
  if (take == 0) return;
  const QByteArray bytes = socket_.read(static_cast<qint64>(take));
  if (bytes.isEmpty()) return;
  room_ -= static_cast<std::size_t>(bytes.size());
  if (observer_) observer_(bytes);
  if (client_) client_->OnDataArrival(bytes);
}

}  // namespace tarvel
