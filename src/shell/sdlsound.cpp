#include "shell/sdlsound.h"

#include <SDL2/SDL.h>

#include <QFile>
#include <QLoggingCategory>
#include <cmath>

namespace tarvel {

Q_LOGGING_CATEGORY(lcSound, "tarvel.sound", QtWarningMsg)

namespace {
constexpr int kChannel = 0;
constexpr int kRate = 22050;
constexpr int kChunkBytes = 1024;
}  // namespace

SdlSound::~SdlSound() {
  if (open_) {
    Mix_HaltChannel(kChannel);
    if (chunk_) Mix_FreeChunk(chunk_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SdlSound::Create() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    qCWarning(lcSound) << "no audio:" << SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, kChunkBytes) != 0) {
    qCWarning(lcSound) << "no audio device:" << Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(1);
  open_ = true;
  return true;
}

bool SdlSound::LoadBuffer(const QString& wavPath) {
  if (!open_ || !QFile::exists(wavPath)) return false;
  Mix_Chunk* chunk = Mix_LoadWAV(QFile::encodeName(wavPath).constData());
  if (!chunk) return false;
  Mix_HaltChannel(kChannel);
  if (chunk_) Mix_FreeChunk(chunk_);
  chunk_ = chunk;
  return true;
}

void SdlSound::Play(bool looped) {
  if (!open_ || !chunk_) return;
  Mix_Volume(kChannel, volume_);
  Mix_PlayChannel(kChannel, chunk_, looped ? -1 : 0);
}

void SdlSound::Stop() {
  if (open_) Mix_HaltChannel(kChannel);
}

void SdlSound::SetAttenuation(int hundredthsOfDb) {
  const double gain = std::pow(10.0, std::min(0, hundredthsOfDb) / 2000.0);
  volume_ = static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
  if (open_) Mix_Volume(kChannel, volume_);
}

}  // namespace tarvel
