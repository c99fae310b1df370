#include "shell/locallobbylink.h"

#include <QLoggingCategory>

#include "wire/lobbyprotocol.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcLobbyLink, "tarvel.lobby", QtWarningMsg)

namespace {
constexpr int kOpenWaitMs = 250;  // a local endpoint answers at once or not at all
}

LocalLobbyLink::LocalLobbyLink() {
  connect(&socket_, &QLocalSocket::readyRead, this, &LocalLobbyLink::ReadFrames);
  connect(&socket_, &QLocalSocket::disconnected, this, &LocalLobbyLink::OnLinkClosed);
}

// The socket is destroyed after the members its signals reach; it must not call back then.
LocalLobbyLink::~LocalLobbyLink() { socket_.disconnect(this); }

bool LocalLobbyLink::Find(const QString& title) {
  if (title == title_ && socket_.state() == QLocalSocket::ConnectedState) return true;
  socket_.abort();
  frames_.Clear();
  title_ = title;
  socket_.connectToServer(LobbyEndpointPath(title));
  const bool open = socket_.waitForConnected(kOpenWaitMs);
  if (!open) qCDebug(lcLobbyLink) << "no lobby window" << title;
  return open;
}

bool LocalLobbyLink::Write(const QString& title, std::uint32_t message, std::uint32_t wParam) {
  if (!Find(title)) return false;
  socket_.write(EncodeLobbyFrame({message, wParam, 0}));
  socket_.flush();
  return true;
}

bool LocalLobbyLink::Post(const QString& title, std::uint32_t message) {
  return Write(title, message, 0);
}

bool LocalLobbyLink::SysCommand(const QString& title, std::uint32_t command) {
  return Write(title, lobbymsg::kSysCommand, command);
}

void LocalLobbyLink::ReadFrames() {
  frames_.Append(socket_.readAll());
  // A handler may reopen the link (which clears the reader); then nothing more is read here.
  while (auto frame = frames_.Next()) {
    if (onMessage_) onMessage_(frame->message);
  }
}

void LocalLobbyLink::OnLinkClosed() {
  // Whole frames that came before the close still count; a partial one is dropped.
  ReadFrames();
  frames_.Clear();
}

}  // namespace tarvel
