// How long the window's thread stalls for sound: plays a deal's worth of sounds a few times over
// through the sound plugin, as the table does (the loop from the start and again when the music
// is switched on, deal sounds, card and button effects, voice phrases, the turn alert, the
// settlement, and silences long enough for the device to sleep), from a Qt event loop whose
// 1-ms timer measures its own lateness. On a busy machine part of that lateness is the thread
// waiting for a core; the scheduler's statistics say how much, and the verdict leaves it out.
// Also prints what the sound stack adds to the process
// (resident memory, shared libraries) once it plays.
//
//   build/bin/bench_sound_stall [seconds] [plugin]
//   build/bin/bench_sound_stall --first-sound [plugin]
//
// Plays on the real device, or with SDL_AUDIODRIVER=dummy on SDL's null device (its audio thread
// still runs). The plugin defaults to the one beside the program; naming another one compares
// two builds of the sound stack on the same run. --first-sound instead times, on SDL's disk
// driver, the start-up's loop from loading the stack to its first sample written by the device.

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <vector>

#include "client/sound/soundchannel.h"
#include "client/sound/soundfiles.h"
#include "shell/lazysound.h"

namespace {

using namespace tarvel;

constexpr double kGoalMs = 5.0;
constexpr int kTickMs = 1;
constexpr int kDefaultSeconds = 60;
// One round of the table: a deal's sounds, the music on and off, then silence until the next.
constexpr int kRoundMs = 30000;
constexpr int kSoundsPlayingMs = 2000;  // when the footprint is read
constexpr int kFirstSoundTimeoutMs = 10000;

// Resident memory in KiB and the shared objects mapped, from /proc.
long ResidentKiB() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return 0;
}

int SharedObjects() {
  QFile f(QStringLiteral("/proc/self/maps"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  std::set<QByteArray> paths;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const qsizetype at = line.indexOf('/');
    if (at >= 0 && line.contains(".so")) paths.insert(line.mid(at));
  }
  return static_cast<int>(paths.size());
}

// The calling thread's time spent runnable but waiting for a core, in ns (0 without schedstat).
class CoreWait {
 public:
  CoreWait() : fd_(::open("/proc/thread-self/schedstat", O_RDONLY)) {}
  ~CoreWait() {
    if (fd_ >= 0) ::close(fd_);
  }
  CoreWait(const CoreWait&) = delete;
  CoreWait& operator=(const CoreWait&) = delete;
  qint64 Ns() const {
    char text[128] = {};
    if (fd_ < 0 || ::pread(fd_, text, sizeof text - 1, 0) <= 0) return 0;
    // "<time on a core> <time waiting for one> <time slices>"
    return QByteArray(text).simplified().split(' ').value(1).toLongLong();
  }

 private:
  int fd_;
};

struct Step {
  int atMs;
  std::function<void(SoundChannel&)> play;
};

// The table's sounds over one round, as its handlers make them.
std::vector<Step> Round(const QString& folder, int startMs) {
  const auto common = [&folder](const QString& rel) { return CommonFile(folder, rel); };
  const auto once = [](QString path) {
    return [path](SoundChannel& c) {
      c.PlaySoundFile(path, false);
      c.SetSoundVolume(kFullVolume);
    };
  };
  const auto loop = [](SoundChannel& c) {
    c.PlaySoundFile(c.SoundFiles(soundentry::kBackgroundLoop), true);
    c.SetSoundVolume(kFullVolume);
  };
  const QString voices = common(soundfile::kVoiceFolder) + QDir::separator();
  const QStringList phrases = {QStringLiteral("v271002a1.wav"), QStringLiteral("v272013a3.wav"),
                               QStringLiteral("v273002a100.wav")};
  const QString effects[] = {common(soundfile::kCardRaised), common(soundfile::kCardRaised),
                             common(soundfile::kCardLowered), common(soundfile::kPass),
                             common(soundfile::kHint)};
  std::vector<Step> steps;
  const auto at = [&steps, startMs](int ms, std::function<void(SoundChannel&)> play) {
    steps.push_back({startMs + ms, std::move(play)});
  };
  at(0, loop);
  for (int i = 0; i < 10; ++i) at(2000 + 100 * i, once(common(soundfile::kDeal)));
  for (int i = 0; i < 20; ++i) at(4000 + 500 * i, once(effects[i % 5]));
  for (int i = 0; i < 4; ++i) {
    at(5200 + 2500 * i, [path = voices + phrases[i % phrases.size()]](SoundChannel& c) {
      c.StopSound();
      c.PlaySoundFile(path, false);
      c.SetSoundVolume(kFullVolume);
    });
  }
  for (int i = 0; i < 5; ++i) at(14500 + 1000 * i, once(common(soundfile::kTurnAlert)));
  at(19500, once(common(soundfile::kSettlement)));
  at(20000, loop);                                    // music switched on
  at(21000, [](SoundChannel& c) { c.StopSound(); });  // and off: silence to the next round
  return steps;
}

int FirstSound(const QString& plugin) {
  QTemporaryDir dir;
  const QString output = dir.filePath(QStringLiteral("out.raw"));
  qputenv("SDL_AUDIODRIVER", "disk");
  qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output));
  LazySound device(plugin);
  bool functionSoundOn = true;
  SoundChannel channel(device, functionSoundOn);
  channel.InitSoundFiles(QCoreApplication::applicationDirPath());
  channel.InitSound();
  channel.PlaySoundFile(channel.SoundFiles(soundentry::kBackgroundLoop), true);
  channel.SetSoundVolume(kFullVolume);

  QElapsedTimer clock;
  clock.start();
  device.Open();
  double firstMs = -1;
  while (clock.elapsed() < kFirstSoundTimeoutMs) {
    QFile f(output);
    if (f.open(QIODevice::ReadOnly)) {
      const QByteArray out = f.readAll();
      if (std::any_of(out.begin(), out.end(), [](char b) { return b != 0; })) {
        firstMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        break;
      }
    }
    QCoreApplication::processEvents();
  }
  std::printf("plugin %s\n", qPrintable(plugin));
  if (firstMs < 0) {
    std::printf("time to first sound: none within %d ms\n", kFirstSoundTimeoutMs);
    return 1;
  }
  std::printf("time to first sound: %.1f ms\n", firstMs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  const bool firstSound = args.removeAll(QStringLiteral("--first-sound")) > 0;
  const int seconds =
      !args.isEmpty() && args.first().toInt() > 0 ? args.takeFirst().toInt() : kDefaultSeconds;
  const QString plugin = !args.isEmpty()
                             ? QFileInfo(args.first()).absoluteFilePath()
                             : QStringLiteral("%1/%2.so")
                                   .arg(app.applicationDirPath(), QLatin1String(kSoundPluginName));
  if (firstSound) return FirstSound(plugin);

  const long rssBefore = ResidentKiB();
  const int librariesBefore = SharedObjects();
  LazySound device(plugin);
  bool functionSoundOn = true;
  SoundChannel channel(device, functionSoundOn);
  channel.InitSoundFiles(app.applicationDirPath());
  channel.InitSound();

  std::vector<Step> steps;
  for (int start = 0; start < seconds * 1000; start += kRoundMs) {
    for (Step& s : Round(app.applicationDirPath(), start)) {
      if (s.atMs < seconds * 1000) steps.push_back(std::move(s));
    }
  }

  QElapsedTimer clock;
  clock.start();
  double worstCallMs = 0;
  auto timed = [&worstCallMs](const std::function<void()>& call) {
    QElapsedTimer t;
    t.start();
    call();
    worstCallMs = std::max(worstCallMs, static_cast<double>(t.nsecsElapsed()) / 1e6);
  };
  // The table window's start: the loop asked for, then the stack loaded after the first frame.
  timed([&] {
    steps.front().play(channel);
    device.Open();
  });
  for (std::size_t i = 1; i < steps.size(); ++i) {
    QTimer::singleShot(steps[i].atMs, Qt::PreciseTimer, &app,
                       [&, i] { timed([&] { steps[i].play(channel); }); });
  }

  long rssPlaying = 0;
  int librariesPlaying = 0;
  QTimer::singleShot(kSoundsPlayingMs, &app, [&] {
    rssPlaying = ResidentKiB();
    librariesPlaying = SharedObjects();
  });

  double worstLateMs = 0;
  double worstOwnLateMs = 0;  // less the waits for a core
  qint64 worstAtMs = 0;
  long ticks = 0;
  const CoreWait coreWait;
  qint64 lastNs = clock.nsecsElapsed();
  qint64 lastWaitNs = coreWait.Ns();
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, &app, [&] {
    const qint64 now = clock.nsecsElapsed();
    const qint64 wait = coreWait.Ns();
    const double lateMs = static_cast<double>(now - lastNs) / 1e6 - kTickMs;
    worstLateMs = std::max(worstLateMs, lateMs);
    const double own = lateMs - static_cast<double>(wait - lastWaitNs) / 1e6;
    if (own > worstOwnLateMs) worstAtMs = now / 1000000;
    worstOwnLateMs = std::max(worstOwnLateMs, own);
    lastNs = now;
    lastWaitNs = wait;
    ++ticks;
  });
  tick.start(kTickMs);
  QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
  app.exec();

  const double worstMs = std::max(worstOwnLateMs, worstCallMs);
  std::printf("plugin %s, sound %s\n", qPrintable(plugin), device.Loaded() ? "on" : "OFF");
  std::printf("%d s of play: %zu sound steps, %ld ticks of %d ms\n", seconds, steps.size(), ticks,
              kTickMs);
  std::printf("sound stack: +%ld KiB resident, +%d shared objects (%d mapped)\n",
              rssPlaying - rssBefore, librariesPlaying - librariesBefore, librariesPlaying);
  std::printf(
      "worst sound call %.2f ms; worst timer lateness %.2f ms, %.2f ms of it not waiting "
      "for a core\n",
      worstCallMs, worstLateMs, worstOwnLateMs);
  std::printf("worst stall at %lld ms of play\n", worstAtMs);
  std::printf("worst main-thread stall: %.2f ms, goal < %.0f ms (%.2fx): %s\n", worstMs, kGoalMs,
              worstMs / kGoalMs, worstMs < kGoalMs ? "MET" : "MISSED");
  return 0;
}
