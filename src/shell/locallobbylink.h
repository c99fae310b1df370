#pragma once
// The lobby's main window, reached through its local endpoint: the link is opened at start-up
// and kept; "finding the window" means the link is open or can be opened again now.

#include <QLocalSocket>
#include <QObject>
#include <functional>

#include "client/ports.h"
#include "wire/lobbyprotocol.h"

namespace tarvel {

class LocalLobbyLink : public QObject, public LobbyLink {
  Q_OBJECT
 public:
  LocalLobbyLink();
  ~LocalLobbyLink() override;
  // Receives every message the lobby sends.
  void OnMessage(std::function<void(std::uint32_t)> handler) { onMessage_ = std::move(handler); }
  bool Attached() const { return static_cast<bool>(onMessage_); }

  bool Find(const QString& title) override;
  bool Post(const QString& title, std::uint32_t message) override;
  bool SysCommand(const QString& title, std::uint32_t command) override;

 private:
  bool Write(const QString& title, std::uint32_t message, std::uint32_t wParam);
  void ReadFrames();
  void OnLinkClosed();
  QLocalSocket socket_;
  QString title_;
  LobbyFrameReader frames_;
  std::function<void(std::uint32_t)> onMessage_;
};

}  // namespace tarvel
