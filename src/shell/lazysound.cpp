#include "shell/lazysound.h"

#include <QLoggingCategory>

#include "shell/wavefile.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcSoundPlugin, "tarvel.sound", QtWarningMsg)

LazySound::LazySound(QString pluginPath) : pluginPath_(std::move(pluginPath)) {}

// The device goes before the library; the library stays mapped (a sound thread may end late).
LazySound::~LazySound() {
  if (loader_.joinable()) loader_.join();
  device_.reset();
}

void LazySound::Open() {
  if (stage_ != Stage::Closed) return;
  if (!looped_) playing_ = false;
  if (created_) {
    StartLoading();
  } else {
    stage_ = Stage::Ready;
  }
}

// Mapping SDL and the libraries under it takes from a few to some tens of milliseconds.
void LazySound::StartLoading() {
  stage_ = Stage::Loading;
  plugin_.setFileName(pluginPath_);
  loader_ = std::thread([this] {
    const bool loaded = plugin_.load();
    QMetaObject::invokeMethod(
        &arrivals_, [this, loaded] { Arrived(loaded); }, Qt::QueuedConnection);
  });
}

void LazySound::Arrived(bool loaded) {
  loader_.join();
  stage_ = Stage::Ready;
  auto create = reinterpret_cast<CreateSoundDeviceFunction>(
      loaded ? plugin_.resolve(kCreateSoundDeviceSymbol) : nullptr);
  if (!create) {
    qCWarning(lcSoundPlugin) << "no sound:" << plugin_.errorString();
    return;
  }
  device_.reset(create());
  if (!device_ || !device_->Create()) {
    device_.reset();
    return;
  }
  device_->SetAttenuation(attenuation_);
  if (!buffer_.isEmpty() && device_->LoadBuffer(buffer_) && playing_) device_->Play(looped_);
}

bool LazySound::Create() {
  if (!created_) {
    created_ = true;
    if (stage_ == Stage::Ready) StartLoading();
  }
  // Whether there is a device is known once it is there; until then it takes what it is asked.
  return Keeping() || device_ != nullptr;
}

bool LazySound::LoadBuffer(const QString& wavPath) {
  if (!Keeping()) return device_ && device_->LoadBuffer(wavPath);
  Release();
  // Refused now as the device would refuse it.
  const std::optional<QByteArray> bytes = ReadWaveFile(wavPath);
  if (!created_ || !bytes || !CheckWave(*bytes)) return false;
  buffer_ = wavPath;
  return true;
}

void LazySound::Release() {
  if (!Keeping()) {
    if (device_) device_->Release();
    return;
  }
  buffer_.clear();
  playing_ = false;
}

bool LazySound::Play(bool looped) {
  if (!Keeping()) return device_ && device_->Play(looped);
  if (buffer_.isEmpty()) return false;
  playing_ = true;
  looped_ = looped;
  return true;
}

// Once there without a device, it fails as a lost device does: the client then turns the
// function sounds off, as it does when there is no device at start.
bool LazySound::Stop() {
  if (!Keeping()) return device_ && device_->Stop();
  playing_ = false;
  return true;
}

bool LazySound::Rewind() {
  if (!Keeping()) return device_ && device_->Rewind();
  return true;
}

bool LazySound::SetAttenuation(int hundredthsOfDb) {
  if (!Keeping()) return device_ && device_->SetAttenuation(hundredthsOfDb);
  attenuation_ = hundredthsOfDb;
  return true;
}

}  // namespace tarvel
