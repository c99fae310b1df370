#include "wire/chatmessage.h"

#include "wire/messagetype.h"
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
      !NoneOrSeat(packet[kAddressee])) {
    return std::nullopt;
  }
  msg::ChatMessage c;
  c.SeatBit = packet.SeatBit();
  c.VoiceCue = packet[kVoiceCue] == kCue;
  c.Addressee = packet[kAddressee];
  c.VoiceLetter = packet[kVoiceLetter];
  c.VoiceNumber = packet[kVoiceNumber];
  c.Text = DecodePacketText(packet, kTextStart, kTextEnd);
  return c;
}

Packet BuildChatMessage(const msg::ChatMessage& c) {
  Packet p(ToByte(MessageType::ChatMessage), c.SeatBit);
  p[kVoiceCue] = c.VoiceCue ? kCue : 0;
  p[kAddressee] = c.Addressee;
  p[kVoiceLetter] = c.VoiceLetter;
  p[kVoiceNumber] = c.VoiceNumber;
  EncodePacketText(c.Text, p);
  return p;
}

}  // namespace tarvel
