#pragma once
// The network between clients and a game server, on loopback: a port of its own that passes
// bytes both ways to the server, and can cut a link (an orderly close or a reset), freeze it
// (nothing passes either way until it thaws, as when a router stops forwarding), or refuse new
// links as a host that is down.

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tarvel::bots {

class LinkRelay {
 public:
  enum class Cut {
    Close,  // both ends closed in order: what was sent arrives, then the end
    Reset,  // both ends reset (SO_LINGER 0): the peers see a connection reset
  };
  enum class Towards { Server, Client };
  struct Link {
    std::uint64_t serial = 0;  // set by the accept hook, if any
    std::unique_ptr<QTcpSocket> client;
    std::unique_ptr<QTcpSocket> server = std::make_unique<QTcpSocket>();
    qint64 toServerBytes = 0;
    qint64 toClientBytes = 0;
    bool frozen = false;
    bool serverClosed = false;  // by CloseServerEnd: nothing more passes to the server
    bool keepClient = false;    // the client's end outlives the server's
    bool Up() const;
  };

  explicit LinkRelay(std::uint16_t serverPort);
  LinkRelay(const LinkRelay&) = delete;
  LinkRelay& operator=(const LinkRelay&) = delete;

  std::uint16_t Port() const { return port_; }
  bool Listening() const { return listener_.isListening(); }
  // Called for each link as it is accepted, before any byte passes.
  void OnAccept(std::function<void(Link&)> hook) { onAccept_ = std::move(hook); }
  // Called with the bytes a link passes on, as they leave the relay towards their peer.
  void OnPass(std::function<void(Link&, Towards, const QByteArray&)> hook) {
    onPass_ = std::move(hook);
  }

  int Links() const { return static_cast<int>(links_.size()); }
  Link* Latest() const { return links_.empty() ? nullptr : links_.back().get(); }
  const std::vector<std::unique_ptr<Link>>& All() const { return links_; }

  static void CutLink(Link& link, Cut how);
  // Ends the link at the server's end first, so that nothing on its way to the client is lost:
  // the server sees an orderly close, what it sent until it noticed still reaches the client,
  // and what the client sends from now on goes nowhere. Once the server has closed its end, the
  // client's end closes in order, or, with keepClient, stays up for a CutLink of its own.
  void CloseServerEnd(Link& link, bool keepClient);
  // Nothing passes either way; what the peers send waits in the relay's sockets.
  static void Freeze(Link& link) { link.frozen = true; }
  // Passes on what waited, in order, and goes on as before.
  void Thaw(Link& link);

  // While refusing, a connection to the relay's port is refused as by a host that is down.
  void Refuse() { listener_.close(); }
  bool Admit() { return listener_.listen(QHostAddress::LocalHost, port_); }

 private:
  void Accept();
  void PassToServer(Link& link);
  void PassToClient(Link& link);

  QTcpServer listener_;
  std::uint16_t serverPort_;
  std::uint16_t port_ = 0;
  std::function<void(Link&)> onAccept_;
  std::function<void(Link&, Towards, const QByteArray&)> onPass_;
  std::vector<std::unique_ptr<Link>> links_;
};

}  // namespace tarvel::bots
