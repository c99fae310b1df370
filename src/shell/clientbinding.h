#pragma once
// A Client bound to the Qt adapters of its ports for the client's whole life.

#include "client/client.h"

namespace tarvel {

class LocalLobbyLink;
class QtHost;
class QtSocket;

// The adapters are built before the binding and outlive it; the binding owns the client,
// attaches the adapters to it, and detaches them before the client is destroyed. So what an
// adapter emits while it goes (QTcpSocket emits disconnected when it is destroyed with the link
// up, a last lobby frame, a timer) never reaches a destroyed client.
class ClientBinding {
 public:
  ClientBinding(QtSocket& socket, LocalLobbyLink& lobbyLink, SoundDevice& sound, QtHost& host);
  ~ClientBinding();
  ClientBinding(const ClientBinding&) = delete;
  ClientBinding& operator=(const ClientBinding&) = delete;

  Client client;

 private:
  QtSocket& socket_;
  LocalLobbyLink& lobbyLink_;
  QtHost& host_;
};

}  // namespace tarvel
