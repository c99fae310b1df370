#pragma once
// Builders for the packets a server sends, so tests say what they mean.

#include <QString>
#include <cstdint>

#include "wire/messagetype.h"
#include "wire/packet.h"

namespace tarvel::testing {

// A server packet of a type, about a seat, stamped with a tag.
Packet ServerPacket(MessageType type, std::uint8_t seatBit = 0, ServerTag tag = {});
Packet ServerPacket(std::uint8_t type, std::uint8_t seatBit = 0, ServerTag tag = {});

// Writes single-byte text from first on.
void PutName(Packet& packet, std::size_t first, const QString& name);

}  // namespace tarvel::testing
