#include "support/packets.h"

namespace tarvel::testing {

Packet ServerPacket(MessageType type, std::uint8_t seatBit, ServerTag tag) {
  return ServerPacket(ToByte(type), seatBit, tag);
}

Packet ServerPacket(std::uint8_t type, std::uint8_t seatBit, ServerTag tag) {
  Packet p(type, seatBit);
  p.SetTag(tag);
  return p;
}

void PutName(Packet& packet, std::size_t first, const QString& name) {
  for (qsizetype i = 0; i < name.size(); ++i)
    packet[first + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(name.at(i).unicode());
}

}  // namespace tarvel::testing
