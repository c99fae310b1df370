/*
 * Turns WAV bytes into 16-bit samples at the device's rate, turns attenuation in hundredths of a
 * dB into fixed-point gains, and mixes channels. Each channel holds a shared sample buffer, a
 * position, a gain and playing and looped flags. Load, Play, Stop, Rewind and SetGain set these
 * fields, and Mix advances every playing channel by one sample per frame, summing the scaled
 * samples and clamping the sum to 16 bits.
 */
#include "shell/soundmixer.h"

#include <algorithm>
#include <cmath>

#include "shell/wavefile.h"

namespace tarvel {
namespace {

// -10000 hundredths is -100 dB, the quietest level GainOf gives.
constexpr int kSilence = -10000;
// 2000 hundredths is 20 dB, so gain = 10^(level/2000) × kUnityGain. For example, -600 gives
// 10^-0.3, about half of kUnityGain.
constexpr double kHundredthsPerTwentyDb = 2000.0;
// In Mix, sample × gain is shifted right by 15, which divides it by 32768.
constexpr int kGainShift = 15;
constexpr int kEightBitMiddle = 128;
constexpr int kEightToSixteenShift = 8;

std::int16_t SampleAt(const QByteArray& bytes, qsizetype at, int bitsPerSample) {
  const auto byte = [&bytes](qsizetype i) { return static_cast<std::uint8_t>(bytes[i]); };
  if (bitsPerSample == 8) {
    // 8-bit samples are unsigned around 128: byte 0 becomes -32768 and byte 255 becomes 32512.
    return static_cast<std::int16_t>((byte(at) - kEightBitMiddle) * (1 << kEightToSixteenShift));
  }
  // 16-bit samples are little-endian: bytes 0x34, 0x12 give 0x1234.
  return static_cast<std::int16_t>(byte(at) | byte(at + 1) << 8);
}

}  // namespace

std::optional<DeviceSamples> ToDeviceSamples(const QByteArray& wavBytes, int deviceRate) {
  const std::optional<WaveFormat> format = CheckWave(wavBytes);
  if (!format || deviceRate <= 0) return std::nullopt;
  const int width = format->bitsPerSample / 8;
  // Integer division drops a trailing partial sample.
  const auto count = static_cast<std::size_t>(format->dataBytes / width);
  DeviceSamples in(count);
  for (std::size_t i = 0; i < count; ++i) {
    in[i] = SampleAt(wavBytes, format->dataOffset + static_cast<qsizetype>(i) * width,
                     format->bitsPerSample);
  }
  // At the same rate the samples are returned as they were read.
  if (format->sampleRate == deviceRate) return in;
  // Another rate: straight lines between the file's samples, enough for the odd foreign file.
  const auto outCount = std::max<std::size_t>(
      1, static_cast<std::size_t>(static_cast<std::uint64_t>(count) * deviceRate /
                                  static_cast<std::uint64_t>(format->sampleRate)));
  DeviceSamples out(outCount);
  const double step = static_cast<double>(format->sampleRate) / deviceRate;
  for (std::size_t i = 0; i < outCount; ++i) {
    const double at = static_cast<double>(i) * step;
    // At 2.25 the output is 0.75 × in[2] + 0.25 × in[3]. Near the end both indices are held at the
    // last sample.
    const auto left = std::min(static_cast<std::size_t>(at), count - 1);
    const std::size_t right = std::min(left + 1, count - 1);
    const double part = at - static_cast<double>(left);
    out[i] = static_cast<std::int16_t>(std::lround(in[left] * (1.0 - part) + in[right] * part));
  }
  return out;
}

std::int32_t GainOf(int hundredthsOfDb) {
  // Positive values act as 0 dB (unity gain), and anything below -10000 acts as -100 dB.
  const int level = std::clamp(hundredthsOfDb, kSilence, 0);
  return static_cast<std::int32_t>(
      std::lround(std::pow(10.0, level / kHundredthsPerTwentyDb) * kUnityGain));
}

SoundMixer::SoundMixer(int channels) : channels_(static_cast<std::size_t>(channels)) {}

SoundMixer::Channel& SoundMixer::At(int channel) {
  return channels_.at(static_cast<std::size_t>(channel));
}

const SoundMixer::Channel& SoundMixer::At(int channel) const {
  return channels_.at(static_cast<std::size_t>(channel));
}

void SoundMixer::Load(int channel, std::shared_ptr<const DeviceSamples> samples) {
  Channel& c = At(channel);
  // An empty file would never come to an end.
  if (samples && samples->empty()) samples.reset();
  c.samples = std::move(samples);
  // Loading rewinds and stops the channel, so it plays only after another Play.
  c.position = 0;
  c.playing = false;
}

bool SoundMixer::Play(int channel, bool looped) {
  Channel& c = At(channel);
  // Play does not rewind, so a stopped channel resumes from where it stopped.
  if (!c.samples) return false;
  c.playing = true;
  c.looped = looped;
  return true;
}

// Stop keeps the position; only Rewind starts the sound over.
void SoundMixer::Stop(int channel) { At(channel).playing = false; }

void SoundMixer::Rewind(int channel) { At(channel).position = 0; }

void SoundMixer::SetGain(int channel, std::int32_t gain) {
  // A gain never goes past unity, so the mixer only attenuates.
  At(channel).gain = std::clamp(gain, 0, kUnityGain);
}

bool SoundMixer::Playing(int channel) const { return At(channel).playing; }

bool SoundMixer::Silent() const {
  return std::none_of(channels_.begin(), channels_.end(),
                      [](const Channel& c) { return c.playing; });
}

void SoundMixer::Mix(std::int16_t* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    std::int32_t sum = 0;
    for (Channel& c : channels_) {
      if (!c.playing) continue;
      const DeviceSamples& s = *c.samples;
      // For example, a sample of 1000 at a gain of 16384 adds 1000 × 16384 >> 15 = 500.
      sum += s[c.position] * c.gain >> kGainShift;
      // Past the last sample the position wraps to 0: a looped channel plays on, and any other
      // stops, ready to play again from the start.
      if (++c.position < s.size()) continue;
      c.position = 0;
      c.playing = c.looped;
    }
    // Several loud channels can sum past 16 bits, so the sum is clamped rather than wrapped.
    out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(sum, INT16_MIN, INT16_MAX));
  }
}

}  // namespace tarvel
