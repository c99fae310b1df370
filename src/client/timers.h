#pragma once
// Model timers: a name, an interval and an enabled flag owned by the client. The host runs the
// real timer while one is enabled and reports each tick back by name.

#include <QString>
#include <functional>
#include <map>

namespace tarvel {

class Host;

class ModelTimer {
 public:
  ModelTimer(Host& host, QString name, int intervalMs, std::function<void()> onTick);
  const QString& Name() const { return name_; }
  int Interval() const { return intervalMs_; }
  bool Enabled() const { return enabled_; }
  // Enabling (again) restarts the interval, as a window timer does.
  void SetEnabled(bool on);
  void SetInterval(int intervalMs);
  void Fire() const;

 private:
  Host& host_;
  QString name_;
  int intervalMs_;
  bool enabled_ = false;
  std::function<void()> onTick_;
};

class Timers {
 public:
  explicit Timers(Host& host) : host_(host) {}
  ModelTimer& Add(const QString& name, int intervalMs, std::function<void()> onTick);
  ModelTimer& operator[](const QString& name);
  bool Has(const QString& name) const { return timers_.count(name) != 0; }
  // A tick from the host; ignored for an unknown or disabled timer.
  void Fire(const QString& name);
  void StopAll();

 private:
  Host& host_;
  std::map<QString, ModelTimer> timers_;
};

}  // namespace tarvel
