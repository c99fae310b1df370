// The table client as a person meets it, against a bare Qt Widgets window built from the same
// tree (bare_window), both measured in the same run:
//   - start-up: from starting the program to its first painted frame (Qt's own painting log,
//     "Flushing", of the table window or the bare window), median of the runs, alternating;
//   - peak memory (VmHWM) at that first frame, and of the client once seated and idle;
//   - idle CPU: the client logged in and seated alone at a table of an in-process server,
//     waiting, against the bare window running a 50 ms timer, side by side over the same time,
//     and each one's threads by name;
// Ratios are taken run by run (each client run against the bare window run next to it; for idle
// CPU, each slice of the idle time) and printed as min / median / max. Both run headless
// (offscreen, no audio device), or with --display on the X server of $DISPLAY (an Xvfb, say), as
// a person's screen would be.
//
//   build-bench/bin/bench_client [--display] [runs] [idle seconds]

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "lobby/lobbyendpoint.h"
#include "server/credential.h"
#include "server/gameserver.h"
#include "wire/launchsettings.h"

namespace {

using namespace tarvel;
using Clock = std::chrono::steady_clock;

constexpr int kTableTimerMs = 50;
constexpr int kFrameWaitMs = 30000;
constexpr int kSeatWaitMs = 30000;
constexpr int kSettleMs = 2000;
constexpr int kCheckMs = 20;  // how often a wait looks at its condition
const QString kRoom = QStringLiteral("bench");

// Runs the event loop until done() holds or timeoutMs pass; whether it holds. It sleeps while
// nothing happens: a busy loop here would take a core from the programs it measures.
bool SpinUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  QTimer wake;
  wake.start(kCheckMs);
  while (!done()) {
    if (Clock::now() >= end) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// "min / median / max" of the run-by-run ratios a[i] / b[i].
QByteArray Ratios(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> r;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (b[i] > 0) r.push_back(a[i] / b[i]);
  }
  if (r.empty()) return "-";
  const auto [lo, hi] = std::minmax_element(r.begin(), r.end());
  return QByteArray::number(*lo, 'f', 2) + " / " + QByteArray::number(Median(r), 'f', 2) + " / " +
         QByteArray::number(*hi, 'f', 2);
}

// CPU time so far of a process's threads that are running now, in seconds, to the nanosecond
// (the scheduler's figures of each thread: /proc/PID/schedstat alone is the main thread's).
double ThreadsCpuSeconds(qint64 pid) {
  double ns = 0;
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile sched(tasks.filePath(task + QStringLiteral("/schedstat")));
    if (sched.open(QIODevice::ReadOnly)) ns += sched.readAll().split(' ').value(0).toDouble();
  }
  return ns / 1e9;
}

// CPU time so far of each thread of a process, by thread id, with the thread's name.
struct ThreadCpu {
  QByteArray name;
  double seconds = 0;
};
std::map<QString, ThreadCpu> CpuByThread(qint64 pid) {
  std::map<QString, ThreadCpu> out;
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile sched(tasks.filePath(task + QStringLiteral("/schedstat")));
    QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
    if (!sched.open(QIODevice::ReadOnly) || !comm.open(QIODevice::ReadOnly)) continue;
    out[task] = {comm.readAll().trimmed(), sched.readAll().split(' ').value(0).toDouble() / 1e9};
  }
  return out;
}

// "name ms/s, ..." of the threads' CPU between two readings over seconds, busiest first.
QByteArray ThreadShares(const std::map<QString, ThreadCpu>& before,
                        const std::map<QString, ThreadCpu>& after, double seconds) {
  std::vector<std::pair<double, QByteArray>> rows;
  for (const auto& [tid, now] : after) {
    const auto then = before.find(tid);
    const double used = now.seconds - (then == before.end() ? 0 : then->second.seconds);
    rows.push_back({used * 1000 / seconds, now.name});
  }
  std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  QByteArray out;
  for (const auto& [msPerSecond, name] : rows) {
    if (!out.isEmpty()) out += ", ";
    out += name + " " + QByteArray::number(msPerSecond, 'f', 2);
  }
  return out;
}

// Peak resident memory of a process so far, in MB.
double PeakMemoryMb(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  }
  return 0;
}

// A program started headless, its painting log read as it comes.
class Child {
 public:
  Child(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
        const QString& windowClass)
      : windowClass_(windowClass.toUtf8()) {
    process_.setProcessEnvironment(env);
    process_.setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(&process_, &QProcess::readyReadStandardError, &process_, [this] { Read(); });
    started_ = Clock::now();
    process_.start(program, arguments);
  }
  ~Child() {
    process_.kill();
    process_.waitForFinished(5000);
  }
  qint64 Pid() const { return process_.processId(); }
  bool Running() const { return process_.state() != QProcess::NotRunning; }
  // Milliseconds from the start to the first frame flushed to the window, once there is one.
  std::optional<double> FirstFrameMs() const { return firstFrameMs_; }
  double PeakAtFirstFrameMb() const { return peakMb_; }
  QByteArray Status() const {
    return process_.state() == QProcess::Running
               ? QByteArray("still running")
               : "ended with " + QByteArray::number(process_.exitCode()) + ", " +
                     process_.errorString().toUtf8();
  }
  // What it wrote to stderr apart from the painting log.
  const QByteArray& Log() {
    Read();
    return log_;
  }

 private:
  void Read() {
    errors_ += process_.readAllStandardError();
    qsizetype end = 0;
    while ((end = errors_.indexOf('\n')) >= 0) {
      const QByteArray line = errors_.left(end);
      errors_.remove(0, end + 1);
      if (!line.startsWith("qt.widgets.painting")) log_ += line + '\n';
      if (!firstFrameMs_ && line.contains("Flushing QRegion") && line.contains(windowClass_)) {
        firstFrameMs_ = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
        peakMb_ = PeakMemoryMb(Pid());
      }
    }
  }
  QProcess process_;
  QByteArray windowClass_;
  QByteArray errors_;
  QByteArray log_;
  Clock::time_point started_;
  std::optional<double> firstFrameMs_;
  double peakMb_ = 0;
};

struct Figures {
  std::vector<double> startMs;
  std::vector<double> peakMb;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  const bool onDisplay = args.removeAll(QStringLiteral("--display")) > 0;
  const int runs = args.size() > 0 ? std::max(1, args[0].toInt()) : 10;
  const int idleSeconds = args.size() > 1 ? std::max(1, args[1].toInt()) : 30;
  const QString bin = QCoreApplication::applicationDirPath();
  const QString tarvel = bin + QStringLiteral("/tarvel");
  const QString bare = bin + QStringLiteral("/bare_window");

  // The client needs its lobby window: a stand-in of our own, in a runtime folder of our own so
  // that no lobby of someone else on this machine answers these clients.
  QTemporaryDir runtime;
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  lobby::LobbyEndpoint lobbyWindow;
  if (!lobbyWindow.Open(kDefaultLobbyTitle)) {
    std::fprintf(stderr, "bench_client: no lobby endpoint\n");
    return 1;
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (onDisplay && !qEnvironmentVariableIsEmpty("DISPLAY")) {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  } else {
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  }
  env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
  env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));

  server::ServerConfig config;
  config.table.room = kRoom;
  config.secret = server::NewSecret();
  config.seed = 1;
  server::SystemClock serverClock;
  server::GameServer gameServer(config, serverClock);
  if (!gameServer.Listen()) {
    std::fprintf(stderr, "bench_client: cannot listen\n");
    return 1;
  }
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &gameServer, &server::GameServer::Poll);
  poll.start(100);

  int logins = 0;
  auto launchLine = [&](QString* name) {
    *name = QStringLiteral("bench%1").arg(++logins);
    LaunchSettings s;
    s.LoginName = *name;
    s.SeatCredential = server::IssueCredential(config.secret, *name, kRoom,
                                               QDateTime::currentSecsSinceEpoch() + 3600);
    s.ServerHost = QStringLiteral("127.0.0.1");
    s.ServerPort = gameServer.Port();
    s.RoomName = kRoom;
    return FormatLaunchLine(s).value_or(QString());
  };
  auto seated = [&](const QString& name) {
    for (int id = 1; id <= logins + 1; ++id) {
      const server::Table* t = gameServer.TableAt(id);
      if (t && t->SeatOf(name) >= 0) return true;
    }
    return false;
  };

  // Idle first, while the client is the only player on the server: the idle time is cut into
  // as many slices as there are start-up runs, each slice giving one ratio.
  std::vector<double> clientIdle;
  std::vector<double> bareIdle;
  double seatedPeakMb = 0;
  double bareIdlePeakMb = 0;
  QByteArray clientThreads;
  QByteArray bareThreads;
  const double sliceSeconds = static_cast<double>(idleSeconds) / runs;
  {
    QString name;
    Child client(tarvel, {launchLine(&name)}, env, "TableWindow");
    Child window(bare, {QStringLiteral("--timer"), QString::number(kTableTimerMs)}, env, "QWidget");
    if (SpinUntil([&] { return seated(name); }, kSeatWaitMs)) {
      SpinUntil([] { return false; }, kSettleMs);
      // Every thread counts: the client's sound thread as much as its main thread.
      double c0 = ThreadsCpuSeconds(client.Pid());
      double b0 = ThreadsCpuSeconds(window.Pid());
      const auto clientBefore = CpuByThread(client.Pid());
      const auto bareBefore = CpuByThread(window.Pid());
      for (int slice = 0; slice < runs; ++slice) {
        SpinUntil([] { return false; }, static_cast<int>(sliceSeconds * 1000));
        if (!client.Running() || !window.Running()) break;
        const double c1 = ThreadsCpuSeconds(client.Pid());
        const double b1 = ThreadsCpuSeconds(window.Pid());
        clientIdle.push_back(c1 - c0);
        bareIdle.push_back(b1 - b0);
        c0 = c1;
        b0 = b1;
      }
      const double idle = sliceSeconds * static_cast<double>(clientIdle.size());
      if (idle > 0) {
        clientThreads = ThreadShares(clientBefore, CpuByThread(client.Pid()), idle);
        bareThreads = ThreadShares(bareBefore, CpuByThread(window.Pid()), idle);
      }
      seatedPeakMb = PeakMemoryMb(client.Pid());
      bareIdlePeakMb = PeakMemoryMb(window.Pid());
    }
  }

  Figures client;
  Figures window;
  for (int r = 0; r < runs; ++r) {
    for (bool isClient : {true, false}) {
      QString name;
      Child child(isClient ? tarvel : bare,
                  isClient ? QStringList{launchLine(&name)} : QStringList{}, env,
                  isClient ? "TableWindow" : "QWidget");
      if (!SpinUntil([&] { return child.FirstFrameMs().has_value() || !child.Running(); },
                     kFrameWaitMs) ||
          !child.FirstFrameMs()) {
        std::fprintf(stderr, "bench_client: no first frame from %s (%s)\n%s",
                     isClient ? "tarvel" : "bare_window", child.Status().constData(),
                     child.Log().constData());
        return 1;
      }
      Figures& f = isClient ? client : window;
      f.startMs.push_back(*child.FirstFrameMs());
      f.peakMb.push_back(child.PeakAtFirstFrameMb());
    }
  }

  const double startClient = Median(client.startMs);
  const double startBare = Median(window.startMs);
  const double peakClient = Median(client.peakMb);
  const double peakBare = Median(window.peakMb);
  std::printf("on %s; ratios of tarvel to the bare window as min / median / max\n",
              onDisplay ? "the X display" : "the offscreen platform");
  std::printf(
      "start-up to the first painted frame, median of %d: tarvel %.0f ms, bare window %.0f ms: "
      "ratio %s (goal 1.5 or less)\n",
      runs, startClient, startBare, Ratios(client.startMs, window.startMs).constData());
  std::printf(
      "peak memory at the first frame: tarvel %.1f MB, bare window %.1f MB: ratio %s (goal 2 or "
      "less)\n",
      peakClient, peakBare, Ratios(client.peakMb, window.peakMb).constData());
  std::printf(
      "peak memory seated, after the idle time: tarvel %.1f MB, bare window %.1f MB: ratio %.2f\n",
      seatedPeakMb, bareIdlePeakMb, bareIdlePeakMb > 0 ? seatedPeakMb / bareIdlePeakMb : 0.0);
  if (static_cast<int>(clientIdle.size()) < runs) {
    std::fprintf(stderr, "bench_client: the idle client was not seated or did not stay up\n");
    return 1;
  }
  // Per cent of a core, from CPU seconds in a slice.
  const double share = 100.0 / sliceSeconds;
  std::printf(
      "idle CPU seated alone, median of %d slices of %.1f s: tarvel %.3f %% of a core (%.2f s a "
      "minute), bare window with a %d ms timer %.3f %%: ratio %s (goal 1.5 or less, and 0.5 %% "
      "of a core or less)\n",
      runs, sliceSeconds, Median(clientIdle) * share, Median(clientIdle) * 60 / sliceSeconds,
      kTableTimerMs, Median(bareIdle) * share, Ratios(clientIdle, bareIdle).constData());
  std::printf("idle CPU by thread, ms a second: tarvel: %s; bare window: %s\n",
              clientThreads.constData(), bareThreads.constData());
  return 0;
}
