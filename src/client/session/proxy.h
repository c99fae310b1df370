#pragma once
// The SOCKS5 handshake in front of the game connection.

namespace tarvel {

class Client;

class Proxy {
 public:
  explicit Proxy(Client& client) : client_(client) {}
  // Opens the connection to the proxy; the handshake then runs on the bytes that arrive.
  void OpenConnection() {}
  // One step over the bytes collected in the handshake buffer.
  void HandshakeStep() {}

 private:
  [[maybe_unused]] Client& client_;
};

}  // namespace tarvel
