/*
 * Every call looks the lobby window up again by LobbyWindowTitle through the client's lobby link,
 * so a title set at start-up takes effect at the next call, and a window that has gone is noticed
 * before anything is sent to it.
 */
#include "client/session/lobby.h"

#include <QLoggingCategory>

#include "client/client.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcLobby, "tarvel.lobby", QtWarningMsg)

bool Lobby::Found() { return client_.lobbyLink.Find(LobbyWindowTitle); }

void Lobby::RestoreLobby() { SysCommand(lobbymsg::kRestore); }

void Lobby::MinimizeLobby() { SysCommand(lobbymsg::kMinimize); }

void Lobby::PostToLobby(std::uint32_t n) {
  if (!Found()) {
    qCDebug(lcLobby) << "lobby window not found; dropped message" << n;
    return;
  }
  client_.lobbyLink.Post(LobbyWindowTitle, n);
}

void Lobby::SysCommand(std::uint32_t command) {
  if (!Found()) {
    qCDebug(lcLobby) << "lobby window gone; ending";
    client_.EndProgram();
    return;
  }
  client_.lobbyLink.SysCommand(LobbyWindowTitle, command);
}

}  // namespace tarvel
