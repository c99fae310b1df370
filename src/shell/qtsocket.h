#pragma once
// The game connection over QTcpSocket. The client speaks SOCKS5 itself, so no proxy of the
// system is ever applied here.

#include <QObject>
#include <QTcpSocket>
#include <cstddef>
#include <functional>
#include <limits>

#include "client/ports.h"

namespace tarvel {

class Client;

class QtSocket : public QObject, public Socket {
  Q_OBJECT
 public:
  QtSocket();
  ~QtSocket() override;
  // The client told of arriving bytes and closes; nullptr detaches it.
  void Attach(Client* client) { client_ = client; }
  bool Attached() const { return client_ != nullptr; }
  // Also shows arriving bytes to an observer before the client has them (headless players that
  // check what the client makes of them); empty to stop.
  void Observe(std::function<void(const QByteArray&)> observer) { observer_ = std::move(observer); }
  // Whether small writes leave at once (TCP_NODELAY) on the connection.
  bool LowDelay();

  void Connect(const QString& host, std::uint16_t port) override;
  void Close() override;
  int State() const override;
  bool Send(const QByteArray& bytes) override;
  void SetReadRoom(std::size_t maxBytes) override;

 private:
  // Gives the client what has arrived, as far as the read room allows.
  void HandOver();

  QTcpSocket socket_;
  Client* client_ = nullptr;
  std::function<void(const QByteArray&)> observer_;
  bool failed_ = false;
  std::size_t room_ = std::numeric_limits<std::size_t>::max();
  bool handOverPosted_ = false;
};

}  // namespace tarvel
