#pragma once
// The SOCKS5 handshake in front of the game connection.

namespace tarvel {

class Client;

class Proxy {
 public:
  explicit Proxy(Client& client) : client_(client) {}
  // One step over the bytes collected in the handshake buffer.
  void HandshakeStep() {}

 private:
  [[maybe_unused]] Client& client_;
};

}  // namespace tarvel
