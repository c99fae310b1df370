#pragma once
// A fuzz input read as a stream of bytes cut into pieces: byte 0 seeds the cutter, the rest is
// the stream. Each piece says how many table ticks pass after it arrives, so one input covers
// packets split anywhere, several in one arrival, and arrivals between timer ticks.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <random>

namespace tarvel::fuzz {

constexpr int kMaxPieceBytes = 600;  // a little over two packets
constexpr int kMaxTicksBetween = 3;

struct Piece {
  QByteArray bytes;
  int ticks = 0;
};

class Pieces {
 public:
  Pieces(const std::uint8_t* data, std::size_t size)
      : stream_(reinterpret_cast<const char*>(data + (size > 0 ? 1 : 0)),
                static_cast<qsizetype>(size > 0 ? size - 1 : 0)),
        cutter_(size > 0 ? data[0] + 1u : 1u) {}

  // The whole stream, as one piece would bring it.
  const QByteArray& Stream() const { return stream_; }

  // The next piece; false once the stream is used up.
  bool Next(Piece& piece) {
    if (at_ >= stream_.size()) return false;
    const int length = std::uniform_int_distribution<int>(1, kMaxPieceBytes)(cutter_);
    piece.bytes = stream_.mid(at_, length);
    piece.ticks = std::uniform_int_distribution<int>(0, kMaxTicksBetween)(cutter_);
    at_ += piece.bytes.size();
    return true;
  }

 private:
  QByteArray stream_;
  std::minstd_rand cutter_;
  qsizetype at_ = 0;
};

}  // namespace tarvel::fuzz
