/*
 * Tests the shell's software mixer path: ToDeviceSamples turns WAV bytes into 16-bit samples at
 * the device rate, GainOf turns attenuation in hundredths of a decibel into an integer gain, and
 * SoundMixer sums the playing channels' samples at their gains into an output buffer. Wave builds
 * the input files byte by byte, and Mixed runs the mixer over a given number of frames and returns
 * what it wrote.
 */
#include "shell/soundmixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvel::testing {
namespace {

// A one-channel PCM WAV file holding the given sample values (bytes as written, little-endian).
QByteArray Wave(int rate, int bits, const std::vector<int>& values) {
  // Writes the low bytes of v, least significant first: 0x1234 with 2 bytes appends 0x34 then
  // 0x12.
  auto put = [](QByteArray& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.append(static_cast<char>(v >> (8 * i) & 0xFF));
  };
  QByteArray data;
  for (int v : values) put(data, static_cast<std::uint32_t>(v), bits / 8);
  QByteArray b("RIFF");
  // The RIFF size counts everything after it: 4 bytes of WAVE, 8 of the fmt chunk header, 16 of
  // format and 8 of the data chunk header make 36, plus the data.
  put(b, static_cast<std::uint32_t>(36 + data.size()), 4);
  b.append("WAVEfmt ");
  // Chunk size, PCM, one channel, rate, bytes a second, bytes a sample, bits.
  const std::pair<int, int> format[] = {
      {16, 4}, {1, 2}, {1, 2}, {rate, 4}, {rate * bits / 8, 4}, {bits / 8, 2}, {bits, 2}};
  for (auto [v, n] : format) put(b, static_cast<std::uint32_t>(v), n);
  b.append("data");
  put(b, static_cast<std::uint32_t>(data.size()), 4);
  return b + data;
}

TEST(DeviceSamples, FileSamplesBecomeSixteenBitSamplesAtTheDeviceRate) {
  const struct {
    const char* what;
    QByteArray wave;
    DeviceSamples expected;
  } cases[] = {
      {"16-bit at the device rate",
       Wave(kDeviceRate, 16, {0, 1000, -1000 & 0xFFFF, 32767}),
       {0, 1000, -1000, 32767}},
      {"8-bit: unsigned, widened", Wave(kDeviceRate, 8, {0, 128, 255}), {-32768, 0, 32512}},
      {"half the rate: points between", Wave(kDeviceRate / 2, 16, {0, 1000}), {0, 500, 1000, 1000}},
      {"twice the rate: every other", Wave(kDeviceRate * 2, 16, {0, 10, 20, 30}), {0, 20}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToDeviceSamples(c.wave, kDeviceRate), c.expected) << c.what;
  }
  // A header with no format and data chunks is refused.
  EXPECT_FALSE(ToDeviceSamples(QByteArray("RIFF....WAVE"), kDeviceRate));
}

TEST(DeviceSamples, AttenuationBecomesGain) {
  const struct {
    int hundredthsOfDb;
    std::int32_t gain;
  } cases[] = {{0, kUnityGain}, {-2000, 3277},     {-600, 16423},
               {-10000, 0},     {500, kUnityGain}, {-20000, 0}};
  for (const auto& c : cases) EXPECT_EQ(GainOf(c.hundredthsOfDb), c.gain) << c.hundredthsOfDb;
}

std::shared_ptr<const DeviceSamples> Samples(DeviceSamples s) {
  return std::make_shared<const DeviceSamples>(std::move(s));
}

DeviceSamples Mixed(SoundMixer& mixer, int frames) {
  // Prefilled with 99, so a frame that Mix leaves unwritten shows in the result.
  DeviceSamples out(static_cast<std::size_t>(frames), 99);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(SoundMixer, AddsThePlayingChannelsAtTheirGainsAndClips) {
  SoundMixer mixer(3);
  mixer.Load(0, Samples({1000, 30000, -30000}));
  mixer.Load(1, Samples({400, 30000, -30000}));
  mixer.Load(2, Samples({7, 7, 7}));  // loaded, never played
  mixer.SetGain(1, kUnityGain / 2);
  ASSERT_TRUE(mixer.Play(0, false));
  ASSERT_TRUE(mixer.Play(1, false));
  // Channel 1 plays at half gain: 1000 + 200 = 1200, 30000 + 15000 clips to 32767, -30000 - 15000
  // clips to -32768; channel 2 adds nothing since it never played.
  EXPECT_EQ(Mixed(mixer, 3), (DeviceSamples{1200, 32767, -32768}));
  EXPECT_TRUE(mixer.Silent());
  // With both channels over, Mix writes zeros over the 99s.
  EXPECT_EQ(Mixed(mixer, 2), (DeviceSamples{0, 0})) << "silence once every channel is over";
}

TEST(SoundMixer, ALoopWrapsRoundAndPlaysOn) {
  SoundMixer mixer(1);
  mixer.Load(0, Samples({1, 2, 3}));
  mixer.Play(0, true);
  // Seven frames run the three-sample loop round twice and one more; the next call goes on from
  // the second sample.
  EXPECT_EQ(Mixed(mixer, 7), (DeviceSamples{1, 2, 3, 1, 2, 3, 1}));
  EXPECT_EQ(Mixed(mixer, 2), (DeviceSamples{2, 3}));
  EXPECT_TRUE(mixer.Playing(0));
}

TEST(SoundMixer, AnEffectEndsOnceAndStandsAtItsStartAgain) {
  SoundMixer mixer(1);
  mixer.Load(0, Samples({1, 2, 3}));
  mixer.Play(0, false);
  // Past its end a one-shot channel adds zeros, and a new play starts it from its first sample.
  EXPECT_EQ(Mixed(mixer, 5), (DeviceSamples{1, 2, 3, 0, 0}));
  EXPECT_FALSE(mixer.Playing(0));
  mixer.Play(0, false);
  EXPECT_EQ(Mixed(mixer, 2), (DeviceSamples{1, 2}));
}

TEST(SoundMixer, StopHoldsThePlaceRewindGoesBackAndTheGainOutlivesTheBuffer) {
  SoundMixer mixer(1);
  EXPECT_FALSE(mixer.Play(0, false)) << "nothing loaded";
  mixer.Load(0, Samples({10, 20, 30, 40}));
  mixer.SetGain(0, kUnityGain / 2);
  mixer.Play(0, false);
  // The first sample 10 at half gain gives 5.
  EXPECT_EQ(Mixed(mixer, 1), (DeviceSamples{5}));
  mixer.Stop(0);
  EXPECT_EQ(Mixed(mixer, 1), (DeviceSamples{0}));
  mixer.Play(0, false);
  // After the stop, play resumes at the second sample: 20 at half gain gives 10.
  EXPECT_EQ(Mixed(mixer, 1), (DeviceSamples{10}));
  mixer.Rewind(0);
  // Rewind goes back to the first sample without stopping play: 10 at half gain gives 5 again.
  EXPECT_EQ(Mixed(mixer, 1), (DeviceSamples{5}));
  mixer.Load(0, Samples({100}));
  EXPECT_FALSE(mixer.Playing(0)) << "a new buffer waits for its play";
  mixer.Play(0, false);
  // The half gain set before outlives the new buffer: 100 gives 50.
  EXPECT_EQ(Mixed(mixer, 1), (DeviceSamples{50}));
  mixer.Load(0, nullptr);
  // Loading null empties the channel, so play is refused even as a loop.
  EXPECT_FALSE(mixer.Play(0, true));
}

}  // namespace
}  // namespace tarvel::testing
