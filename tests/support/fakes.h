#pragma once
// Recording fakes of the client's ports and the virtual clock that drives every test.

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "client/ports.h"

namespace tarvel::testing {

// Fires timers and one-shot callbacks in time order, but only when a test advances it.
class VirtualClock {
 public:
  using Callback = std::function<void()>;

  std::int64_t Now() const { return now_; }
  void StartTimer(const QString& name, int intervalMs);
  void StopTimer(const QString& name);
  bool TimerRunning(const QString& name) const { return timers_.count(name) != 0; }
  std::uint64_t RunLater(int delayMs, Callback callback);
  void Cancel(std::uint64_t id) { oneShots_.erase(id); }
  // Moves time forward by ms, firing everything that falls due, in order.
  void Advance(std::int64_t ms);

  std::function<void(const QString&)> onTimer;

 private:
  struct PeriodicTimer {
    int interval;
    std::int64_t due;
    std::uint64_t order;
  };
  struct OneShot {
    std::int64_t due;
    Callback callback;
  };
  std::int64_t now_ = 0;
  std::uint64_t nextId_ = 1;
  std::map<QString, PeriodicTimer> timers_;
  std::map<std::uint64_t, OneShot> oneShots_;
};

class FakeSocket : public Socket {
 public:
  void Connect(const QString& host, std::uint16_t port) override;
  void Close() override {
    ++closeCount;
    if (closeAtOnce) state = socketstate::kClosed;
  }
  int State() const override { return state; }
  bool Send(const QByteArray& bytes) override;
  void SetReadRoom(std::size_t maxBytes) override;

  // The peer's bytes reaching the connection: handed to the client at once as far as the read
  // room allows; the rest waits in unread, in order, until a SetReadRoom makes room, and then
  // goes over on the clock's next turn, as from a socket's event loop. Needs Wire first.
  void PeerSends(const QByteArray& bytes);
  void Wire(VirtualClock& clock, std::function<void(const QByteArray&)> toClient) {
    clock_ = &clock;
    toClient_ = std::move(toClient);
  }

  int state = socketstate::kClosed;
  // When false, a Connect leaves the socket connecting until the test changes the state.
  bool connectAtOnce = true;
  // When false, a Close leaves the state as it is until the test changes it.
  bool closeAtOnce = true;
  QString host;
  std::uint16_t port = 0;
  int connectCount = 0;
  int closeCount = 0;
  QByteArray sent;  // everything handed to the connection, in order
  // Read room the client gave last; no bound until it gives one.
  std::size_t readRoom = std::numeric_limits<std::size_t>::max();
  QByteArray unread;    // what the peer sent that the client has not been handed
  QByteArray received;  // everything handed to the client by PeerSends, in order

 private:
  void HandOver();
  VirtualClock* clock_ = nullptr;
  std::function<void(const QByteArray&)> toClient_;
  bool handOverDue_ = false;
};

struct LobbyEvent {
  enum Kind { Post, SysCommand } kind;
  QString title;
  std::uint32_t value;
  friend bool operator==(const LobbyEvent&, const LobbyEvent&) = default;
};

class FakeLobby : public LobbyLink {
 public:
  bool Find(const QString& title) override { return present && title == this->title; }
  bool Post(const QString& title, std::uint32_t message) override;
  bool SysCommand(const QString& title, std::uint32_t command) override;

  bool present = true;
  QString title = QStringLiteral("Brenhall山庄");
  std::vector<LobbyEvent> events;
  std::vector<std::uint32_t> Posted() const;
  std::vector<std::uint32_t> SysCommands() const;
};

// Records every call in order; a test can make the device or one file fail.
class FakeSound : public SoundDevice {
 public:
  bool Create() override;
  bool LoadBuffer(const QString& wavPath) override;
  void Release() override;
  bool Play(bool looped) override;
  bool Stop() override;
  bool Rewind() override;
  bool SetAttenuation(int hundredthsOfDb) override;

  struct Playback {
    QString file;
    bool looped;
  };
  struct Call {
    enum Kind { Create, Load, Release, Play, Stop, Rewind, Attenuation } kind;
    QString file;   // Load: the path asked for
    int value = 0;  // Play: 1 looped; Attenuation: hundredths of a dB
    friend bool operator==(const Call&, const Call&) = default;
  };
  // Failures to simulate.
  bool noDevice = false;
  bool stopFails = false;
  bool rewindFails = false;
  bool attenuationFails = false;
  std::set<QString> missing;  // files that fail to load

  bool created = false;
  QString buffer;  // the file in the buffer; empty for none
  std::vector<Playback> played;
  int stops = 0;
  int attenuation = 0;
  std::vector<Call> calls;
};

struct ShownMessage {
  QString text;
  QString title;
};

class FakeHost : public Host {
 public:
  explicit FakeHost(VirtualClock& clock) : clock_(clock) {}
  QString ProgramFolder() const override { return programFolder; }
  QString RecordFolder() const override { return recordFolder ? *recordFolder : programFolder; }
  QTime TimeOfDay() const override { return timeOfDay.addMSecs(static_cast<int>(clock_.Now())); }
  std::int64_t MonotonicMs() const override { return clock_.Now(); }
  void SeedRandom(std::uint32_t seed) override { rng_.seed(seed); }
  double Random() override;
  QSize ScreenSize() const override { return screenSize; }
  bool FileExists(const QString& path) const override;
  bool DeleteFile(const QString& path) override;
  void ShowMessage(const QString& text, const QString& title, Callback onDismissed) override;
  void OpenUrl(const QUrl& url) override { openedUrls.push_back(url); }
  void Notify(const QString& title, const QString& text) override {
    notifications.push_back({text, title});
  }
  QString Setting(const QString& key) const override {
    auto it = settings.find(key);
    return it == settings.end() ? QString() : it->second;
  }
  void SetSetting(const QString& key, const QString& value) override { settings[key] = value; }
  bool AcquireSingleInstance() override { return !otherInstance; }
  void EndProgram() override { ++endCount; }
  void StartTimer(const QString& name, int intervalMs) override {
    clock_.StartTimer(name, intervalMs);
  }
  void StopTimer(const QString& name) override { clock_.StopTimer(name); }
  std::uint64_t RunLater(int delayMs, Callback callback) override {
    return clock_.RunLater(std::max(0, delayMs - delayMs * oneShotsEarlyPercent / 100),
                           std::move(callback));
  }
  void Cancel(std::uint64_t id) override { clock_.Cancel(id); }

  // Dismisses the oldest message box still open.
  void DismissMessage();

  QString programFolder = QStringLiteral("/nonexistent/tarvel");
  std::optional<QString> recordFolder;  // unset: the program folder
  QTime timeOfDay = QTime(12, 0, 0);
  QSize screenSize = QSize(1024, 768);
  bool otherInstance = false;
  bool autoDismiss = false;
  // One-shots fire this share of their delay before their time, as a coarse platform timer may
  // (by up to 5%).
  int oneShotsEarlyPercent = 0;
  std::vector<double> randomValues;  // served first, then the seeded generator
  std::vector<ShownMessage> messages;
  std::vector<QUrl> openedUrls;
  std::vector<ShownMessage> notifications;
  std::map<QString, QString> settings;  // kept between clients on this host, as between runs
  int endCount = 0;
  bool Ended() const { return endCount > 0; }

 private:
  VirtualClock& clock_;
  std::mt19937 rng_{12345};
  std::vector<Callback> openBoxes_;
};

}  // namespace tarvel::testing
