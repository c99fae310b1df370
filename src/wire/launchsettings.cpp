/*
 * Parses and formats the launch line, a run of '$'-terminated fields in launchfield order, into
 * LaunchSettings. ParseLaunchLine reads each field in place through ReadField, which converts
 * numbers and checks ranges and proxy credential lengths; FormatLaunchLine joins the fields and
 * keeps the line only when parsing it gives back the same settings. SecretFieldSpans finds the
 * seat credential and proxy password in a raw line by the same counting, and WipeText zeroes a
 * string's characters before dropping it.
 */
#include "wire/launchsettings.h"

#include <string.h>  // explicit_bzero

#include <QStringList>

#include "wire/login.h"
#include "wire/packettext.h"
#include "wire/socks5.h"

namespace tarvel {

namespace {

constexpr QChar kSeparator = QLatin1Char('$');
constexpr int kMaxProxyFieldBytes = 255;  // the handshake stores the length in one byte
constexpr int kMaxShort = 32767;
constexpr int kMinShort = -32768;
constexpr int kMaxPort = 65535;

std::optional<int> ParseInteger(QStringView field, int min, int max) {
  bool ok = false;
  // Base 10 after trimming: " 80 " gives 80, while "0x50" or an empty field fails.
  const int value = field.trimmed().toInt(&ok, 10);
  if (!ok || value < min || value > max) return std::nullopt;
  return value;
}

std::optional<double> ParseNumber(QStringView field) {
  bool ok = false;
  const double value = field.trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

// The limit is on the GBK bytes, not the characters.
bool FitsHandshakeByte(const QString& text) { return ToGbk(text).size() <= kMaxProxyFieldBytes; }

// Stores field k; false when its value is not readable.
bool ReadField(LaunchSettings& s, int k, QStringView field) {
  using namespace launchfield;
  // k counts from 1, as ParseLaunchLine increments it before each call; a number with no case is
  // accepted and ignored.
  switch (k) {
    case kLoginName:
      s.LoginName = field.toString();
      return true;
    case kSeatCredential:
      s.SeatCredential = field.toString();
      return true;
    case kServerHost:
      s.ServerHost = field.toString();
      return true;
    case kServerPort:
    case kProxyPort: {
      const auto port = ParseInteger(field, 0, kMaxPort);
      if (!port) return false;
      (k == kServerPort ? s.ServerPort : s.ProxyPort) = static_cast<std::uint16_t>(*port);
      return true;
    }
    case kRoomName:
      s.RoomName = field.toString();
      return true;
    case kConnectMode: {
      // Any value that fits a signed 16-bit short is kept as it is.
      const auto mode = ParseInteger(field, kMinShort, kMaxShort);
      if (!mode) return false;
      s.ConnectMode = *mode;
      return true;
    }
    case kProxyHost:
      s.ProxyHost = field.toString();
      return true;
    case kProxyUser:
    case kProxyPassword: {
      QString& value = k == kProxyUser ? s.ProxyUser : s.ProxyPassword;
      value = field.toString();
      // The value is stored even when too long, but the false return fails the whole parse.
      return FitsHandshakeByte(value);
    }
    case kAutoPlay:
      // On only when the field reads as exactly 1 ("1", "1.0", " 1 "); an unreadable field means
      // off, not a failure.
      s.AutoPlayMode = ParseNumber(field) == 1.0;
      return true;
    case kLobbyWindowTitle:
      s.LobbyWindowTitle = field.toString();
      return true;
    case kWindowCaption:
      s.WindowCaption = field.toString();
      return true;
    default:
      return true;
  }
}

}  // namespace

std::optional<LaunchSettings> ParseLaunchLine(QStringView untrimmed, int* failedField) {
  const QStringView line = untrimmed.trimmed();
  LaunchSettings s;
  // A line not ending in '$' is a watch line: what follows its last '$' is the watched player's
  // number, never a field.
  s.WatchMode = !line.endsWith(kSeparator);
  // Fields are read straight from the line, so no other copy of a secret is made.
  qsizetype start = 0;
  int k = 0;
  // At most kCount fields are read; separators past them are ignored.
  for (qsizetype end = line.indexOf(kSeparator); end >= 0 && k < launchfield::kCount;
       end = line.indexOf(kSeparator, start)) {
    ++k;
    if (!ReadField(s, k, line.sliced(start, end - start))) {
      if (failedField) *failedField = k;
      return std::nullopt;
    }
    start = end + 1;
  }
  // The trailing number is read only on a watch line with exactly kWatchFields fields.
  if (s.WatchMode && k == launchfield::kWatchFields) {
    s.WatchPlayerNumber = ParseNumber(line.sliced(line.lastIndexOf(kSeparator) + 1));
    if (!s.WatchPlayerNumber) {
      // A bad number is reported as the field one past the watch fields.
      if (failedField) *failedField = launchfield::kWatchFields + 1;
      return std::nullopt;
    }
  }
  return s;
}

std::optional<QString> FormatLaunchLine(const LaunchSettings& s) {
  if (s.LoginName.isEmpty() || !BuildLogin({s.LoginName, s.SeatCredential})) {
    return std::nullopt;
  }
  if (s.ConnectMode == connectmode::kProxy &&
      !BuildSocksCredentials(s.ProxyUser, s.ProxyPassword)) {
    return std::nullopt;
  }
  const QStringList fields = {
      s.LoginName,
      s.SeatCredential,
      s.ServerHost,
      QString::number(s.ServerPort),
      s.RoomName,
      QString::number(s.ConnectMode),
      s.ProxyHost,
      QString::number(s.ProxyPort),
      s.ProxyUser,
      s.ProxyPassword,
      s.AutoPlayMode ? QStringLiteral("1") : QStringLiteral("0"),
      s.LobbyWindowTitle,
      s.WindowCaption,
  };
  QString line;
  // Every field, the last included, ends in '$', so the line always reads back as a non-watch
  // line.
  for (const QString& f : fields) line += f + kSeparator;
  // Whatever would not come back as it went out ("$" in a field, blanks the client trims, values
  // out of range) makes no line.
  if (ParseLaunchLine(line) != s) return std::nullopt;
  return line;
}

std::vector<ByteSpan> SecretFieldSpans(QByteArrayView line) {
  std::vector<ByteSpan> spans;
  qsizetype start = 0;
  int k = 0;
  // Counts fields exactly as ParseLaunchLine does, on raw bytes; each span holds the field's first
  // byte and the offset of its closing '$'.
  for (qsizetype end = line.indexOf('$'); end >= 0 && k < launchfield::kCount;
       end = line.indexOf('$', start)) {
    ++k;
    if (k == launchfield::kSeatCredential || k == launchfield::kProxyPassword) {
      spans.push_back({start, end});
    }
    start = end + 1;
  }
  return spans;
}

void WipeText(QString& text) {
  // Only a string sharing its buffer with no other is zeroed in place; writing through data() on a
  // shared one would detach and zero a fresh copy instead.
  if (text.isDetached() && !text.isEmpty()) {
    // explicit_bzero keeps the compiler from dropping the zeroing of memory about to be released.
    explicit_bzero(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
  }
  text = QString();
}

}  // namespace tarvel
