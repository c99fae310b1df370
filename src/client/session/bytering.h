#pragma once
// A fixed ring of bytes with read and write indices, as the receive and send queues use it.
// The size is a multiple of the packet size, so a packet never wraps.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "wire/packet.h"

namespace tarvel {

constexpr std::size_t kRingSize = 128 * kPacketSize;  // 34816

class ByteRing {
 public:
  std::size_t Read() const { return read_; }
  std::size_t Write() const { return write_; }
  std::size_t Queued() const { return (write_ + kRingSize - read_) % kRingSize; }
  bool HasPacket() const { return Queued() >= kPacketSize; }
  // How many more bytes Put takes before the ring is full.
  std::size_t Room() const { return kRingSize - 1 - Queued(); }

  // Stores one byte; false when the write index has caught up with the read index (full).
  bool Put(std::uint8_t b) {
    bytes_[write_] = b;
    write_ = (write_ + 1) % kRingSize;
    return write_ != read_;
  }
  // Whether a whole packet still fits without the ring reading as empty afterwards.
  bool HasRoomForPacket() const { return Queued() + kPacketSize < kRingSize; }
  void PutPacket(const Packet& p) {
    for (const std::uint8_t* b = p.data(); b != p.data() + kPacketSize; ++b) Put(*b);
  }
  // The packet at the read index; the caller makes sure one is queued.
  Packet TakePacket() {
    Packet p = Packet::FromBytes(reinterpret_cast<const char*>(&bytes_[read_]), kPacketSize);
    read_ = (read_ + kPacketSize) % kRingSize;
    return p;
  }
  void Reset() { read_ = write_ = 0; }
  // Moves what is queued (whole packets and the start of one still arriving) to the start of the
  // ring: the read index becomes 0 and nothing queued is lost or shifted.
  void MoveToStart() {
    const std::size_t queued = Queued();
    std::rotate(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(read_), bytes_.end());
    read_ = 0;
    write_ = queued;
  }
  // Forgets the bytes of a packet that has not fully arrived; whole packets stay queued.
  void DropPartialPacket() { write_ = (read_ + Queued() / kPacketSize * kPacketSize) % kRingSize; }

 private:
  std::array<std::uint8_t, kRingSize> bytes_{};
  std::size_t read_ = 0;
  std::size_t write_ = 0;
};

}  // namespace tarvel
