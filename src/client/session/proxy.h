#pragma once
// The SOCKS5 handshake in front of the game connection: the socket connects to the proxy, the
// arriving bytes collect in the handshake buffer, and each reply, once complete, moves the
// handshake on until the proxy has connected to the game server. The login packet then goes
// through the open tunnel.

#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace tarvel {

class Client;

// The position in the handshake: a request to send, or a reply awaited.
enum class HandshakeStep : std::uint8_t {
  Idle = 0,  // no handshake under way: not started, failed, or the tunnel is open
  SendGreeting = 1,
  AwaitMethod = 2,
  SendCredentials = 3,
  AwaitCredentialResult = 4,
  SendConnectRequest = 5,
  AwaitConnectResult = 6,
};

enum class ProxyFailure {
  Refused,             // another version, or neither of the offered methods
  CredentialsRefused,  // the user name and password were not accepted
  ServerUnreachable,   // the proxy did not connect to the game server
  Silent,              // the proxy accepted the connection but did not finish the handshake
};

// How long the proxy may take from the accepted connection to the open tunnel.
constexpr int kHandshakeWaitMs = 20000;

// What the bytes collected for the awaited reply do to the handshake.
struct ProxyTransition {
  enum class Kind {
    Incomplete,  // the reply has not fully arrived (or no reply is awaited): wait
    Send,        // send the request of next
    Open,        // the tunnel is open; the reply took `consumed` bytes
    Fail,
  };
  Kind kind = Kind::Incomplete;
  HandshakeStep next = HandshakeStep::Idle;
  std::size_t consumed = 0;
  ProxyFailure failure = ProxyFailure::Refused;
};

// The handshake's transition function: from an awaiting step and the bytes of its reply so far.
ProxyTransition JudgeProxyReply(HandshakeStep step, QByteArrayView reply);

// The failure of the step awaited when the proxy closes the connection before replying.
ProxyFailure FailureWhileAwaiting(HandshakeStep step);

// The message box of a failure.
QString ProxyFailureMessage(ProxyFailure failure);

class Proxy {
 public:
  explicit Proxy(Client& client) : client_(client) {}

  HandshakeStep ProxyStep = HandshakeStep::Idle;

  // Opens the connection to the proxy, waits (bounded) for it, then sends the greeting. A new
  // call abandons a handshake under way.
  void ProxyConnect();
  // Sends the request of the current step and empties the handshake buffer for its reply.
  void ProxySend();
  // Judges the bytes in the handshake buffer once the awaited reply is complete.
  void ProxyReceive();
  // Whether a reply is awaited: arriving bytes belong to the handshake.
  bool Awaiting() const;
  // The proxy closed the connection while a reply was awaited: that step has failed.
  void OnClosed();
  // Drops the connect wait and the handshake: the table is closed or a new attempt begins.
  void Abandon();

 private:
  void AfterConnectWait();
  void TunnelOpen();
  void Fail(ProxyFailure failure);
  // The handshake did not finish within kHandshakeWaitMs.
  void TimedOut();
  Client& client_;
  std::uint64_t connectWait_ = 0;
  std::uint64_t handshakeWait_ = 0;
};

}  // namespace tarvel
