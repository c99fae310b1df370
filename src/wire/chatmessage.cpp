/*
 * Converts a type-19 chat packet to and from msg::ChatMessage, with the voice cue, addressee,
 * phrase letter and phrase number at fixed bytes and the text after them. Reading checks the type
 * and that the sender and the addressee are each 0 or a seat bit; building writes every field back
 * without those checks, so it can make a packet the reader rejects.
 */
#include "wire/chatmessage.h"

#include "wire/messagetype.h"
#include "wire/packetbytes.h"
#include "wire/packettext.h"
#include "wire/seats.h"

namespace tarvel {
namespace {

constexpr std::size_t kVoiceCue = 9;
constexpr std::size_t kAddressee = 11;
constexpr std::size_t kVoiceLetter = 13;
constexpr std::size_t kVoiceNumber = kSubCodeByte;
constexpr std::size_t kTextEnd = 216;
constexpr std::uint8_t kCue = 1;

bool NoneOrSeat(std::uint8_t v) { return v == 0 || IsSeatBit(v); }

}  // namespace

std::optional<msg::ChatMessage> ReadChatMessage(const Packet& packet) {
  if (packet.Type() != ToByte(MessageType::ChatMessage) || !NoneOrSeat(packet.SeatBit()) ||
      !NoneOrSeat(Byte(packet, kAddressee))) {
    return std::nullopt;
  }
  msg::ChatMessage c;
  c.SeatBit = packet.SeatBit();
  // Only a byte of exactly 1 counts as the cue; any other value reads as no cue, and building
  // writes 1 or 0.
  c.VoiceCue = Byte(packet, kVoiceCue) == kCue;
  c.Addressee = Byte(packet, kAddressee);
  c.VoiceLetter = Byte(packet, kVoiceLetter);
  c.VoiceNumber = Byte(packet, kVoiceNumber);
  c.Text = DecodePacketText(packet, kTextStart, kTextEnd);
  return c;
}

Packet BuildChatMessage(const msg::ChatMessage& c) {
  Packet p(ToByte(MessageType::ChatMessage), c.SeatBit);
  Byte(p, kVoiceCue) = c.VoiceCue ? kCue : 0;
  Byte(p, kAddressee) = c.Addressee;
  Byte(p, kVoiceLetter) = c.VoiceLetter;
  Byte(p, kVoiceNumber) = c.VoiceNumber;
  EncodePacketText(c.Text, p);
  return p;
}

}  // namespace tarvel
