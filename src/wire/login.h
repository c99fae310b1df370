#pragma once
// Getting a seat: Login (type 18) with its result, and Reconnect (type 28) with its result
// (type 29).

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "wire/packet.h"

namespace tarvel {

namespace login {
constexpr std::uint8_t kAccepted = 1;
constexpr std::uint8_t kCannotStart = 2;  // the game cannot be started for this seat
constexpr std::uint8_t kRejected = 3;     // any value but the two above: the credential failed
constexpr int kMaxNameCharacters = 16;
constexpr int kMaxPageAddressCharacters = 100;
}  // namespace login

namespace reconnect {
constexpr std::uint8_t kAccepted = 1;  // any other value: refused
}

namespace msg {

// Login (client to server): the first packet of a link. Byte 6 and the server tag stay 0.
struct Login {
  QString LoginName;       // single-byte text, at most 16 characters
  QString SeatCredential;  // single-byte text, at most 240 characters
  friend bool operator==(const Login&, const Login&) = default;
};

// The login result (server to client).
struct LoginResult {
  std::uint8_t Result = 0;           // login::kAccepted, kCannotStart; anything else: rejected
  std::uint8_t TurnSeconds = 0;      // seconds of an own turn
  std::uint8_t MissedTurnLimit = 0;  // missed turns after which the client hides; 0 = never
  QString PageAddress;               // a web page to show on the table; empty: none
  friend bool operator==(const LoginResult&, const LoginResult&) = default;
};

// Reconnect (client to server): the login again, stamped with the server tag of the lost link.
struct Reconnect {
  Login Request;
  ServerTag Tag;
  friend bool operator==(const Reconnect&, const Reconnect&) = default;
};

// The reconnection result (server to client): the one server packet without a tag.
struct ReconnectResult {
  std::uint8_t Result = 0;  // reconnect::kAccepted; anything else: refused
  friend bool operator==(const ReconnectResult&, const ReconnectResult&) = default;
};

}  // namespace msg

// nullopt when the name or the credential is not single-byte text or does not fit its field;
// the readers refuse a packet whose name or credential holds a byte of 0x80 or more.
std::optional<Packet> BuildLogin(const msg::Login& login);
std::optional<msg::Login> ReadLogin(const Packet& packet);

// The held login packet as a Reconnect: type 28 and the tag; every other byte unchanged.
Packet AsReconnect(Packet login, ServerTag tag);
std::optional<msg::Reconnect> ReadReconnect(const Packet& packet);

// An address that is not single-byte text of at most 100 characters is left out.
Packet BuildLoginResult(const msg::LoginResult& result);
std::optional<msg::LoginResult> ReadLoginResult(const Packet& packet);

Packet BuildReconnectResult(const msg::ReconnectResult& result);
std::optional<msg::ReconnectResult> ReadReconnectResult(const Packet& packet);

}  // namespace tarvel
