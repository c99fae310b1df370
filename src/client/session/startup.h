#pragma once
// Start-up from the lobby's command line: the fields it carries, the start-up steps, and the
// activate and unload handlers of the table window.

#include <QString>
#include <cstdint>
#include <optional>

namespace tarvel {

class Client;

namespace connectmode {
constexpr int kDirect = 0;
constexpr int kProxy = 5;
}  // namespace connectmode

// The "$"-separated fields of the command line. A field is taken only when a "$" follows it.
struct LaunchSettings {
  QString LoginName;
  QString SeatCredential;  // only until the login packet is built
  QString ServerHost;
  std::uint16_t ServerPort = 0;
  QString RoomName;
  int ConnectMode = connectmode::kDirect;
  QString ProxyHost;
  std::uint16_t ProxyPort = 0;
  QString ProxyUser;
  QString ProxyPassword;
  bool AutoPlayMode = false;
  QString LobbyWindowTitle;  // field 12, used only in auto-play mode
  QString WindowCaption;     // field 13, likewise
  // The line does not end with "$". After exactly five fields the rest is the player number.
  bool WatchMode = false;
  std::optional<double> WatchPlayerNumber;
};

constexpr int kCommandLineFields = 13;

// Reads the fields of a trimmed, non-empty command line; nullopt when a numeric field is not a
// number or a value does not fit its type.
std::optional<LaunchSettings> ParseCommandLine(const QString& commandLine);

// Runs the start-up steps with the command line the lobby gave the program.
void StartUp(Client& client, const QString& commandLine);

// Opens the game connection as the launch settings say: directly (the login duty sends the login
// once connected), through the proxy, or not at all for any other mode.
void StartConnection(Client& client);

// Activate handler of the table window: the chat box takes the keyboard focus.
void OnMainFormActivate(Client& client);
// Unload handler of the table window: the sound stops and the program ends.
void OnMainFormUnload(Client& client);

}  // namespace tarvel
