#include "shell/sdlsound.h"

#include <SDL2/SDL.h>

#include <QLoggingCategory>

#include "shell/wavefile.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcSound, "tarvel.sound", QtWarningMsg)

namespace {
constexpr int kChannel = 0;
constexpr int kChannels = 1;  // the port's one buffer
// One buffer size for the loop and the effects: an effect is heard within some 46 ms, and the
// audio thread wakes about twenty times a second while anything plays (it costs some
// microseconds of mixing each time).
constexpr int kFrames = 1024;
constexpr int kBytesPerSample = 2;
// How often a silent device is looked at: it sleeps after one to two of these without sound.
constexpr int kSilenceCheckMs = 5000;
}  // namespace

SdlSound::SdlSound() : mixer_(kChannels) {
  silenceCheck_.setInterval(kSilenceCheckMs);
  QObject::connect(&silenceCheck_, &QTimer::timeout, [this] { SleepIfSilent(); });
}

SdlSound::~SdlSound() {
  {
    const std::lock_guard lock(wantLock_);
    quit_ = true;
  }
  wantChanged_.notify_all();
  if (deviceThread_.joinable()) deviceThread_.join();
}

bool SdlSound::Create() {
  if (created_) return !failed_;
  created_ = true;
  Want(true);
  deviceThread_ = std::thread(&SdlSound::RunDevice, this);
  return true;
}

void SdlSound::Fill(void* self, unsigned char* stream, int length) {
  auto* sound = static_cast<SdlSound*>(self);
  const std::lock_guard lock(sound->mixLock_);
  sound->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream), length / kBytesPerSample);
}

// The device's thread: SDL's audio set-up, then the device opened and closed as asked.
void SdlSound::RunDevice() {
  // SDL would otherwise take SIGINT and SIGTERM for an event queue nobody reads, and the program
  // would no longer end on them; the program handles them itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!initialised) qCWarning(lcSound) << "no audio:" << SDL_GetError();
  SDL_AudioDeviceID device = 0;
  std::unique_lock lock(wantLock_);
  failed_ = !initialised;
  settled_.notify_all();
  while (!failed_) {
    wantChanged_.wait(lock, [&] { return quit_ || wantAwake_ != (device != 0); });
    if (quit_) break;
    const bool open = wantAwake_;
    lock.unlock();
    if (open) {
      // SDL converts our format to whatever the hardware takes, on its own thread.
      SDL_AudioSpec want{};
      want.freq = kDeviceRate;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = kFrames;
      want.callback = Fill;
      want.userdata = this;
      device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
      if (device != 0) {
        SDL_PauseAudioDevice(device, 0);
      } else {
        qCWarning(lcSound) << "no audio device:" << SDL_GetError();
      }
    } else {
      SDL_CloseAudioDevice(device);
      device = 0;
    }
    lock.lock();
    failed_ = open && device == 0;
    deviceOpen_ = device != 0;
    settled_.notify_all();
  }
  lock.unlock();
  if (device != 0) SDL_CloseAudioDevice(device);
  if (initialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::Want(bool awake) {
  {
    const std::lock_guard lock(wantLock_);
    if (wantAwake_ == awake) return;
    wantAwake_ = awake;
  }
  wantChanged_.notify_all();
  if (!awake) {
    silenceCheck_.stop();
  } else if (!silenceCheck_.isActive()) {
    silenceCheck_.start();
  }
}

void SdlSound::WaitForDevice() const {
  std::unique_lock lock(wantLock_);
  settled_.wait(lock, [this] { return failed_ || quit_ || deviceOpen_ == wantAwake_; });
}

bool SdlSound::Awake() const {
  const std::lock_guard lock(wantLock_);
  return wantAwake_;
}

int SdlSound::BufferFrames() const { return Awake() ? kFrames : 0; }

void SdlSound::SleepIfSilent() {
  {
    const std::lock_guard lock(mixLock_);
    if (startedSinceCheck_ || !mixer_.Silent()) {
      startedSinceCheck_ = false;
      return;
    }
  }
  Want(false);
}

bool SdlSound::LoadBuffer(const QString& wavPath) {
  Release();
  if (!created_) return false;
  const std::optional<QByteArray> bytes = ReadWaveFile(wavPath);
  std::optional<DeviceSamples> samples =
      bytes ? ToDeviceSamples(*bytes, kDeviceRate) : std::nullopt;
  if (!samples) {
    qCInfo(lcSound) << "refused:" << wavPath;
    return false;
  }
  buffer_ = std::make_shared<const DeviceSamples>(std::move(*samples));
  {
    const std::lock_guard lock(mixLock_);
    mixer_.Load(kChannel, buffer_);
  }
  // The device opens while the caller gets to its play.
  Want(true);
  return true;
}

void SdlSound::Release() {
  {
    const std::lock_guard lock(mixLock_);
    mixer_.Load(kChannel, nullptr);
  }
  buffer_.reset();  // freed here, not under the audio thread's lock
}

bool SdlSound::Play(bool looped) {
  if (failed_) return false;
  {
    const std::lock_guard lock(mixLock_);
    if (!mixer_.Play(kChannel, looped)) return false;
    startedSinceCheck_ = true;
  }
  Want(true);
  return true;
}

bool SdlSound::Stop() {
  if (failed_) return false;
  const std::lock_guard lock(mixLock_);
  mixer_.Stop(kChannel);
  return true;
}

bool SdlSound::Rewind() {
  if (failed_) return false;
  const std::lock_guard lock(mixLock_);
  mixer_.Rewind(kChannel);
  return true;
}

bool SdlSound::SetAttenuation(int hundredthsOfDb) {
  if (failed_) return false;
  const std::lock_guard lock(mixLock_);
  mixer_.SetGain(kChannel, GainOf(hundredthsOfDb));
  return true;
}

}  // namespace tarvel
