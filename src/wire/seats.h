#pragma once
// Seats travel as one-bit masks 1, 2, 4, 8; the table shows them relative to the own seat.

#include <cstdint>

namespace tarvel {

// The seats of a table.
constexpr int kSeats = 4;

// Number of halvings while the value is above 1: 1->0, 2->1, 4->2, 8->3, 0->0.
constexpr std::uint8_t BitIndex(std::uint8_t v) {
  std::uint8_t n = 0;
  while (v > 1) {
    v /= 2;
    ++n;
  }
  return n;
}

// 0 own seat (bottom), 1 left, 2 top, 3 right.
constexpr int ScreenPositionOf(std::uint8_t seatBit, std::uint8_t ownSeatBit) {
  return (BitIndex(seatBit & 0x0F) - BitIndex(ownSeatBit) + 4) % 4;
}

// One bit of the low nibble: 1, 2, 4 or 8.
constexpr bool IsSeatBit(std::uint8_t v) { return v == 1 || v == 2 || v == 4 || v == 8; }

constexpr std::uint8_t SeatBitOf(int seatIndex) {
  return static_cast<std::uint8_t>(1u << (seatIndex & 3));
}

}  // namespace tarvel
