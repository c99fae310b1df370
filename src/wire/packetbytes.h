#pragma once
// Bytes of a packet by position: for the wire's readers and builders only. Everything outside
// src/wire reads and writes packets through Read…/Build… and Packet's named accessors, so byte
// offsets live here and nowhere else.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "wire/packet.h"

namespace tarvel {

inline std::uint8_t& Byte(Packet& packet, std::size_t i) {
  if (i >= kPacketSize) throw std::out_of_range("packet byte");
  return packet.data()[i];
}
inline std::uint8_t Byte(const Packet& packet, std::size_t i) {
  if (i >= kPacketSize) throw std::out_of_range("packet byte");
  return packet.data()[i];
}

}  // namespace tarvel
