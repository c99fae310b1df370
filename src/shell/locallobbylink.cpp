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
}

bool LocalLobbyLink::Find(const QString& title) {
  if (title == title_ && socket_.state() == QLocalSocket::ConnectedState) return true;
  socket_.abort();
  pending_.clear();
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
  pending_.append(socket_.readAll());
  while (auto frame = DecodeLobbyFrame(pending_)) {
    pending_.remove(0, kLobbyFrameSize);
    if (onMessage_) onMessage_(frame->message);
  }
}

}  // namespace tarvel
