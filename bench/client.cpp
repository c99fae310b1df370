// The table client as a person meets it, against a bare Qt Widgets window built from the same
// tree (bare_window), both measured in the same run, the two started alternately in pairs:
//   - start-up: from starting the program to its window's first painted pixels on the X server,
//     read from outside as a screenshot would (rows of the root window's pixels, polled), on an
//     Xvfb of the table's size that the bench starts itself; the in-process part (Qt's painting
//     log, "Flushing", of the table window or the bare window) is printed beside it. Without
//     Xvfb (or with --offscreen) the in-process figure on the offscreen platform stands in;
//   - peak memory (VmHWM) seated: the client at a table of three computer players with its hand
//     dealt and drawn, the bare window once shown, each after the same settling time;
//   - idle CPU: the client logged in and seated alone at a table of an in-process server,
//     waiting, against the bare window running a 50 ms timer, side by side over the same time,
//     and each one's threads by name.
// Each figure is a median with its min-max; ratios are the medians' and are judged against the
// goals. --also PATH measures another build of the client in the same pairs (an earlier one,
// say), beside this one.
//
//   build-bench/bin/bench_client [--offscreen] [--xvfb :N] [--also PATH] [pairs] [idle seconds]

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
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
#include "screenpixels.h"
#include "server/credential.h"
#include "server/gameserver.h"
#include "wire/launchsettings.h"

namespace {

using namespace tarvel;
using Clock = std::chrono::steady_clock;
using bench::ScreenPixels;

constexpr int kTableTimerMs = 50;
constexpr int kFrameWaitMs = 30000;
constexpr int kSeatWaitMs = 30000;
constexpr int kSettleMs = 2000;
constexpr int kCheckMs = 20;  // how often a wait looks at its condition
// The screen's pixels are read this often while a program starts: finer would take the X
// server from the program it is drawing for.
constexpr int kPixelPollMs = 3;
constexpr int kSampleRows = 8;
// A window counts as drawn once this share of the sampled pixels shows its known look.
constexpr double kDrawnShare = 0.9;
// The Xvfb's screen: the table's design size, which the table window fills.
const QString kScreenSize = QStringLiteral("1024x768x24");
const QString kRoom = QStringLiteral("bench");

// Runs the event loop until done() holds or timeoutMs pass; whether it holds. It sleeps while
// nothing happens: a busy loop here would take a core from the programs it measures.
bool SpinUntil(const std::function<bool()>& done, int timeoutMs, int checkMs = kCheckMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  QTimer wake;
  wake.setTimerType(Qt::PreciseTimer);
  wake.start(checkMs);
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

// "median (min-max)" of figures, in the given precision.
QByteArray Summary(const std::vector<double>& v, int decimals) {
  if (v.empty()) return "-";
  const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  return QByteArray::number(Median(v), 'f', decimals) + " (" +
         QByteArray::number(*lo, 'f', decimals) + "-" + QByteArray::number(*hi, 'f', decimals) +
         ")";
}

// "ratio R: meets the goal of G or less" or "... misses ...".
QByteArray Verdict(double figure, double baseline, double goal) {
  if (baseline <= 0) return "no ratio";
  const double ratio = figure / baseline;
  return "ratio " + QByteArray::number(ratio, 'f', 2) +
         (ratio <= goal ? ": meets the goal of " : ": misses the goal of ") +
         QByteArray::number(goal, 'f', 1) + " or less";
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

// Resident memory of a process now by kind of mapping, "kind MB, ...", largest first: where a
// peak comes from.
QByteArray MemoryByKind(qint64 pid) {
  QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
  if (!smaps.open(QIODevice::ReadOnly)) return "-";
  std::map<QByteArray, double> kb;
  QByteArray kind;
  for (const QByteArray& line : smaps.readAll().split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() >= 5 && fields[0].contains('-') && !line.endsWith(':')) {
      const QByteArray path = fields.size() > 5 ? fields[5] : QByteArray();
      if (path.isEmpty() || path.startsWith('[')) {
        kind = "heap and anonymous";
      } else if (path.startsWith("/memfd:") || path.startsWith("/SYSV")) {
        kind = "images shared with the X server";
      } else if (path.startsWith("/usr/share/fonts/")) {
        kind = "font files";
      } else if (path.contains("libQt6")) {
        kind = "Qt libraries";
      } else if (path.contains(".so")) {
        kind = "other libraries";
      } else {
        kind = "the program and other files";
      }
    } else if (fields.size() >= 2 && fields[0] == "Rss:") {
      kb[kind] += fields[1].toDouble();
    }
  }
  std::vector<std::pair<double, QByteArray>> rows;
  for (const auto& [name, size] : kb) rows.push_back({size, name});
  std::sort(rows.rbegin(), rows.rend());
  QByteArray out;
  for (const auto& [size, name] : rows) {
    if (!out.isEmpty()) out += ", ";
    out += name + " " + QByteArray::number(size / 1024, 'f', 1);
  }
  return out;
}

// A program started, its painting log read as it comes.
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
  double ElapsedMs() const {
    return std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
  }
  // Milliseconds from the start to the first frame flushed to the window, once there is one.
  std::optional<double> FirstFlushMs() const { return firstFlushMs_; }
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
      if (!firstFlushMs_ && line.contains("Flushing QRegion") && line.contains(windowClass_)) {
        firstFlushMs_ = ElapsedMs();
      }
    }
  }
  QProcess process_;
  QByteArray windowClass_;
  QByteArray errors_;
  QByteArray log_;
  Clock::time_point started_;
  std::optional<double> firstFlushMs_;
};

// An Xvfb of the bench's own, on the given display or the first free one; stopped with the
// bench.
class Xvfb {
 public:
  // The display's name (":N"), or empty when no Xvfb could start (with why in *why).
  QByteArray Start(const QString& display, QByteArray* why) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) {
      *why = "Xvfb is not installed (Debian package xvfb)";
      return {};
    }
    QStringList args{QStringLiteral("-screen"), QStringLiteral("0"), kScreenSize,
                     QStringLiteral("-br"),     QStringLiteral("-nolisten"), QStringLiteral("tcp")};
    // -displayfd: it takes the first free display and writes its number on our pipe.
    args = (display.isEmpty() ? QStringList{QStringLiteral("-displayfd"), QStringLiteral("1")}
                              : QStringList{display}) +
           args;
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(program, args);
    QByteArray name = display.toUtf8();
    SpinUntil(
        [&] {
          if (process_.state() == QProcess::NotRunning) return true;
          if (name.isEmpty()) {
            const QByteArray out = process_.readAllStandardOutput().trimmed();
            if (!out.isEmpty()) name = ':' + out;
          }
          return !name.isEmpty() && ScreenPixels::Open(name) != nullptr;
        },
        kFrameWaitMs);
    if (process_.state() == QProcess::NotRunning || !ScreenPixels::Open(name)) {
      *why = "Xvfb did not start on " + (name.isEmpty() ? QByteArray("a free display") : name) +
             (process_.state() == QProcess::NotRunning
                  ? " (it ended with " + QByteArray::number(process_.exitCode()) + ")"
                  : QByteArray(" (no connection)"));
      return {};
    }
    return name;
  }
  ~Xvfb() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
  }

 private:
  QProcess process_;
};

// Share of the sampled pixels that show the look.
double Matching(const std::vector<unsigned>& now, const std::vector<unsigned>& look) {
  if (now.empty() || now.size() != look.size()) return 0;
  std::size_t same = 0;
  for (std::size_t i = 0; i < now.size(); ++i) same += now[i] == look[i];
  return static_cast<double>(same) / static_cast<double>(now.size());
}

// What the runs of one program gave.
struct Figures {
  std::vector<double> startMs;      // to the first drawn pixels (or, headless, the first flush)
  std::vector<double> flushMs;      // to the first flush in the program
  std::vector<double> seatedMb;     // peak memory once seated (the bare window: shown)
  std::vector<double> firstDrawMb;  // peak memory at the first drawn pixels
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  bool offscreen = args.removeAll(QStringLiteral("--offscreen")) > 0;
  auto option = [&args](const QString& name) {
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size()) return QString();
    const QString value = args[at + 1];
    args.remove(at, 2);
    return value;
  };
  const QString display = option(QStringLiteral("--xvfb"));
  const QString also = option(QStringLiteral("--also"));
  const int runs = args.size() > 0 ? std::max(1, args[0].toInt()) : 20;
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
  // A program folder of our own too (its single-instance lock, settings and record file), with
  // the phrase file and the sound files of the build beside it, as an installed client has.
  QTemporaryDir files;
  const QString home = files.filePath(QStringLiteral("home"));
  QDir().mkpath(home);
  QFile::link(bin + QStringLiteral("/chat.txt"), home + QStringLiteral("/chat.txt"));
  QFile::link(bin + QStringLiteral("/../common"), files.filePath(QStringLiteral("common")));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TARVEL_HOME"), home);
  env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
  env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));

  Xvfb xvfb;
  std::unique_ptr<ScreenPixels> screen;
  if (!offscreen) {
    QByteArray why;
    const QByteArray name = xvfb.Start(display, &why);
    screen = name.isEmpty() ? nullptr : ScreenPixels::Open(name);
    if (screen) {
      env.insert(QStringLiteral("DISPLAY"), QString::fromUtf8(name));
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    } else {
      std::printf("%s: start-up falls back to the first flush in the program, offscreen\n",
                  why.constData());
      offscreen = true;
    }
  }
  if (offscreen) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

  // Two servers: one where the idle client sits alone, one that deals it a hand at once, with
  // three computer players, for the seated table's memory.
  server::ServerConfig config;
  config.table.room = kRoom;
  config.secret = server::NewSecret();
  config.seed = 1;
  server::SystemClock serverClock;
  server::GameServer idleServer(config, serverClock);
  config.table.computerPlayers = 3;
  config.table.fullTableStartMs = 0;
  server::GameServer dealingServer(config, serverClock);
  if (!idleServer.Listen() || !dealingServer.Listen()) {
    std::fprintf(stderr, "bench_client: cannot listen\n");
    return 1;
  }
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &idleServer, &server::GameServer::Poll);
  QObject::connect(&poll, &QTimer::timeout, &dealingServer, &server::GameServer::Poll);
  poll.start(100);

  int logins = 0;
  auto launchLine = [&](const server::GameServer& at, QString* name) {
    *name = QStringLiteral("bench%1").arg(++logins);
    LaunchSettings s;
    s.LoginName = *name;
    s.SeatCredential = server::IssueCredential(config.secret, *name, kRoom,
                                               QDateTime::currentSecsSinceEpoch() + 3600);
    s.ServerHost = QStringLiteral("127.0.0.1");
    s.ServerPort = at.Port();
    s.RoomName = kRoom;
    return FormatLaunchLine(s).value_or(QString());
  };
  // The table the player sits at, if any.
  auto tableOf = [&](const server::GameServer& at, const QString& name) {
    for (int id = 1; id <= logins + 1; ++id) {
      const server::Table* t = at.TableAt(id);
      if (t && t->SeatOf(name) >= 0) return t;
    }
    return static_cast<const server::Table*>(nullptr);
  };

  // Idle first, while the client is the only player on its server: the idle time is cut into
  // as many slices as there are pairs, each slice giving one ratio.
  std::vector<double> clientIdle;
  std::vector<double> bareIdle;
  QByteArray clientThreads;
  QByteArray bareThreads;
  const double sliceSeconds = static_cast<double>(idleSeconds) / runs;
  {
    QString name;
    Child client(tarvel, {launchLine(idleServer, &name)}, env, "TableWindow");
    Child window(bare, {QStringLiteral("--timer"), QString::number(kTableTimerMs)}, env, "QWidget");
    if (SpinUntil([&] { return tableOf(idleServer, name) != nullptr; }, kSeatWaitMs)) {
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
    }
  }

  struct Program {
    const char* label;
    QString path;
    bool client;
    std::vector<unsigned> look;  // the sampled pixels of its first frame
    Figures figures;
    QByteArray memoryByKind;  // of its last run, seated
  };
  std::vector<Program> programs{{"tarvel", tarvel, true, {}, {}, {}},
                                {"bare window", bare, false, {}, {}, {}}};
  if (!also.isEmpty()) programs.push_back({"--also", also, true, {}, {}, {}});
  const std::vector<unsigned> background =
      screen ? std::vector<unsigned>(screen->Sample(kSampleRows).size(), 0) : std::vector<unsigned>();

  // One start of a program; false when it showed nothing. With `learn`, its look is taken from
  // this start (the first one, not counted): its first frame that covers the screen. (The
  // table's first frame is the table before the login; the seated table that follows differs
  // in more than a tenth of the samples, so it would not count as the first.)
  auto runOnce = [&](Program& p, bool learn) {
    // The screen shows the X server's background again before anything starts.
    if (screen) {
      SpinUntil([&] { return Matching(screen->Sample(kSampleRows), background) == 1; },
                kFrameWaitMs);
    }
    QString name;
    Child child(p.path, p.client ? QStringList{launchLine(dealingServer, &name)} : QStringList{},
                env, p.client ? "TableWindow" : "QWidget");
    std::optional<double> drawnMs;
    std::vector<unsigned> last;
    const bool shown = SpinUntil(
        [&] {
          if (!child.Running()) return true;
          if (!screen) {
            drawnMs = child.FirstFlushMs();
            return drawnMs.has_value();
          }
          std::vector<unsigned> now = screen->Sample(kSampleRows);
          const double atMs = child.ElapsedMs();
          if (learn) {
            last = std::move(now);
            return 1 - Matching(last, background) >= kDrawnShare;
          }
          if (Matching(now, p.look) >= kDrawnShare) drawnMs = atMs;
          return drawnMs.has_value();
        },
        kFrameWaitMs, screen ? kPixelPollMs : kCheckMs);
    if (!shown || !child.Running()) {
      std::fprintf(stderr, "bench_client: nothing drawn by %s (%s)\n%s", p.label,
                   child.Status().constData(), child.Log().constData());
      return false;
    }
    if (learn) {
      p.look = last;
      return true;
    }
    const double firstDrawMb = PeakMemoryMb(child.Pid());
    // Seated: the client's hand dealt and drawn; the same settling time for both.
    if (p.client && !SpinUntil(
                        [&] {
                          const server::Table* t = tableOf(dealingServer, name);
                          return t && t->DealInProgress();
                        },
                        kSeatWaitMs)) {
      std::fprintf(stderr, "bench_client: %s was not dealt a hand\n%s", p.label,
                   child.Log().constData());
      return false;
    }
    SpinUntil([] { return false; }, kSettleMs);
    Figures& f = p.figures;
    f.startMs.push_back(*drawnMs);
    f.flushMs.push_back(child.FirstFlushMs().value_or(0));
    f.firstDrawMb.push_back(firstDrawMb);
    f.seatedMb.push_back(PeakMemoryMb(child.Pid()));
    p.memoryByKind = MemoryByKind(child.Pid());
    return true;
  };
  if (screen) {
    for (Program& p : programs) {
      if (!runOnce(p, true)) return 1;
    }
  }
  for (int r = 0; r < runs; ++r) {
    for (Program& p : programs) {
      if (!runOnce(p, false)) return 1;
    }
  }

  const Figures& c = programs[0].figures;
  const Figures& b = programs[1].figures;
  std::printf("%d pairs, alternating, on %s; figures as median (min-max)\n", runs,
              screen ? "an Xvfb of 1024x768 started by the bench" : "the offscreen platform");
  for (const Program& p : programs) {
    const Figures& f = p.figures;
    if (screen) {
      std::printf(
          "start-up, %s: %s ms to the first drawn pixels on the X server; in the program, first "
          "flush %s ms\n",
          p.label, Summary(f.startMs, 0).constData(), Summary(f.flushMs, 0).constData());
    } else {
      std::printf("start-up, %s: %s ms to the first flush in the program\n", p.label,
                  Summary(f.startMs, 0).constData());
    }
  }
  std::printf("start-up, tarvel to the bare window: %s (pair by pair min / median / max %s)\n",
              Verdict(Median(c.startMs), Median(b.startMs), 1.5).constData(),
              Ratios(c.startMs, b.startMs).constData());
  for (const Program& p : programs) {
    std::printf("peak memory (VmHWM), %s: %s MB %s, %s MB at the first drawn frame\n", p.label,
                Summary(p.figures.seatedMb, 1).constData(),
                p.client ? "seated with its hand dealt" : "shown and settled",
                Summary(p.figures.firstDrawMb, 1).constData());
  }
  for (const Program& p : programs) {
    std::printf("resident memory seated by kind, MB, %s: %s\n", p.label, p.memoryByKind.constData());
  }
  std::printf("peak memory seated, tarvel to the bare window: %s (pair by pair min / median / max "
              "%s)\n",
              Verdict(Median(c.seatedMb), Median(b.seatedMb), 2).constData(),
              Ratios(c.seatedMb, b.seatedMb).constData());
  if (programs.size() > 2) {
    const Figures& o = programs[2].figures;
    std::printf("--also to the bare window: start-up %s; peak memory seated %s\n",
                Verdict(Median(o.startMs), Median(b.startMs), 1.5).constData(),
                Verdict(Median(o.seatedMb), Median(b.seatedMb), 2).constData());
  }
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
