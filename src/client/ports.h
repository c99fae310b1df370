#pragma once
// The only ways out of the client core. The shell implements them over Qt and SDL; the tests
// implement them with recording fakes. Everything the world does to the client arrives as a
// method call on Client.

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTime>
#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace tarvel {

// Socket states as the table code knows them.
namespace socketstate {
constexpr int kClosed = 0;
constexpr int kResolving = 4;
constexpr int kConnecting = 6;
constexpr int kConnected = 7;
constexpr int kClosing = 8;
constexpr int kError = 9;
}  // namespace socketstate

// One TCP connection. Arriving bytes reach Client::OnDataArrival, a close by the peer
// Client::OnSocketClose.
class Socket {
 public:
  virtual ~Socket() = default;
  virtual void Connect(const QString& host, std::uint16_t port) = 0;
  virtual void Close() = 0;
  virtual int State() const = 0;
  // Hands bytes to the connection; false when it is not connected.
  virtual bool Send(const QByteArray& bytes) = 0;
  // Bounds what reaches Client::OnDataArrival from now on to maxBytes in all, until the next
  // call; without a call there is no bound. Bytes beyond it wait in the connection, in order
  // (once they fill it, TCP holds the peer back), and are handed over after a later call has
  // made room: soon after that call, never from inside it.
  virtual void SetReadRoom(std::size_t maxBytes) = 0;
};

// The lobby's main window, found by its title. Messages from the lobby reach
// Client::OnWindowMessage.
class LobbyLink {
 public:
  virtual ~LobbyLink() = default;
  virtual bool Find(const QString& title) = 0;
  virtual bool Post(const QString& title, std::uint32_t message) = 0;
  virtual bool SysCommand(const QString& title, std::uint32_t command) = 0;
};

// One playback device with at most one buffer, as the sound channel needs. Every call returns
// at once: playback runs in the device. A false return is a device error.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Opens the default output device; false when there is none.
  virtual bool Create() = 0;
  // Reads the whole WAV file into a new buffer; false (and no buffer) for no device, a missing
  // or unreadable file, or a format the device refuses (anything but one-channel PCM).
  virtual bool LoadBuffer(const QString& wavPath) = 0;
  // Drops the buffer, stopping it first.
  virtual void Release() = 0;
  virtual bool Play(bool looped) = 0;
  virtual bool Stop() = 0;
  // Sets the buffer's play position back to the start.
  virtual bool Rewind() = 0;
  // Attenuation in hundredths of a decibel: 0 is full volume, -10000 silence.
  virtual bool SetAttenuation(int hundredthsOfDb) = 0;
};

// Process facilities: files, clocks, random numbers, screen, message boxes, timers.
class Host {
 public:
  using Callback = std::function<void()>;

  virtual ~Host() = default;
  // What the client reads: the phrase file, with the shared sound folder ../common/ beside it.
  virtual QString ProgramFolder() const = 0;
  // Where the record file is kept: the program folder unless the host keeps written files apart.
  // Empty when there is no such place (the record is then not kept).
  virtual QString RecordFolder() const { return ProgramFolder(); }
  virtual QTime TimeOfDay() const = 0;
  virtual std::int64_t MonotonicMs() const = 0;
  virtual void SeedRandom(std::uint32_t seed) = 0;
  virtual double Random() = 0;  // in [0, 1)
  virtual QSize ScreenSize() const = 0;
  // The part of the screen that windows may take (panels and docks left out), in screen pixels;
  // empty when the host cannot tell.
  virtual QRect AvailableArea() const { return {}; }
  virtual bool FileExists(const QString& path) const = 0;
  virtual bool DeleteFile(const QString& path) = 0;
  // Shows a notification; onDismissed runs once the player has closed it. Never a modal loop.
  virtual void ShowMessage(const QString& text, const QString& title, Callback onDismissed) = 0;
  virtual void OpenUrl(const QUrl& url) = 0;
  // A desktop notification, where the session has a notification service; nothing otherwise.
  virtual void Notify(const QString& title, const QString& text) = 0;
  // The player's own choices that outlive a run, by key; empty for a key never set.
  virtual QString Setting(const QString& key) const = 0;
  virtual void SetSetting(const QString& key, const QString& value) = 0;
  // Takes the single-instance lock of the program folder; false when another instance holds it.
  virtual bool AcquireSingleInstance() = 0;
  virtual void EndProgram() = 0;
  // A periodic timer by name: (re)starting it restarts its interval. Ticks reach
  // Client::OnTimer(name).
  virtual void StartTimer(const QString& name, int intervalMs) = 0;
  virtual void StopTimer(const QString& name) = 0;
  // Runs callback once after delayMs; the id cancels it.
  virtual std::uint64_t RunLater(int delayMs, Callback callback) = 0;
  virtual void Cancel(std::uint64_t id) = 0;
};

}  // namespace tarvel
