#pragma once
// The sound channel's device over SDL2_mixer: one device, one buffer, one channel.

#include <SDL2/SDL_mixer.h>

#include "client/ports.h"

namespace tarvel {

class SdlSound : public SoundDevice {
 public:
  ~SdlSound() override;
  bool Create() override;
  bool LoadBuffer(const QString& wavPath) override;
  void Play(bool looped) override;
  void Stop() override;
  void Rewind() override {}
  void SetAttenuation(int hundredthsOfDb) override;

 private:
  bool open_ = false;
  Mix_Chunk* chunk_ = nullptr;
  int volume_ = MIX_MAX_VOLUME;
};

}  // namespace tarvel
