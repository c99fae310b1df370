/*
 * Builds the client from its adapters, attaches each adapter to it and sets the rules page from
 * the environment. The destructor's body detaches them, and it runs before the client member is
 * destroyed.
 */
#include "shell/clientbinding.h"

#include "client/ui/webpages.h"
#include "shell/locallobbylink.h"
#include "shell/qthost.h"
#include "shell/qtsocket.h"
#include "wire/launchsettings.h"

namespace tarvel {

ClientBinding::ClientBinding(QtSocket& socket, LocalLobbyLink& lobbyLink, SoundDevice& sound,
                             QtHost& host)
    : client(socket, lobbyLink, sound, host), socket_(socket), lobbyLink_(lobbyLink), host_(host) {
  socket_.Attach(&client);
  lobbyLink_.OnMessage([this](std::uint32_t message) { client.OnWindowMessage(message); });
  host_.Attach(&client);
  client.chrome.GameInformationPage =
      GameInformationPageFrom(qEnvironmentVariable(kRulesPageVariable));
}

ClientBinding::~ClientBinding() {
  // Before the client member goes.
  socket_.Attach(nullptr);
  // The empty callback stops later lobby frames from reaching the client.
  lobbyLink_.OnMessage({});
  host_.Attach(nullptr);
}

}  // namespace tarvel
