// The table client as a person meets it, against a bare Qt Widgets window built from the same
// tree (bare_window), both measured in the same run:
//   - start-up: from starting the program to its first painted frame (Qt's own painting log,
//     "Flushing", of the table window or the bare window), median of the runs, alternating;
//   - peak memory (VmHWM) at that first frame;
//   - idle CPU: the client logged in and seated alone at a table of an in-process server,
//     waiting, against the bare window running a 50 ms timer, side by side over the same time.
// Both run headless (offscreen, no audio device).
//
//   build-bench/bin/bench_client [runs] [idle seconds]

#include <unistd.h>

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
const QString kRoom = QStringLiteral("bench");

// Runs the event loop until done() holds or timeoutMs pass; whether it holds.
bool SpinUntil(const std::function<bool()>& done, int timeoutMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (Clock::now() >= end) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// CPU time of a process so far, in seconds: the scheduler's nanoseconds where the kernel keeps
// them, else user and system ticks.
double ProcessCpuSeconds(qint64 pid) {
  QFile sched(QStringLiteral("/proc/%1/schedstat").arg(pid));
  if (sched.open(QIODevice::ReadOnly)) {
    bool ok = false;
    const double ns = sched.readAll().split(' ').value(0).toDouble(&ok);
    if (ok) return ns / 1e9;
  }
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  return (fields.value(11).toDouble() + fields.value(12).toDouble()) /
         static_cast<double>(sysconf(_SC_CLK_TCK));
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
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const int idleSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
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
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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

  // Idle first, while the client is the only player on the server.
  double clientIdle = -1;
  double bareIdle = -1;
  {
    QString name;
    Child client(tarvel, {launchLine(&name)}, env, "TableWindow");
    Child window(bare, {QStringLiteral("--timer"), QString::number(kTableTimerMs)}, env, "QWidget");
    if (SpinUntil([&] { return seated(name); }, kSeatWaitMs)) {
      SpinUntil([] { return false; }, kSettleMs);
      const double c0 = ProcessCpuSeconds(client.Pid());
      const double b0 = ProcessCpuSeconds(window.Pid());
      SpinUntil([] { return false; }, idleSeconds * 1000);
      if (client.Running()) clientIdle = ProcessCpuSeconds(client.Pid()) - c0;
      if (window.Running()) bareIdle = ProcessCpuSeconds(window.Pid()) - b0;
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
  std::printf(
      "start-up to the first painted frame, median of %d: tarvel %.0f ms, bare window %.0f ms: "
      "ratio %.2f (goal 1.5 or less)\n",
      runs, startClient, startBare, startClient / startBare);
  std::printf(
      "peak memory at the first frame: tarvel %.1f MB, bare window %.1f MB: ratio %.2f (goal 2 or "
      "less)\n",
      peakClient, peakBare, peakClient / peakBare);
  if (clientIdle < 0 || bareIdle < 0) {
    std::fprintf(stderr, "bench_client: the idle client was not seated or did not stay up\n");
    return 1;
  }
  const double share = 100.0 / idleSeconds;
  std::printf(
      "idle CPU over %d s, seated alone: tarvel %.3f %% of a core (%.2f s a minute), bare window "
      "with a %d ms timer %.3f %% (%.2f s a minute): ratio %.1f (goal 0.5 %% of a core or "
      "less)\n",
      idleSeconds, clientIdle * share, clientIdle * 60 / idleSeconds, kTableTimerMs,
      bareIdle * share, bareIdle * 60 / idleSeconds, bareIdle > 0 ? clientIdle / bareIdle : 0.0);
  return 0;
}
