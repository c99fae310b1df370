/*
 * Builds and parses SOCKS5 bytes without touching a socket. The greeting, credentials and connect
 * request come out as complete QByteArrays. The three readers take whatever bytes have arrived so
 * far and answer nullopt until a whole reply is there. The connect request picks its address form
 * by trying ParseDottedIPv4 first and sends any other host as a domain name. SOCKS5 orders the
 * exchange as greeting, method choice, the optional user/password exchange with its result, then
 * connect request and reply.
 */
#include "wire/socks5.h"

#include <QUrl>
#include <algorithm>

namespace tarvel {

namespace {

constexpr int kIPv4Parts = 4;
constexpr int kMaxPartValue = 255;
constexpr int kMaxPartDigits = 3;

// One length byte, then the bytes. Callers keep the field at 255 bytes or fewer, because a larger
// size would wrap in the cast.
void AppendField(QByteArray& out, const QByteArray& field) {
  out.append(static_cast<char>(field.size()));
  out.append(field);
}

// High byte first: port 1080 becomes 0x04 0x38.
void AppendPort(QByteArray& out, std::uint16_t port) {
  out.append(static_cast<char>(port >> 8));
  out.append(static_cast<char>(port & 0xFF));
}

std::uint8_t At(QByteArrayView bytes, std::size_t i) {
  return static_cast<std::uint8_t>(bytes[static_cast<qsizetype>(i)]);
}

}  // namespace

QByteArray BuildSocksGreeting() {
  QByteArray out;
  out.append(static_cast<char>(socks5::kVersion));
  // The count of methods that follow.
  out.append(char{2});
  out.append(static_cast<char>(socks5::kNoAuthentication));
  out.append(static_cast<char>(socks5::kUserPassword));
  return out;
}

bool FitsSocksField(const QString& text) {
  if (static_cast<std::size_t>(text.size()) > socks5::kMaxFieldBytes) return false;
  for (QChar c : text) {
    // NUL and non-ASCII characters are refused, so toLatin1 below gives exactly one byte per
    // character and the length byte matches the text's size.
    if (c.unicode() == 0 || c.unicode() > 0x7F) return false;
  }
  return true;
}

std::optional<QByteArray> BuildSocksCredentials(const QString& user, const QString& password) {
  if (!FitsSocksField(user) || !FitsSocksField(password)) return std::nullopt;
  QByteArray out;
  out.append(static_cast<char>(socks5::kAuthVersion));
  AppendField(out, user.toLatin1());
  AppendField(out, password.toLatin1());
  return out;
}

std::optional<std::array<std::uint8_t, 4>> ParseDottedIPv4(const QString& host) {
  const QStringList parts = host.split(QLatin1Char('.'));
  if (parts.size() != kIPv4Parts) return std::nullopt;
  std::array<std::uint8_t, 4> address{};
  for (int i = 0; i < kIPv4Parts; ++i) {
    const QString& part = parts[i];
    // Refuses an empty part (as in "1..2.3") and more than three digits. The digit loop then
    // leaves only plain decimal text for toInt. "256" passes these checks and is refused by the
    // value test; "010" reads as 10.
    if (part.isEmpty() || part.size() > kMaxPartDigits) return std::nullopt;
    for (QChar c : part) {
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    }
    const int value = part.toInt();
    if (value > kMaxPartValue) return std::nullopt;
    address[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value);
  }
  return address;
}

std::optional<QByteArray> BuildSocksConnect(const QString& host, std::uint16_t port) {
  QByteArray out;
  out.append(static_cast<char>(socks5::kVersion));
  out.append(static_cast<char>(socks5::kConnect));
  out.append(static_cast<char>(socks5::kReserved));
  if (const auto v4 = ParseDottedIPv4(host)) {
    out.append(static_cast<char>(socks5::kIPv4));
    for (std::uint8_t b : *v4) out.append(static_cast<char>(b));
  } else {
    // Anything else goes to the proxy as a name, in its ASCII-compatible form, for the proxy to
    // resolve (an IPv6 literal included).
    const bool ascii = std::all_of(host.begin(), host.end(),
                                   [](QChar c) { return c.unicode() > 0 && c.unicode() <= 0x7F; });
    // A non-ASCII name goes through QUrl::toAce; an empty result is refused below.
    const QByteArray name = ascii ? host.toLatin1() : QUrl::toAce(host);
    // An empty host gives an empty name, because all_of holds over no characters and toLatin1
    // returns nothing. A name over 255 bytes would not fit its length byte.
    if (name.isEmpty() || static_cast<std::size_t>(name.size()) > socks5::kMaxFieldBytes) {
      return std::nullopt;
    }
    out.append(static_cast<char>(socks5::kDomainName));
    AppendField(out, name);
  }
  AppendPort(out, port);
  return out;
}

std::optional<SocksMethodChoice> ReadSocksMethodChoice(QByteArrayView bytes) {
  if (static_cast<std::size_t>(bytes.size()) < socks5::kMethodChoiceBytes) return std::nullopt;
  return SocksMethodChoice{At(bytes, 0), At(bytes, 1)};
}

std::optional<SocksAuthResult> ReadSocksAuthResult(QByteArrayView bytes) {
  if (static_cast<std::size_t>(bytes.size()) < socks5::kAuthResultBytes) return std::nullopt;
  return SocksAuthResult{At(bytes, 0), At(bytes, 1)};
}

std::optional<SocksConnectReply> ReadSocksConnectReply(QByteArrayView bytes) {
  const auto have = static_cast<std::size_t>(bytes.size());
  if (have < socks5::kConnectReplyHeadBytes) return std::nullopt;
  // Byte 2 is the reserved byte and is skipped; size is set from the address type below.
  SocksConnectReply reply{At(bytes, 0), At(bytes, 1), At(bytes, 3), 0};
  switch (reply.addressType) {
    case socks5::kIPv4:
      reply.size = socks5::kConnectReplyHeadBytes + socks5::kIPv4Bytes + socks5::kPortBytes;
      break;
    case socks5::kIPv6:
      reply.size = socks5::kConnectReplyHeadBytes + socks5::kIPv6Bytes + socks5::kPortBytes;
      break;
    case socks5::kDomainName:
      // The name's length byte, at index 4, must arrive before the size is known. A length of 11
      // gives 4 + 1 + 11 + 2 = 18 bytes.
      if (have < socks5::kConnectReplyHeadBytes + 1) return std::nullopt;
      reply.size = socks5::kConnectReplyHeadBytes + 1 + At(bytes, socks5::kConnectReplyHeadBytes) +
                   socks5::kPortBytes;
      break;
    default:
      // An unknown address type counts only the four head bytes, so the reply is returned as soon
      // as they arrive.
      reply.size = socks5::kConnectReplyHeadBytes;
      break;
  }
  // An IPv4 reply needs 4 + 4 + 2 = 10 bytes; with 9 received the reader still answers nullopt.
  if (have < reply.size) return std::nullopt;
  return reply;
}

}  // namespace tarvel
