#pragma once
// The lobby's main window as the table sees it: found afresh by its title for every use.

#include <QString>
#include <cstdint>

#include "wire/lobbyprotocol.h"

namespace tarvel {

class Client;

class Lobby {
 public:
  explicit Lobby(Client& client) : client_(client) {}

  QString LobbyWindowTitle = kDefaultLobbyTitle;

  bool Found();
  // Restore or minimise the lobby window; the program ends when it cannot be found.
  void RestoreLobby();
  void MinimizeLobby();
  // Posts message n when the lobby window is found; drops it otherwise.
  void PostToLobby(std::uint32_t n);

 private:
  void SysCommand(std::uint32_t command);
  Client& client_;
};

}  // namespace tarvel
