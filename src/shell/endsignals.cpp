/*
 * Turns SIGTERM and SIGINT into a callback on the GUI thread. The handler writes one byte to a
 * non-blocking pipe, a QSocketNotifier on the read end calls Drain, and Drain calls onSignal. On
 * the first signal the handler also sets an alarm that bounds how long the close path may take.
 * The globals the handler reads are set before sigaction installs it.
 */
#include "shell/endsignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QLoggingCategory>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace tarvel {

Q_LOGGING_CATEGORY(lcSignals, "tarvel.shell", QtWarningMsg)

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT};

// What the handler may touch: plain values set before it is installed.
int signalPipe[2] = {-1, -1};
unsigned endBoundSeconds = 0;
volatile std::sig_atomic_t boundArmed = 0;

extern "C" void OnEndSignal(int) {
  const int saved = errno;
  // Only the first signal sets the alarm, so later signals never push the bound further out.
  if (!boundArmed) {
    boundArmed = 1;
    // SIGALRM's default action ends the process, whatever the GUI thread is doing.
    if (endBoundSeconds > 0) ::alarm(endBoundSeconds);
  }
  const char byte = 1;
  // On a full pipe the write fails without blocking, and a byte that is already queued still
  // brings a Drain.
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

EndSignals::EndSignals(std::function<void()> onSignal, unsigned boundSeconds)
    : onSignal_(std::move(onSignal)) {
  // Without the pipe no handler is installed, notifier_ stays null and Installed() reports false.
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    qCWarning(lcSignals) << "no pipe for the end signals:" << strerror(errno);
    signalPipe[0] = signalPipe[1] = -1;
    return;
  }
  endBoundSeconds = boundSeconds;
  boundArmed = 0;
  notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { Drain(); });
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  // With SA_RESTART, system calls interrupted by the handler resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (int sig : kEndSignals) ::sigaction(sig, &action, nullptr);
}

EndSignals::~EndSignals() {
  if (!notifier_) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int sig : kEndSignals) ::sigaction(sig, &action, nullptr);
  delete notifier_;
  ::close(signalPipe[0]);
  ::close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

void EndSignals::Drain() {
  char bytes[16];
  bool any = false;
  while (::read(signalPipe[0], bytes, sizeof bytes) > 0) any = true;
  if (any && onSignal_) onSignal_();
}

}  // namespace tarvel
