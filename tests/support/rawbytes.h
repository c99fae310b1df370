#pragma once
// Bytes of a packet by position, for tests that must put bytes no builder writes (malformed
// and refused packets, fuzz-like inputs) or that check the wire's byte layout itself:
// RawBytes(packet)[15] = 1. Every other test builds packets with the wire's Build… and reads
// them with Read….

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "wire/packet.h"

namespace tarvel::testing {

template <class Byte>
class PacketByteView {
 public:
  explicit PacketByteView(Byte* bytes) : bytes_(bytes) {}
  Byte& operator[](std::size_t i) const {
    if (i >= kPacketSize) throw std::out_of_range("packet byte");
    return bytes_[i];
  }

 private:
  Byte* bytes_;
};

inline PacketByteView<std::uint8_t> RawBytes(Packet& packet) {
  return PacketByteView<std::uint8_t>(packet.data());
}
inline PacketByteView<const std::uint8_t> RawBytes(const Packet& packet) {
  return PacketByteView<const std::uint8_t>(packet.data());
}

}  // namespace tarvel::testing
