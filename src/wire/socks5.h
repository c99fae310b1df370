#pragma once
// The SOCKS version 5 messages the client exchanges with a proxy in front of the game server:
// the greeting, the user name and password sub-negotiation, and the connect request, with their
// replies. Builders give the exact bytes; readers take a reply only once it is complete.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tarvel {

namespace socks5 {
constexpr std::uint8_t kVersion = 5;
constexpr std::uint8_t kAuthVersion = 1;  // of the user name and password sub-negotiation
constexpr std::uint8_t kNoAuthentication = 0;
constexpr std::uint8_t kUserPassword = 2;
constexpr std::uint8_t kConnect = 1;
constexpr std::uint8_t kReserved = 0;
constexpr std::uint8_t kIPv4 = 1;
constexpr std::uint8_t kDomainName = 3;
constexpr std::uint8_t kIPv6 = 4;
constexpr std::uint8_t kSucceeded = 0;
constexpr std::uint8_t kAuthSucceeded = 0;
// User name, password and domain name carry their length in one byte.
constexpr std::size_t kMaxFieldBytes = 255;
constexpr std::size_t kMethodChoiceBytes = 2;
constexpr std::size_t kAuthResultBytes = 2;
// Version, reply, reserved and address type come before the bound address; the port after it.
constexpr std::size_t kConnectReplyHeadBytes = 4;
constexpr std::size_t kPortBytes = 2;
constexpr std::size_t kIPv4Bytes = 4;
constexpr std::size_t kIPv6Bytes = 16;
// The longest connect reply: a domain name of 255 bytes.
constexpr std::size_t kMaxConnectReplyBytes = kConnectReplyHeadBytes + 1 + 255 + kPortBytes;
}  // namespace socks5

// 05 02 00 02: version 5, two methods offered, no authentication and user name/password.
QByteArray BuildSocksGreeting();

// Whether text can be sent in a length-prefixed field: single-byte characters only, at most 255.
bool FitsSocksField(const QString& text);

// 01, the user name's length and bytes, the password's length and bytes; nullopt when either
// does not fit its field.
std::optional<QByteArray> BuildSocksCredentials(const QString& user, const QString& password);

// 05 01 00, then the host: 01 and four bytes for a dotted IPv4 address, otherwise 03, the length
// and the bytes of the name (ASCII-compatible form); then the port, high byte first. Nullopt for
// a host that is empty or whose name is too long.
std::optional<QByteArray> BuildSocksConnect(const QString& host, std::uint16_t port);

// Four decimal numbers 0-255 separated by dots, nothing else.
std::optional<std::array<std::uint8_t, 4>> ParseDottedIPv4(const QString& host);

struct SocksMethodChoice {
  std::uint8_t version = 0;
  std::uint8_t method = 0;
};
struct SocksAuthResult {
  std::uint8_t version = 0;
  std::uint8_t status = 0;
};
struct SocksConnectReply {
  std::uint8_t version = 0;
  std::uint8_t reply = 0;
  std::uint8_t addressType = 0;
  std::size_t size = 0;  // bytes of the whole reply, bound address and port included
};

// Nullopt while fewer bytes than the reply has have arrived.
std::optional<SocksMethodChoice> ReadSocksMethodChoice(QByteArrayView bytes);
std::optional<SocksAuthResult> ReadSocksAuthResult(QByteArrayView bytes);
// The reply's length follows from its address type (10 bytes for IPv4, 22 for IPv6, 7 plus the
// name's length for a domain name). A reply whose address type is none of these is taken as it
// is once its head has arrived: it cannot be measured, and it cannot open a tunnel.
std::optional<SocksConnectReply> ReadSocksConnectReply(QByteArrayView bytes);

}  // namespace tarvel
