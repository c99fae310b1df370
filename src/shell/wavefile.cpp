/*
 * Checks WAV bytes by walking their RIFF chunks up to the first data chunk, and reads a file into
 * memory under a size cap. CheckWave needs a valid fmt chunk before the data chunk, and returns
 * the format with where the samples lie. ReadWaveFile only reads, so the check is left to its
 * caller.
 */
#include "shell/wavefile.h"

#include <QFile>
#include <QFileInfo>

namespace tarvel {
namespace {

constexpr int kPcm = 1;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 192000;
constexpr qsizetype kRiffHeader = 12;
constexpr qsizetype kChunkHeader = 8;
constexpr std::uint32_t kFormatBytes = 16;

// The bytes are little-endian, so the last one is shifted in first: 44 AC 00 00 gives 0xAC44 =
// 44100. The caller keeps at + bytes within b.
std::uint32_t Le(const QByteArray& b, qsizetype at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
  return v;
}

bool Tag(const QByteArray& b, qsizetype at, const char* tag) {
  return b.size() >= at + 4 && b.mid(at, 4) == QByteArray(tag, 4);
}

}  // namespace

std::optional<WaveFormat> CheckWave(const QByteArray& bytes) {
  if (bytes.size() < kRiffHeader || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
    return std::nullopt;
  }
  std::optional<WaveFormat> format;
  qsizetype at = kRiffHeader;
  // The walk stops once a whole chunk header no longer fits, and ending this way, with no data
  // chunk found, refuses the file.
  while (at + kChunkHeader <= bytes.size()) {
    const std::uint32_t size = Le(bytes, at + 4, 4);
    const qsizetype body = at + kChunkHeader;
    // A chunk that claims more than the file holds is a lying header.
    if (size > static_cast<std::uint64_t>(bytes.size() - body)) return std::nullopt;
    if (Tag(bytes, at, "fmt ")) {
      if (size < kFormatBytes) return std::nullopt;
      const int tag = static_cast<int>(Le(bytes, body, 2));
      const int channels = static_cast<int>(Le(bytes, body + 2, 2));
      const int rate = static_cast<int>(Le(bytes, body + 4, 4));
      const int blockAlign = static_cast<int>(Le(bytes, body + 12, 2));
      const int bits = static_cast<int>(Le(bytes, body + 14, 2));
      // With one channel a block is one sample, so 16 bits needs a block align of 2.
      if (tag != kPcm || channels != 1 || rate < kMinRate || rate > kMaxRate ||
          (bits != 8 && bits != 16) || blockAlign != bits / 8) {
        return std::nullopt;
      }
      format = WaveFormat{rate, bits};
    } else if (Tag(bytes, at, "data")) {
      // A data chunk before any fmt chunk is refused, and so is an odd size for 16-bit samples.
      if (!format || size == 0 || size % static_cast<std::uint32_t>(format->bitsPerSample / 8)) {
        return std::nullopt;
      }
      format->dataBytes = size;
      format->dataOffset = body;
      return format;
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

std::optional<QByteArray> ReadWaveFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > kMaxWaveFileBytes) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Reading one byte past the cap catches a file that grew after its size was checked.
  QByteArray bytes = file.read(kMaxWaveFileBytes + 1);
  if (bytes.size() > kMaxWaveFileBytes || file.error() != QFileDevice::NoError) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace tarvel
