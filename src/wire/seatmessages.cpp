/*
 * Turns the seat and table messages into Packets and back. Each Read checks the type byte and
 * returns nullopt for any other type, then takes fields from fixed offsets. Each Build starts a
 * Packet of that type, with the seat bit where the message has one, and writes the same fields.
 * PlayerJoin is the one message that overlaps the player-data block: its joiner seat is the low
 * nibble of byte 226, whose high nibble belongs to the encoded player number. So the builder
 * writes the block first and merges the seat in afterwards.
 */
#include "wire/seatmessages.h"

#include "wire/messagetype.h"
#include "wire/packetbytes.h"
#include "wire/packettext.h"
#include "wire/seats.h"

namespace tarvel {
namespace {

constexpr std::size_t kReady = 208;       // PlayerJoin: 1 when already ready
// Byte 226 lies inside the player-data block (bytes 16..233), so writing the seat here must keep
// the high nibble that EncodePlayerData put there.
constexpr std::size_t kJoinerSeat = 226;  // PlayerJoin: low nibble, shared with the player number
constexpr std::uint8_t kReadyFlag = 1;
constexpr std::size_t kName = 16;  // PlayerLeave, ReadyMark: single-byte text, 16 bytes
constexpr std::size_t kNameBytes = 16;
constexpr std::size_t kExitTextEnd = 216;  // ExitNotice: GBK text from byte 16 up to here

bool HasType(const Packet& packet, MessageType type) { return packet.Type() == ToByte(type); }

// Shared by the two messages that carry only a name (PlayerLeave, ReadyMark): a typed packet with
// the login name in bytes 16..31. The caller adds any further byte, as BuildReadyMark does with
// its sub-code.
Packet NamePacket(MessageType type, const QString& name) {
  Packet p(ToByte(type));
  EncodeNameBytes(name, p, kName, kNameBytes);
  return p;
}

}  // namespace

std::optional<msg::PlayerJoin> ReadPlayerJoin(const Packet& packet) {
  // Example: byte 226 = 0x34 gives joiner 4, a seat bit, so the join is read; 0x33 gives 3 and the
  // join is refused.
  const std::uint8_t joiner = Byte(packet, kJoinerSeat) & 0x0F;
  if (!HasType(packet, MessageType::PlayerJoin) || !IsSeatBit(joiner)) return std::nullopt;
  msg::PlayerJoin j;
  j.ReceiverSeatBit = packet.SeatBit();
  j.JoinerSeatBit = joiner;
  j.Ready = Byte(packet, kReady) == kReadyFlag;
  j.Player = DecodePlayerInfo(packet);
  // Out-of-range counts do not refuse the join: DecodePlayerInfo has already clamped them, and
  // this only records that it did.
  j.CountsOutOfRange = !PlayerDataCountsValid(packet);
  return j;
}

Packet BuildPlayerJoin(const msg::PlayerJoin& j) {
  Packet p(ToByte(MessageType::PlayerJoin), j.ReceiverSeatBit);
  // Encoding the block writes every byte from 16 to 233, bytes 208 and 226 included. The ready
  // flag and the seat nibble must be set after it, or the block would wipe them.
  EncodePlayerData(j.Player, p);
  Byte(p, kReady) = j.Ready ? kReadyFlag : 0;
  // Keeps the high nibble from the encoded player number and puts the seat in the low one: encoded
  // 0x50 with seat 2 gives 0x52.
  Byte(p, kJoinerSeat) =
      static_cast<std::uint8_t>((Byte(p, kJoinerSeat) & 0xF0) | (j.JoinerSeatBit & 0x0F));
  return p;
}

std::optional<msg::PlayerLeave> ReadPlayerLeave(const Packet& packet) {
  if (!HasType(packet, MessageType::PlayerLeave)) return std::nullopt;
  return msg::PlayerLeave{DecodeNameBytes(packet, kName, kNameBytes)};
}

Packet BuildPlayerLeave(const msg::PlayerLeave& leave) {
  return NamePacket(MessageType::PlayerLeave, leave.Name);
}

std::optional<msg::ExitNotice> ReadExitNotice(const Packet& packet) {
  if (!HasType(packet, MessageType::ExitNotice)) return std::nullopt;
  return msg::ExitNotice{DecodePacketText(packet, kTextStart, kExitTextEnd)};
}

Packet BuildExitNotice(const msg::ExitNotice& notice) {
  Packet p(ToByte(MessageType::ExitNotice));
  EncodePacketText(notice.Text, p);
  return p;
}

std::optional<msg::ReadyMark> ReadReadyMark(const Packet& packet) {
  if (!HasType(packet, MessageType::ReadyMark)) return std::nullopt;
  // Any sub-code other than 1 reads as not ready.
  return msg::ReadyMark{packet.SubCode() == kReadyFlag, DecodeNameBytes(packet, kName, kNameBytes)};
}

Packet BuildReadyMark(const msg::ReadyMark& mark) {
  Packet p = NamePacket(MessageType::ReadyMark, mark.Name);
  Byte(p, kSubCodeByte) = mark.Ready ? kReadyFlag : 0;
  return p;
}

std::optional<msg::KeepAlive> ReadKeepAlive(const Packet& packet) {
  if (!HasType(packet, MessageType::KeepAlive)) return std::nullopt;
  // Takes the whole byte at kSeatByte, where the server-side ContinueOrLeave reader uses
  // packet.SeatBit().
  return msg::KeepAlive{Byte(packet, kSeatByte)};
}

Packet BuildKeepAlive(const msg::KeepAlive& keepAlive) {
  return Packet(ToByte(MessageType::KeepAlive), keepAlive.SeatBit);
}

// The request and the server's notice share the ContinueOrLeave type, so the caller picks the
// reader by direction; ReadServerMessage always uses ReadContinueOrLeave.
std::optional<msg::ContinueOrLeaveRequest> ReadContinueOrLeaveRequest(const Packet& packet) {
  if (!HasType(packet, MessageType::ContinueOrLeave)) return std::nullopt;
  return msg::ContinueOrLeaveRequest{Byte(packet, kSeatByte), packet.SubCode()};
}

Packet BuildContinueOrLeaveRequest(const msg::ContinueOrLeaveRequest& request) {
  Packet p(ToByte(MessageType::ContinueOrLeave), request.SeatBit);
  Byte(p, kSubCodeByte) = request.Choice;
  return p;
}

std::optional<msg::ContinueOrLeave> ReadContinueOrLeave(const Packet& packet) {
  if (!HasType(packet, MessageType::ContinueOrLeave)) return std::nullopt;
  return msg::ContinueOrLeave{packet.SeatBit(), packet.SubCode()};
}

Packet BuildContinueOrLeave(const msg::ContinueOrLeave& notice) {
  // SeatsIn travels where the seat bit goes. On the client LostSeats gives 0x0F minus it: SeatsIn
  // 0x0B gives lost seat 4.
  Packet p(ToByte(MessageType::ContinueOrLeave), notice.SeatsIn);
  Byte(p, kSubCodeByte) = notice.Code;
  return p;
}

}  // namespace tarvel
