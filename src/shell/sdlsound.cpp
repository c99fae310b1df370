#include "shell/sdlsound.h"

#include <SDL2/SDL.h>

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

#include "shell/wavefile.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcSound, "tarvel.sound", QtWarningMsg)

namespace {
constexpr int kChannel = 0;
// The rate the sound files are made at, so that loading them converts nothing.
constexpr int kRate = 22050;
// An effect wants to be heard at once: small buffers, the mixer thread waking some twenty times
// a second. The loop only wants to go on: large buffers, a few wakes a second (a volume change
// or a stop takes up to a buffer, some 0.4 s, to be heard). Playing the other kind reopens the
// device with its size, as waking a sleeping device does.
constexpr int kEffectFrames = 1024;
constexpr int kLoopFrames = 8192;
constexpr int kSilence = -10000;
// How often a silent device is looked at: it sleeps after one to two of these without sound.
constexpr int kSilenceCheckMs = 5000;
constexpr double kHundredthsPerTwentyDb = 2000.0;
}  // namespace

SdlSound::SdlSound() {
  silenceCheck_.setInterval(kSilenceCheckMs);
  QObject::connect(&silenceCheck_, &QTimer::timeout, [this] { SleepIfSilent(); });
}

SdlSound::~SdlSound() {
  if (!open_) return;
  Release();
  CloseMixer();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::Create() {
  if (open_) return true;
  // SDL would otherwise take SIGINT and SIGTERM for an event queue nobody reads, and the program
  // would no longer end on them; the program handles them itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    qCWarning(lcSound) << "no audio:" << SDL_GetError();
    return false;
  }
  if (!OpenMixer(kEffectFrames)) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open_ = true;
  return true;
}

bool SdlSound::OpenMixer(int frames) {
  if (awake_) return true;
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, frames) != 0) {
    qCWarning(lcSound) << "no audio device:" << Mix_GetError();
    return false;
  }
  Mix_AllocateChannels(1);
  awake_ = true;
  frames_ = frames;
  startedSinceCheck_ = false;
  silenceCheck_.start();
  return true;
}

void SdlSound::CloseMixer() {
  if (!awake_) return;
  silenceCheck_.stop();
  Mix_CloseAudio();
  awake_ = false;
}

void SdlSound::SleepIfSilent() {
  if (!awake_) return;
  if (startedSinceCheck_ || Mix_Playing(kChannel) != 0) {
    startedSinceCheck_ = false;
    return;
  }
  // The buffer goes with the device: the channel loads one before every sound it plays.
  Release();
  CloseMixer();
}

bool SdlSound::LoadBuffer(const QString& wavPath) {
  Release();
  // A sleeping device wakes with an effect's buffers; an open one keeps its own.
  if (!open_ || !OpenMixer(kEffectFrames)) return false;
  const std::optional<QByteArray> bytes = ReadWaveFile(wavPath);
  if (!bytes || !CheckWave(*bytes)) {
    qCInfo(lcSound) << "refused:" << wavPath;
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->constData(), static_cast<int>(bytes->size()));
  chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk_) qCInfo(lcSound) << "not decoded:" << wavPath << Mix_GetError();
  loadedPath_ = chunk_ ? wavPath : QString();
  return chunk_ != nullptr;
}

void SdlSound::Release() {
  if (!chunk_) return;
  if (awake_) Mix_HaltChannel(kChannel);
  Mix_FreeChunk(chunk_);
  chunk_ = nullptr;
  loadedPath_.clear();
}

bool SdlSound::Play(bool looped) {
  if (!awake_ || !chunk_) return false;
  if (const int frames = looped ? kLoopFrames : kEffectFrames; frames != frames_) {
    // The buffer is loaded again for the reopened device, in whatever format it now has.
    const QString path = loadedPath_;
    Release();
    CloseMixer();
    if (!OpenMixer(frames) || !LoadBuffer(path)) return false;
  }
  Mix_Volume(kChannel, volume_);
  startedSinceCheck_ = true;
  return Mix_PlayChannel(kChannel, chunk_, looped ? -1 : 0) == kChannel;
}

bool SdlSound::Stop() {
  if (awake_) Mix_HaltChannel(kChannel);
  return true;
}

bool SdlSound::SetAttenuation(int hundredthsOfDb) {
  const int level = std::clamp(hundredthsOfDb, kSilence, 0);
  const double gain = std::pow(10.0, level / kHundredthsPerTwentyDb);
  volume_ = static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
  if (awake_) Mix_Volume(kChannel, volume_);
  return true;
}

}  // namespace tarvel
