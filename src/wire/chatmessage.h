#pragma once
// A chat line (type 19), the same in both directions.

#include <QString>
#include <cstdint>
#include <optional>

#include "wire/packet.h"

namespace tarvel {

namespace msg {

struct ChatMessage {
  // The sender's seat bit (low nibble of byte 6); from the server 0 is a system text.
  std::uint8_t SeatBit = 0;
  bool VoiceCue = false;         // the receivers play the sender's voice phrase
  std::uint8_t Addressee = 0;    // seat bit of the one player addressed; 0 = everyone
  std::uint8_t VoiceLetter = 0;  // character code of the phrase's letter, 'a'
  std::uint8_t VoiceNumber = 0;  // number of the phrase
  QString Text;                  // GBK on the wire, at most 100 characters
  friend bool operator==(const ChatMessage&, const ChatMessage&) = default;
};

}  // namespace msg

// nullopt when the sender or the addressee is neither 0 nor a seat bit.
std::optional<msg::ChatMessage> ReadChatMessage(const Packet& packet);
// The text is cut to 100 characters; what GBK cannot hold is written as '?'.
Packet BuildChatMessage(const msg::ChatMessage& chat);

}  // namespace tarvel
