#pragma once
// The sound channel's device over SDL2_mixer: one device, one buffer, one mixer channel.
// Without an audio device (or with SDL's dummy driver) everything returns at once and plays
// nothing.

#include <SDL2/SDL_mixer.h>

#include "client/ports.h"

namespace tarvel {

class SdlSound : public SoundDevice {
 public:
  SdlSound() = default;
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

 private:
  bool open_ = false;
  Mix_Chunk* chunk_ = nullptr;
  int volume_ = MIX_MAX_VOLUME;
};

}  // namespace tarvel
