#pragma once
// The client's sound device, with the sound stack (SDL2_mixer and the libraries under it) loaded
// only when it is first needed: not before the table is on screen. Until then the device keeps
// what it was asked (a buffer, a loop, a volume) and answers as a working device would; once
// opened it loads the stack as a plugin, carries the loop on, and passes everything through.
// Without the plugin or an audio device it stays silent, as a table without sound is, and fails
// the client's next call, so that the client turns its function sounds off.

#include <QLibrary>
#include <QString>
#include <memory>

#include "client/ports.h"

namespace tarvel {

// The plugin's one entry point: a new device over SDL2_mixer, owned by the caller.
using CreateSoundDeviceFunction = SoundDevice* (*)();
inline constexpr char kCreateSoundDeviceSymbol[] = "TarvelCreateSoundDevice";
// The plugin's file name, beside the program.
inline constexpr char kSoundPluginName[] = "tarvel-sdlsound";

class LazySound : public SoundDevice {
 public:
  explicit LazySound(QString pluginPath);
  ~LazySound() override;
  LazySound(const LazySound&) = delete;
  LazySound& operator=(const LazySound&) = delete;

  // From now on sound is heard: the stack is loaded if the client has asked for the device, and
  // the loop it started meanwhile starts playing. A one-shot sound asked for before is not
  // played late. Later calls do nothing.
  void Open();
  bool Opened() const { return opened_; }
  // Whether the sound stack is in the process.
  bool Loaded() const { return device_ != nullptr; }

  bool Create() override;
  bool LoadBuffer(const QString& wavPath) override;
  void Release() override;
  bool Play(bool looped) override;
  bool Stop() override;
  bool Rewind() override;
  bool SetAttenuation(int hundredthsOfDb) override;

 private:
  void Load();

  QString pluginPath_;
  QLibrary plugin_;
  std::unique_ptr<SoundDevice> device_;
  bool opened_ = false;
  // What was asked before the device opened.
  bool created_ = false;
  QString buffer_;
  bool looping_ = false;
  int attenuation_ = 0;
};

}  // namespace tarvel
