#pragma once
// The WAV files the sound device takes: RIFF WAVE, one-channel PCM of 8 or 16 bits, with every
// chunk inside the file and some sound in it. Anything else (a lying header, no data, stereo,
// another encoding, not a WAV at all) is refused before the mixer sees it.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace tarvel {

// Larger files are refused unread: the table's sounds are short, and a play must not stall.
constexpr std::int64_t kMaxWaveFileBytes = 8 * 1024 * 1024;

struct WaveFormat {
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::int64_t dataBytes = 0;
  std::int64_t dataOffset = 0;  // of the first sample in the file's bytes
};

// The format of the file's bytes, or nullopt when the device must refuse them.
std::optional<WaveFormat> CheckWave(const QByteArray& bytes);

// Reads a file for the device: nullopt when it is missing, not a plain file, larger than
// kMaxWaveFileBytes or unreadable.
std::optional<QByteArray> ReadWaveFile(const QString& path);

}  // namespace tarvel
