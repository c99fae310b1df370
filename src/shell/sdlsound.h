#pragma once
// The sound channel's device over SDL2_mixer: one device, one buffer, one mixer channel.
// Without an audio device (or with SDL's dummy driver) everything returns at once and plays
// nothing.
//
// The device sleeps while the table is silent: SDL's mixer thread wakes some twenty times a
// second for as long as the device is open, silence or not, so the device is closed once nothing
// has played for a while (SleepIfSilent, every few seconds) and opened again by the next sound
// loaded. A sleeping device answers as an open one does. The looped sound plays in larger buffers
// than an effect (see OpenMixer's callers).

#include <SDL2/SDL_mixer.h>

#include <QTimer>

#include "client/ports.h"

namespace tarvel {

class SdlSound : public SoundDevice {
 public:
  SdlSound();
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;
  ~SdlSound() override;
  bool Create() override;
  bool LoadBuffer(const QString& wavPath) override;
  void Release() override;
  bool Play(bool looped) override;
  bool Stop() override;
  // A stopped chunk starts from its beginning at the next play.
  bool Rewind() override { return true; }
  bool SetAttenuation(int hundredthsOfDb) override;

  // Closes the device if nothing plays now and nothing was started since the last call.
  void SleepIfSilent();
  // Whether the device is open now (created and not asleep), and its buffer's size in frames.
  bool Awake() const { return awake_; }
  int BufferFrames() const { return awake_ ? frames_ : 0; }

 private:
  bool OpenMixer(int frames);
  void CloseMixer();

  bool open_ = false;  // created: SDL's audio is set up
  bool awake_ = false;
  bool startedSinceCheck_ = false;
  int frames_ = 0;  // of the device's buffer while awake
  Mix_Chunk* chunk_ = nullptr;
  QString loadedPath_;  // of chunk_
  int volume_ = MIX_MAX_VOLUME;
  QTimer silenceCheck_;
};

}  // namespace tarvel
