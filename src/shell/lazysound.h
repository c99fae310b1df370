#pragma once
// The client's sound device, with the sound stack (SDL2 and the libraries under it) loaded only
// when it is first needed: not before the table is on screen, and then on a thread of its own, so
// that the window never waits for the libraries to map. Until the device is there it keeps what
// it was asked (a buffer, a play, a volume) and answers as a working device would; once it is
// there it carries the loop on (and a sound asked for while the stack was loading), and passes
// everything through. Without the plugin or an audio device it stays silent, as a table without
// sound is, and fails the client's next call, so that the client turns its function sounds off.

#include <QLibrary>
#include <QObject>
#include <QString>
#include <memory>
#include <thread>

#include "client/ports.h"

namespace tarvel {

// The plugin's one entry point: a new device over SDL2, owned by the caller.
using CreateSoundDeviceFunction = SoundDevice* (*)();
inline constexpr char kCreateSoundDeviceSymbol[] = "TarvelCreateSoundDevice";
// The plugin's file name, beside the program.
inline constexpr char kSoundPluginName[] = "tarvel-sdlsound";

class LazySound : public SoundDevice {
 public:
  explicit LazySound(QString pluginPath);
  // Waits for a load still under way (at the end of the program).
  ~LazySound() override;
  LazySound(const LazySound&) = delete;
  LazySound& operator=(const LazySound&) = delete;

  // From now on sound is heard: the stack starts loading if the client has asked for the device,
  // and the loop it started meanwhile plays once it is there. A one-shot sound asked for before
  // is not played late. Later calls do nothing. The stack arrives through the event loop.
  void Open();
  bool Opened() const { return stage_ != Stage::Closed; }
  // Whether the stack is being loaded now, and whether it is in the process with a device.
  bool Loading() const { return stage_ == Stage::Loading; }
  bool Loaded() const { return device_ != nullptr; }

  bool Create() override;
  bool LoadBuffer(const QString& wavPath) override;
  void Release() override;
  bool Play(bool looped) override;
  bool Stop() override;
  bool Rewind() override;
  bool SetAttenuation(int hundredthsOfDb) override;

 private:
  enum class Stage {
    Closed,   // not open yet: calls are kept
    Loading,  // the stack loads on loader_: calls are kept
    Ready,    // calls go to device_, or fail when there is none
  };
  void StartLoading();
  void Arrived(bool loaded);
  bool Keeping() const { return stage_ != Stage::Ready; }

  QString pluginPath_;
  QLibrary plugin_;
  std::unique_ptr<SoundDevice> device_;
  Stage stage_ = Stage::Closed;
  std::thread loader_;
  QObject arrivals_;  // the loader's result comes back to the window's thread through it
  // What was asked while the device was not there.
  bool created_ = false;
  QString buffer_;
  bool playing_ = false;
  bool looped_ = false;
  int attenuation_ = 0;
};

}  // namespace tarvel
