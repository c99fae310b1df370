#pragma once
// The game connection over QTcpSocket. The client speaks SOCKS5 itself, so no proxy of the
// system is ever applied here.

#include <QObject>
#include <QTcpSocket>

#include "client/ports.h"

namespace tarvel {

class Client;

class QtSocket : public QObject, public Socket {
  Q_OBJECT
 public:
  QtSocket();
  // Destroying the socket closes it; the client may be gone by then, so it hears nothing more.
  ~QtSocket() override;
  void Attach(Client* client) { client_ = client; }

  void Connect(const QString& host, std::uint16_t port) override;
  void Close() override;
  int State() const override;
  bool Send(const QByteArray& bytes) override;

 private:
  QTcpSocket socket_;
  Client* client_ = nullptr;
  bool failed_ = false;
};

}  // namespace tarvel
