#pragma once
// One unit of the game protocol: exactly 272 bytes, no framing but the count.

#include <QByteArray>
#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvel {

constexpr std::size_t kPacketSize = 272;
constexpr std::size_t kTypeByte = 3;
constexpr std::size_t kSeatByte = 6;
constexpr std::size_t kSubCodeByte = 15;
constexpr std::size_t kBodyStart = 16;
constexpr std::size_t kServerTagByte = 260;  // 260 and 261

struct ServerTag {
  std::uint8_t high = 0;
  std::uint8_t low = 0;
  friend bool operator==(const ServerTag&, const ServerTag&) = default;
};

class Packet {
 public:
  Packet() { bytes_.fill(0); }
  explicit Packet(std::uint8_t type, std::uint8_t seatBit = 0) : Packet() {
    bytes_[kTypeByte] = type;
    bytes_[kSeatByte] = seatBit;
  }
  // Takes the first kPacketSize bytes of data; shorter data is zero-padded, and no data at all
  // (size 0, data may then be null) gives an all-zero packet.
  static Packet FromBytes(const char* data, std::size_t size);
  static Packet FromBytes(const QByteArray& data) {
    return FromBytes(data.constData(), static_cast<std::size_t>(data.size()));
  }

  std::uint8_t Type() const { return bytes_[kTypeByte]; }
  std::uint8_t SeatBit() const { return bytes_[kSeatByte] & 0x0F; }
  std::uint8_t SubCode() const { return bytes_[kSubCodeByte]; }

  // Big-endian 16-bit value at i, i + 1.
  std::uint16_t U16(std::size_t i) const {
    return static_cast<std::uint16_t>(bytes_.at(i) << 8 | bytes_.at(i + 1));
  }
  void SetU16(std::size_t i, std::uint16_t v) {
    bytes_.at(i) = static_cast<std::uint8_t>(v >> 8);
    bytes_.at(i + 1) = static_cast<std::uint8_t>(v & 0xFF);
  }

  ServerTag Tag() const { return {bytes_[kServerTagByte], bytes_[kServerTagByte + 1]}; }
  void SetTag(ServerTag tag) {
    bytes_[kServerTagByte] = tag.high;
    bytes_[kServerTagByte + 1] = tag.low;
  }

  const std::uint8_t* data() const { return bytes_.data(); }
  std::uint8_t* data() { return bytes_.data(); }
  static constexpr std::size_t size() { return kPacketSize; }
  QByteArray ToByteArray() const {
    return QByteArray(reinterpret_cast<const char*>(bytes_.data()), kPacketSize);
  }

  friend bool operator==(const Packet&, const Packet&) = default;

 private:
  std::array<std::uint8_t, kPacketSize> bytes_;
};

}  // namespace tarvel
