#pragma once
// SIGTERM and SIGINT (a desktop logout, the lobby ending the client, Ctrl+C) end the program
// through its own close path on the GUI thread: the handler only writes a byte to a pipe, whose
// notifier then calls back. Should that path stall, the process ends after a bound all the same.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace tarvel {

class EndSignals : public QObject {
 public:
  // Installs the handlers. onSignal runs on the GUI thread for each signal; boundSeconds after
  // the first one the process ends regardless (0: no bound).
  EndSignals(std::function<void()> onSignal, unsigned boundSeconds);
  // The default handlers come back.
  ~EndSignals() override;
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

  bool Installed() const { return notifier_ != nullptr; }

 private:
  void Drain();
  std::function<void()> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace tarvel
