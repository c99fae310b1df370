#pragma once
// The command line a lobby starts the table client with: thirteen fields, each followed by "$".
// The lobby formats it and the client parses it with the functions here, so both read the same
// fields the same way.

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

namespace tarvel {

// Beside the line, a lobby (or the operator's environment) may name the page the table's rules
// button opens, an http or https address; without one the client's own default stands.
inline constexpr char kRulesPageVariable[] = "TARVEL_RULES_PAGE";

namespace connectmode {
constexpr int kDirect = 0;
constexpr int kProxy = 5;
}  // namespace connectmode

// Field numbers, counted from 1.
namespace launchfield {
constexpr int kLoginName = 1;
constexpr int kSeatCredential = 2;
constexpr int kServerHost = 3;
constexpr int kServerPort = 4;
constexpr int kRoomName = 5;
constexpr int kConnectMode = 6;
constexpr int kProxyHost = 7;
constexpr int kProxyPort = 8;
constexpr int kProxyUser = 9;
constexpr int kProxyPassword = 10;
constexpr int kAutoPlay = 11;
constexpr int kLobbyWindowTitle = 12;
constexpr int kWindowCaption = 13;
constexpr int kCount = 13;
// A watch line: the first five fields, then the player number with no "$" after it.
constexpr int kWatchFields = 5;
}  // namespace launchfield

struct LaunchSettings {
  QString LoginName;
  QString SeatCredential;
  QString ServerHost;
  std::uint16_t ServerPort = 0;
  QString RoomName;
  int ConnectMode = connectmode::kDirect;
  QString ProxyHost;
  std::uint16_t ProxyPort = 0;
  QString ProxyUser;
  QString ProxyPassword;
  bool AutoPlayMode = false;
  QString LobbyWindowTitle;  // used by the client only in auto-play mode
  QString WindowCaption;     // likewise
  // The line does not end with "$". After exactly five fields the rest is the player number.
  bool WatchMode = false;
  std::optional<double> WatchPlayerNumber;
  friend bool operator==(const LaunchSettings&, const LaunchSettings&) = default;
};

// Reads the fields of a line (surrounding blanks are ignored). A field is taken only when a "$"
// follows it. Nullopt when a numeric field is not a number or a value does not fit its type:
// ports and the connect mode are 16-bit, the proxy user and password at most 255 GBK bytes.
// failedField, when given, gets the number of the field that was not readable.
std::optional<LaunchSettings> ParseLaunchLine(QStringView line, int* failedField = nullptr);

// The thirteen-field line, or nullopt when the client would not read these settings back from
// it (a "$" inside a field, a value its parser refuses, a watch line) or could not log in with
// them (a login name that is not 1 to 16 single-byte characters, a credential that does not fit
// the login packet, proxy credentials that the handshake cannot send).
std::optional<QString> FormatLaunchLine(const LaunchSettings& settings);

// Where the secret fields (credential, proxy password) lie in the bytes of a line, as [begin,
// end) offsets. Only fields the parser takes are listed; "$" is one byte in UTF-8, so the
// offsets are those of the line's text as the program received it.
struct ByteSpan {
  qsizetype begin = 0;
  qsizetype end = 0;
  friend bool operator==(const ByteSpan&, const ByteSpan&) = default;
};
std::vector<ByteSpan> SecretFieldSpans(QByteArrayView line);

// Overwrites the characters of a string that holds a secret before letting it go. A buffer
// shared with another string is only let go: its last holder wipes it.
void WipeText(QString& text);

}  // namespace tarvel
