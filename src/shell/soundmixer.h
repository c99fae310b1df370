#pragma once
// What the audio device plays, worked out without a device: a WAV file's samples converted to
// the device's format, and a mixer that adds up the channels that play, each at its own gain,
// into one buffer of the device. The device's thread calls Mix; everything else is the caller's
// thread. SoundMixer itself takes no lock: its owner serialises the two.

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tarvel {

// The device's format: one channel of signed 16-bit samples at kDeviceRate. The sound files are
// made at this rate, so that a play converts nothing but the sample width of an 8-bit file.
constexpr int kDeviceRate = 22050;
using DeviceSamples = std::vector<std::int16_t>;

// A checked WAV file's samples in the device's format; nullopt for bytes CheckWave refuses.
std::optional<DeviceSamples> ToDeviceSamples(const QByteArray& wavBytes, int deviceRate);

// Gain on a Q15 scale (kUnityGain is full volume) of an attenuation in hundredths of a dB,
// clamped to 0 ... -10000 (silence is 100 dB down, the least a gain can tell from nothing).
constexpr std::int32_t kUnityGain = 1 << 15;
std::int32_t GainOf(int hundredthsOfDb);

class SoundMixer {
 public:
  explicit SoundMixer(int channels);

  // Puts samples on a channel, stopped at their start; the channel keeps its gain. Null empties
  // it. The mixer shares them: the caller may drop its own reference at any time.
  void Load(int channel, std::shared_ptr<const DeviceSamples> samples);
  // Starts the channel from where it stands, looped or once; false when it holds nothing.
  bool Play(int channel, bool looped);
  // Stops the channel where it stands.
  void Stop(int channel);
  void Rewind(int channel);
  void SetGain(int channel, std::int32_t gain);

  bool Playing(int channel) const;
  bool Silent() const;

  // Fills frames samples of the device with the sum of the playing channels, each at its gain,
  // clipped to the sample range, and moves them on. A looped channel wraps round to its start;
  // a channel played once stops at its end and stands at its start again.
  void Mix(std::int16_t* out, int frames);

 private:
  struct Channel {
    std::shared_ptr<const DeviceSamples> samples;
    std::size_t position = 0;
    std::int32_t gain = kUnityGain;
    bool playing = false;
    bool looped = false;
  };
  Channel& At(int channel);
  const Channel& At(int channel) const;

  std::vector<Channel> channels_;
};

}  // namespace tarvel
