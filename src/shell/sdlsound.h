#pragma once
// The sound channel's device over plain SDL2: one audio device in one format with one buffer
// size, fed by our own mixer (SoundMixer) from SDL's audio thread. A play only puts decoded
// samples on the mixer's channel; every call returns at once.
//
// SDL's audio thread wakes some twenty times a second while the device is open, silence or not,
// so the device sleeps (closes) once nothing has played for a while and the next sound wakes it.
// Opening and closing a device takes from a few to hundreds of milliseconds (closing joins the
// audio thread), so SDL's audio set-up, every open and every close run on a thread of the
// device's own, never on the caller's. Whether there is a device at all is known only once that
// thread has tried: until then the device answers as a working one, and afterwards a device
// that could not be opened fails every call but loading, as a lost device does, so that the
// client turns its function sounds off. A sound started while the device wakes is heard as soon
// as it is open.

#include <QString>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "client/ports.h"
#include "shell/soundmixer.h"

namespace tarvel {

class SdlSound : public SoundDevice {
 public:
  SdlSound();
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;
  // Waits for the device's thread to close the device (some tens of milliseconds, at the end).
  ~SdlSound() override;
  bool Create() override;
  bool LoadBuffer(const QString& wavPath) override;
  void Release() override;
  bool Play(bool looped) override;
  bool Stop() override;
  bool Rewind() override;
  bool SetAttenuation(int hundredthsOfDb) override;

  // Lets the device sleep if nothing plays now and nothing was started since the last call.
  void SleepIfSilent();
  // Whether the device is wanted open now (created and not asleep; it may still be opening), and
  // its buffer's size in frames.
  bool Awake() const;
  int BufferFrames() const;
  // Whether the device's thread has the device open now.
  bool DeviceOpen() const { return deviceOpen_; }
  // Blocks until the device's thread has done what it was last asked (opened or closed the
  // device, or found there is none). For tests and benchmarks: never on the window's thread.
  void WaitForDevice() const;

 private:
  static void Fill(void* self, unsigned char* stream, int length);
  void RunDevice();
  void Want(bool awake);

  // The mixer and what the audio thread reads: taken for a few microseconds by either side.
  mutable std::mutex mixLock_;
  SoundMixer mixer_;
  bool startedSinceCheck_ = false;

  // The caller keeps its own reference, so that a buffer is never freed under mixLock_.
  std::shared_ptr<const DeviceSamples> buffer_;
  bool created_ = false;

  // What the device's thread is asked to do.
  mutable std::mutex wantLock_;
  std::condition_variable wantChanged_;
  mutable std::condition_variable settled_;
  bool wantAwake_ = false;
  bool quit_ = false;
  std::atomic<bool> failed_ = false;
  std::atomic<bool> deviceOpen_ = false;
  std::thread deviceThread_;
  QTimer silenceCheck_;
};

}  // namespace tarvel
