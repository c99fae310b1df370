#include "shell/lazysound.h"

#include <QLoggingCategory>

#include "shell/wavefile.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcSoundPlugin, "tarvel.sound", QtWarningMsg)

LazySound::LazySound(QString pluginPath) : pluginPath_(std::move(pluginPath)) {}

// The device goes before the library; the library stays mapped (a sound thread may end late).
LazySound::~LazySound() { device_.reset(); }

void LazySound::Open() {
  if (opened_) return;
  opened_ = true;
  if (created_) Load();
}

void LazySound::Load() {
  plugin_.setFileName(pluginPath_);
  auto create = reinterpret_cast<CreateSoundDeviceFunction>(
      plugin_.load() ? plugin_.resolve(kCreateSoundDeviceSymbol) : nullptr);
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
  if (looping_ && device_->LoadBuffer(buffer_)) device_->Play(true);
}

bool LazySound::Create() {
  if (opened_) {
    if (!created_) {
      created_ = true;
      Load();
    }
    return device_ != nullptr;
  }
  // Whether there is a device is known once it opens; until then it takes what it is asked.
  created_ = true;
  return true;
}

bool LazySound::LoadBuffer(const QString& wavPath) {
  if (opened_) return device_ && device_->LoadBuffer(wavPath);
  Release();
  // Refused now as the device would refuse it.
  const std::optional<QByteArray> bytes = ReadWaveFile(wavPath);
  if (!created_ || !bytes || !CheckWave(*bytes)) return false;
  buffer_ = wavPath;
  return true;
}

void LazySound::Release() {
  if (opened_) {
    if (device_) device_->Release();
    return;
  }
  buffer_.clear();
  looping_ = false;
}

bool LazySound::Play(bool looped) {
  if (opened_) return device_ && device_->Play(looped);
  if (buffer_.isEmpty()) return false;
  looping_ = looped;
  return true;
}

// Once open without a device, it fails as a lost device does: the client then turns the
// function sounds off, as it does when there is no device at start.
bool LazySound::Stop() {
  if (opened_) return device_ && device_->Stop();
  looping_ = false;
  return true;
}

bool LazySound::Rewind() {
  if (opened_) return device_ && device_->Rewind();
  return true;
}

bool LazySound::SetAttenuation(int hundredthsOfDb) {
  if (opened_) return device_ && device_->SetAttenuation(hundredthsOfDb);
  attenuation_ = hundredthsOfDb;
  return true;
}

}  // namespace tarvel
