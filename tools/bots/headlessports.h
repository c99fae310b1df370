#pragma once
// The ports of a client core that plays with no window and no person: the shell's own socket
// and host adapters (real TCP, Qt timers), a lobby that is only a stand-in inside this process,
// and a sound device that plays nothing. The host can run the client's clocks faster than real
// time, as tarvel-server --speed does for the tables.

#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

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

// The lobby window, always there; what the client posts to it is kept.
class StandInLobby : public LobbyLink {
 public:
  bool Find(const QString&) override { return true; }
  bool Post(const QString&, std::uint32_t message) override {
    posted.push_back(message);
    return true;
  }
  bool SysCommand(const QString&, std::uint32_t) override { return true; }

  std::vector<std::uint32_t> posted;
};

// QtHost with a program folder of its own (so that each client keeps its own files and its own
// single-instance lock), a screen of the table's size, message boxes that are kept and closed at
// once, no browser, an end of the program that ends this client only, and clocks that run speed
// times faster than real time.
class BotHost : public QtHost {
 public:
  explicit BotHost(int speed);

  QString ProgramFolder() const override;
  std::int64_t MonotonicMs() const override { return QtHost::MonotonicMs() * speed_; }
  QSize ScreenSize() const override { return {1024, 768}; }
  void ShowMessage(const QString& text, const QString& title, Callback onDismissed) override;
  void OpenUrl(const QUrl&) override {}
  void EndProgram() override { ended_ = true; }
  void StartTimer(const QString& name, int intervalMs) override;
  std::uint64_t RunLater(int delayMs, Callback callback) override;

  bool Ended() const { return ended_; }
  const QStringList& Messages() const { return messages_; }

 private:
  int Scaled(int ms) const;

  int speed_;
  QTemporaryDir folder_;
  QStringList messages_;
  bool ended_ = false;
};

}  // namespace tarvel::bots
