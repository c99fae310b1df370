#pragma once
// Process facilities over Qt: folders, clocks, random numbers, message boxes and timers.

#include <QElapsedTimer>
#include <QHash>
#include <QLockFile>
#include <QObject>
#include <QTimer>
#include <map>
#include <memory>
#include <random>

#include "client/ports.h"
#include "shell/folders.h"

namespace tarvel {

class Client;

class QtHost : public QObject, public Host {
  Q_OBJECT
 public:
  // The folders of this process (ProcessFolders), or the given ones.
  QtHost();
  explicit QtHost(Folders folders);
  ~QtHost() override;
  // The client told of timer ticks; nullptr detaches it.
  void Attach(Client* client) { client_ = client; }
  bool Attached() const { return client_ != nullptr; }

  QString ProgramFolder() const override;
  QString RecordFolder() const override;
  QTime TimeOfDay() const override;
  std::int64_t MonotonicMs() const override { return clock_.elapsed(); }
  void SeedRandom(std::uint32_t seed) override { rng_.seed(seed); }
  double Random() override;
  QSize ScreenSize() const override;
  QRect AvailableArea() const override;
  bool FileExists(const QString& path) const override;
  bool DeleteFile(const QString& path) override;
  void ShowMessage(const QString& text, const QString& title, Callback onDismissed) override;
  void OpenUrl(const QUrl& url) override;
  void Notify(const QString& title, const QString& text) override;
  QString Setting(const QString& key) const override;
  void SetSetting(const QString& key, const QString& value) override;
  bool AcquireSingleInstance() override;
  void EndProgram() override;
  void StartTimer(const QString& name, int intervalMs) override;
  void StopTimer(const QString& name) override;
  std::uint64_t RunLater(int delayMs, Callback callback) override;
  void Cancel(std::uint64_t id) override;

  bool EndRequested() const { return endRequested_; }

 private:
  // The settings file in the settings folder (src/shell/folders.h); empty when there is none,
  // and the settings then last for the run.
  QString SettingsPath() const;
  QHash<QString, QString> runSettings_;
  Client* client_ = nullptr;
  Folders folders_;
  QElapsedTimer clock_;
  std::mt19937 rng_;
  std::map<QString, std::unique_ptr<QTimer>> timers_;
  std::map<std::uint64_t, std::unique_ptr<QTimer>> oneShots_;
  std::uint64_t nextId_ = 1;
  std::unique_ptr<QLockFile> instanceLock_;
  bool endRequested_ = false;
};

}  // namespace tarvel
