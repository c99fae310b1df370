#pragma once
// The command line a lobby starts the table client with: thirteen fields, each followed by "$".

#include <QString>
#include <cstdint>
#include <optional>

namespace tarvel::lobby {

constexpr int kDirectConnection = 0;
constexpr int kProxyConnection = 5;

struct LaunchSettings {
  QString loginName;
  QString credential;
  QString serverHost = QStringLiteral("127.0.0.1");
  quint16 serverPort = 0;
  QString roomName;
  int connectMode = kDirectConnection;
  QString proxyHost;
  quint16 proxyPort = 0;
  QString proxyUser;
  QString proxyPassword;
  bool autoPlay = false;  // the client then looks the lobby up under lobbyTitle
  QString lobbyTitle;
  QString caption;
};

// The whole line, or nullopt when a field holds a "$" (it would split the field) or a login
// name that is not 1..16 single-byte characters.
std::optional<QString> BuildLaunchLine(const LaunchSettings& settings);

}  // namespace tarvel::lobby
