#pragma once
// The one playback channel: every effect, voice phrase and the background loop go through it.
// Starting a sound first stops and drops the one before, so at most one is audible and every
// effect ends the loop. Files are read at each play; nothing is cached. No failure reaches the
// caller: a device error clears the function-sound switch, a bad file is silence.

#include <QString>
#include <array>
#include <cstdint>

namespace tarvel {

class SoundDevice;

// Entries of the sound-file table that the table uses.
namespace soundentry {
constexpr int kBackgroundLoop = 1;
constexpr int kTurnAlert = 6;
}  // namespace soundentry

// The volume scale of the callers: 0 is 30 dB down, kFullVolume is full volume.
constexpr std::int32_t kFullVolume = 3000;

class SoundChannel {
 public:
  // functionSoundOn is the switch a device error clears.
  SoundChannel(SoundDevice& device, bool& functionSoundOn)
      : device_(device), functionSoundOn_(functionSoundOn) {}

  // Builds the sound-file table and the voice folder from the program folder.
  void InitSoundFiles(const QString& programFolder);
  // Opens the device once; a failure clears the function-sound switch and the device stays
  // absent for the rest of the run.
  void InitSound();
  // Replaces the channel's sound by the file and starts it, looped or once.
  void PlaySoundFile(const QString& path, bool looped);
  // Stops the channel's sound and rewinds it; the buffer stays in the channel.
  void StopSound();
  // Volume of the buffer now in the channel, 0 ... kFullVolume; anything else changes nothing.
  void SetSoundVolume(std::int32_t level);

  // Path of a sound-file table entry (1-based); empty for an entry that is not used.
  QString SoundFiles(int entry) const;
  const QString& VoiceFolder() const { return voiceFolder_; }
  bool HoldsBuffer() const { return holdsBuffer_; }
  bool DeviceReady() const { return deviceReady_; }

 private:
  SoundDevice& device_;
  bool& functionSoundOn_;
  bool deviceTried_ = false;
  bool deviceReady_ = false;
  bool holdsBuffer_ = false;
  std::array<QString, 7> soundFiles_;  // index 0 unused
  QString voiceFolder_;
};

}  // namespace tarvel
