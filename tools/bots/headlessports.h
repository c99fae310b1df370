#pragma once
// The ports of a client core that plays with no window and no person: the shell's own socket
// and host adapters (real TCP, Qt timers), a lobby that is only a stand-in inside this process,
// and a sound device that plays nothing. The host can run the client's clocks faster than real
// time, as tarvel-server --speed does for the tables.

#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "bots/tickclock.h"
#include "client/ports.h"
#include "shell/qthost.h"

namespace tarvel::bots {

// Takes every buffer and every command, plays nothing.
class SilentSound : public SoundDevice {
 public:
  bool Create() override { return true; }
  bool LoadBuffer(const QString&) override { return true; }
  void Release() override {}
  bool Play(bool) override { return true; }
  bool Stop() override { return true; }
  bool Rewind() override { return true; }
  bool SetAttenuation(int) override { return true; }
};

// The lobby window, always there; what the client posts and commands it is kept.
class StandInLobby : public LobbyLink {
 public:
  bool Find(const QString&) override { return true; }
  bool Post(const QString&, std::uint32_t message) override {
    posted.push_back(message);
    return true;
  }
  bool SysCommand(const QString&, std::uint32_t command) override {
    commands.push_back(command);
    return true;
  }

  std::vector<std::uint32_t> posted;
  std::vector<std::uint32_t> commands;
};

// QtHost with a program folder of its own (so that each client keeps its own files and its own
// single-instance lock), a screen of the table's size, message boxes that are kept and closed at
// once, no browser and no desktop notifications, an end of the program that ends this client
// only, and the run's game clock, which runs faster than real time.
//
// The named timers keep to the game clock as the server's tables do: a tick that comes late (a
// busy machine) is followed at once by every tick that fell due meanwhile, so the client's
// countdowns and its pace of sending and dispatching run at the speed the server assumes. They
// ring on the run's TickClock, which every client of the run shares.
class BotHost : public QtHost {
 public:
  explicit BotHost(TickClock& clock);
  ~BotHost() override;
  // The client told of the named timers' ticks; nullptr detaches it.
  void Drive(Client* client) { driven_ = client; }

  QString ProgramFolder() const override;
  // The record file, and so the single-instance lock, stay in the client's own folder.
  QString RecordFolder() const override { return ProgramFolder(); }
  std::int64_t MonotonicMs() const override { return clock_.NowMs(); }
  QSize ScreenSize() const override { return {1024, 768}; }
  void ShowMessage(const QString& text, const QString& title, Callback onDismissed) override;
  void OpenUrl(const QUrl&) override {}
  void Notify(const QString&, const QString&) override {}
  void EndProgram() override { ended_ = true; }
  void StartTimer(const QString& name, int intervalMs) override;
  void StopTimer(const QString& name) override;
  std::uint64_t RunLater(int delayMs, Callback callback) override;

  bool Ended() const { return ended_; }
  const QStringList& Messages() const { return messages_; }
  // Ticks of the named timers delivered to the client so far.
  std::uint64_t Ticks() const { return ticks_; }

 private:
  struct Ticker {
    QString name;
    TickClock::Id alarm = 0;
    bool running = false;
    int intervalMs = 0;          // game time
    std::int64_t nextDueMs = 0;  // game time of the next tick
  };
  void Fire(Ticker& t);

  TickClock& clock_;
  Client* driven_ = nullptr;
  std::map<QString, Ticker> tickers_;
  // The timer whose ticks are being delivered: restarted from its own tick, it keeps its
  // schedule instead of starting a fresh interval.
  const Ticker* firing_ = nullptr;
  QTemporaryDir folder_;
  QStringList messages_;
  std::uint64_t ticks_ = 0;
  bool ended_ = false;
};

}  // namespace tarvel::bots
