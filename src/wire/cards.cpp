/*
 * Reads and writes a card's 32-bit word at a packet offset, least significant byte first, so
 * ReadCardWord gives back what WriteCardWord wrote for any word whose byte 3 is below 0x80.
 */
#include "wire/cards.h"

#include "wire/packetbytes.h"

namespace tarvel {

std::optional<CardWord> ReadCardWord(const Packet& packet, std::size_t first) {
  // The bounds test runs first, so byte 3 is never read for a field that runs past the packet.
  if (first + kCardWordBytes > kPacketSize || !CardByteIsValid(Byte(packet, first + 3))) {
    return std::nullopt;
  }
  return static_cast<CardWord>(static_cast<std::uint32_t>(Byte(packet, first)) |
                               static_cast<std::uint32_t>(Byte(packet, first + 1)) << 8 |
                               static_cast<std::uint32_t>(Byte(packet, first + 2)) << 16 |
                               static_cast<std::uint32_t>(Byte(packet, first + 3)) << 24);
}

void WriteCardWord(Packet& packet, std::size_t first, CardWord word) {
  const auto w = static_cast<std::uint32_t>(word);
  for (std::size_t i = 0; i < kCardWordBytes; ++i) {
    // Byte i goes to first + i: MakeCardWord(1, 14, 3) = 0x03000E01 is written as 01 0E 00 03.
    Byte(packet, first + i) = static_cast<std::uint8_t>(w >> (8 * i));
  }
}

}  // namespace tarvel
