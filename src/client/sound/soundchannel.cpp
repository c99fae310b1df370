/*
 * Plays one buffer at a time on the device. PlaySoundFile releases the old buffer before loading
 * the next, and StopSound and SetSoundVolume act only on a held buffer. A device call that fails
 * clears the shared function-sound switch rather than reporting to the caller.
 */
#include "client/sound/soundchannel.h"

#include <QDir>

#include "client/ports.h"
#include "client/sound/soundfiles.h"

namespace tarvel {

void SoundChannel::InitSoundFiles(const QString& programFolder) {
  soundFiles_.fill(QString());
  soundFiles_[soundentry::kBackgroundLoop] = CommonFile(programFolder, soundfile::kBackgroundLoop);
  soundFiles_[soundentry::kTurnAlert] = CommonFile(programFolder, soundfile::kTurnAlert);
  voiceFolder_ = CommonFile(programFolder, soundfile::kVoiceFolder) + QDir::separator();
}

void SoundChannel::InitSound() {
  // Only the first call reaches the device; later calls keep its result.
  if (deviceTried_) return;
  deviceTried_ = true;
  deviceReady_ = device_.Create();
  if (!deviceReady_) functionSoundOn_ = false;
}

void SoundChannel::PlaySoundFile(const QString& path, bool looped) {
  if (holdsBuffer_) {
    // If the old buffer will not stop, it stays held and nothing new plays.
    if (!device_.Stop()) {
      functionSoundOn_ = false;
      return;
    }
    device_.Release();
    holdsBuffer_ = false;
  }
  if (!deviceReady_ || path.isEmpty() || !device_.LoadBuffer(path)) return;
  holdsBuffer_ = true;
  device_.Play(looped);  // a sound that does not start is silence, nothing more
}

void SoundChannel::StopSound() {
  if (!holdsBuffer_) return;
  if (!device_.Stop() || !device_.Rewind()) functionSoundOn_ = false;
}

void SoundChannel::SetSoundVolume(std::int32_t level) {
  if (!holdsBuffer_ || level < 0 || level > kFullVolume) return;
  // Attenuation is level minus kFullVolume: 3000 gives 0 and 0 gives -3000.
  if (!device_.SetAttenuation(level - kFullVolume)) functionSoundOn_ = false;
}

QString SoundChannel::SoundFiles(int entry) const {
  if (entry < 0 || entry >= static_cast<int>(soundFiles_.size())) return {};
  return soundFiles_[static_cast<std::size_t>(entry)];
}

}  // namespace tarvel
