#pragma once
// A TCP peer on a loopback port for tests over real sockets: it plays a game server or a proxy
// by script. It records what arrives on its latest connection and sends what the test says.

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>

#include "wire/packet.h"

namespace tarvel::testing {

class ScriptedPeer {
 public:
  ScriptedPeer();
  std::uint16_t Port() const { return server_.serverPort(); }
  bool Connected() const { return peer_ != nullptr; }
  int Connections() const { return connections_; }
  void Send(const QByteArray& bytes);
  void Send(const Packet& p) { Send(p.ToByteArray()); }
  // Closes the latest connection once what was sent has left.
  void HangUp();
  // Bytes received on the latest connection and not yet taken.
  QByteArray received;
  // Takes the first n bytes received.
  QByteArray Take(qsizetype n);

 private:
  QTcpServer server_;
  QTcpSocket* peer_ = nullptr;
  int connections_ = 0;
};

// A loopback port nothing listens on at the time of the call.
std::uint16_t FreeLoopbackPort();

}  // namespace tarvel::testing
