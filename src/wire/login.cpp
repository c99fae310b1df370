/*
 * Lays out and reads the packets that get a seat. A Login request holds the name in bytes 16 to 31
 * and the credential in bytes 32 to 271, both as single-byte text. Reconnect keeps that layout but
 * changes the type and adds the server tag, so both readers share LoginBody. Results carry the
 * missed-turn limit in byte 9, the turn seconds in byte 11, the outcome in byte 15 and the page
 * address from byte 16.
 */
#include "wire/login.h"

#include "wire/messagetype.h"
#include "wire/packetbytes.h"
#include "wire/packettext.h"

namespace tarvel {
namespace {

// Request (client to server).
constexpr std::size_t kName = 16;  // 16..31
constexpr std::size_t kNameBytes = 16;
constexpr std::size_t kCredential = 32;  // 32..271
constexpr std::size_t kCredentialBytes = kPacketSize - kCredential;

// Result (server to client).
constexpr std::size_t kMissedTurnLimit = 9;
constexpr std::size_t kTurnSeconds = 11;
constexpr std::size_t kResult = kSubCodeByte;
constexpr std::size_t kPageAddress = 16;  // single-byte text ended by 0
constexpr std::size_t kPageAddressBytes = 100;

// A name or credential with a byte of 0x80 or more is nothing a client can send.
std::optional<msg::Login> LoginBody(const Packet& packet) {
  // DecodeNameBytes stops at the first 0 byte, so the credential field allows up to 240
  // characters.
  msg::Login login{DecodeNameBytes(packet, kName, kNameBytes),
                   DecodeNameBytes(packet, kCredential, kCredentialBytes)};
  // BuildLogin runs here only as a check, and the packet it builds is thrown away. Any decoded
  // character above 0x7F makes EncodeNameBytes refuse, so the whole packet is refused.
  if (!BuildLogin(login)) return std::nullopt;
  return login;
}

}  // namespace

std::optional<Packet> BuildLogin(const msg::Login& login) {
  Packet p(ToByte(MessageType::Login));
  if (!EncodeNameBytes(login.LoginName, p, kName, kNameBytes) ||
      !EncodeNameBytes(login.SeatCredential, p, kCredential, kCredentialBytes)) {
    return std::nullopt;
  }
  return p;
}

std::optional<msg::Login> ReadLogin(const Packet& packet) {
  if (packet.Type() != ToByte(MessageType::Login)) return std::nullopt;
  return LoginBody(packet);
}

Packet AsReconnect(Packet login, ServerTag tag) {
  // Only the type byte and the tag change, so the server sees the same name, credential and seat
  // byte as in the first login.
  Byte(login, kTypeByte) = ToByte(MessageType::Reconnect);
  login.SetTag(tag);
  return login;
}

std::optional<msg::Reconnect> ReadReconnect(const Packet& packet) {
  if (packet.Type() != ToByte(MessageType::Reconnect)) return std::nullopt;
  std::optional<msg::Login> login = LoginBody(packet);
  if (!login) return std::nullopt;
  return msg::Reconnect{std::move(*login), packet.Tag()};
}

Packet BuildLoginResult(const msg::LoginResult& r) {
  Packet p(ToByte(MessageType::Login));
  Byte(p, kMissedTurnLimit) = r.MissedTurnLimit;
  Byte(p, kTurnSeconds) = r.TurnSeconds;
  Byte(p, kResult) = r.Result;
  // The encoder's result is ignored. A refused address leaves byte 16 at 0, so ReadLoginResult
  // decodes it as an empty address.
  EncodeNameBytes(r.PageAddress, p, kPageAddress, kPageAddressBytes);
  return p;
}

std::optional<msg::LoginResult> ReadLoginResult(const Packet& packet) {
  if (packet.Type() != ToByte(MessageType::Login)) return std::nullopt;
  msg::LoginResult r;
  r.Result = Byte(packet, kResult);
  r.TurnSeconds = Byte(packet, kTurnSeconds);
  r.MissedTurnLimit = Byte(packet, kMissedTurnLimit);
  r.PageAddress = DecodeNameBytes(packet, kPageAddress, kPageAddressBytes);
  return r;
}

Packet BuildReconnectResult(const msg::ReconnectResult& r) {
  Packet p(ToByte(MessageType::ReconnectResult));
  Byte(p, kResult) = r.Result;
  return p;
}

std::optional<msg::ReconnectResult> ReadReconnectResult(const Packet& packet) {
  if (packet.Type() != ToByte(MessageType::ReconnectResult)) return std::nullopt;
  return msg::ReconnectResult{Byte(packet, kResult)};
}

}  // namespace tarvel
