// How long a client's secrets stay readable by any local user after it starts. The client is
// started many times with a made-up credential and proxy password in its launch line (headless,
// against a server address that refuses, so it starts and then ends by itself), while this
// program reads its /proc/PID/cmdline, which every local user may read, as fast as one core
// allows. The figure of a run is the time from the spawn to the last read that still showed a
// secret; median and worst of the runs, against the goal worst <= 10 ms.
//
// scrub_floor, a program with nothing but the C library that blanks its arguments first thing,
// runs alternately in the same series: its figure is the kernel's exec and a small program's
// loading, the earliest any program (a launcher in front of the client, say) could scrub. The
// client's figure less that floor is what loading the client's libraries costs before its main.
//
//   build-bench/bin/bench_secret_exposure [runs] [another client to compare...]

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kCredential[] = "cred-b7e1f09a";
constexpr char kProxyPassword[] = "pass-5c3d82e4";
// A run that has not ended by then is ended; its secrets are long gone by then in any case.
constexpr auto kRunLimit = std::chrono::seconds(5);
constexpr double kGoalWorstMs = 10;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
  std::string name;
  std::string program;
  std::vector<double> lastSeenMs;  // one per run; 0 when no read showed a secret
  int reads = 0;
};

// Starts program with the line and reads its command line until it ends: spawn -> last sighting
// of a secret, in ms.
double OneRun(const std::string& program, const std::string& line, char** environment, int* reads) {
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(line.c_str()),
                             nullptr};
  // What it says goes nowhere: the figures are this program's output.
  posix_spawn_file_actions_t quiet;
  ::posix_spawn_file_actions_init(&quiet);
  ::posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const Clock::time_point spawned = Clock::now();
  const int failed =
      ::posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environment);
  ::posix_spawn_file_actions_destroy(&quiet);
  if (failed != 0) {
    std::fprintf(stderr, "bench_secret_exposure: cannot start %s\n", program.c_str());
    std::exit(1);
  }
  const std::string path = "/proc/" + std::to_string(pid) + "/cmdline";
  char shown[8192];
  Clock::time_point lastSeen = spawned;
  bool seen = false;
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) break;
    const ssize_t n = ::read(fd, shown, sizeof shown);
    ::close(fd);
    const Clock::time_point now = Clock::now();
    ++*reads;
    if (n > 0 && (memmem(shown, static_cast<std::size_t>(n), kCredential, sizeof kCredential - 1) !=
                      nullptr ||
                  memmem(shown, static_cast<std::size_t>(n), kProxyPassword,
                         sizeof kProxyPassword - 1) != nullptr)) {
      lastSeen = now;
      seen = true;
    }
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return seen ? Ms(lastSeen - spawned) : 0;
    if (now - spawned > kRunLimit) break;
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return seen ? Ms(lastSeen - spawned) : 0;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  const std::string bin = QCoreApplication::applicationDirPath().toStdString();
  std::vector<Figures> programs = {{"tarvel", bin + "/tarvel", {}, 0},
                                   {"scrub_floor", bin + "/scrub_floor", {}, 0}};
  for (int i = 2; i < argc; ++i) programs.push_back({argv[i], argv[i], {}, 0});

  // Headless, with nothing to find: no lobby in an empty runtime folder, a server port that
  // refuses. The line carries proxy settings, so both secret fields are in it.
  QTemporaryDir home;
  QTemporaryDir runtime;
  if (!home.isValid() || !runtime.isValid()) return 1;
  qputenv("TARVEL_HOME", home.path().toUtf8());
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  const std::string line = std::string("alice$") + kCredential + "$127.0.0.1$1$Room 1$0$" +
                           "127.0.0.1$1$user$" + kProxyPassword + "$0$$$";

  for (int run = 0; run < runs; ++run) {
    for (Figures& f : programs) {
      f.lastSeenMs.push_back(OneRun(f.program, line, environ, &f.reads));
    }
  }

  std::printf("spawn -> last read of a secret in /proc/PID/cmdline, %d runs each, alternating\n",
              runs);
  for (const Figures& f : programs) {
    const double worst = *std::max_element(f.lastSeenMs.begin(), f.lastSeenMs.end());
    const auto seenIn =
        std::count_if(f.lastSeenMs.begin(), f.lastSeenMs.end(), [](double ms) { return ms > 0; });
    std::printf(
        "%-14s median %7.2f ms, worst %7.2f ms (seen in %lld of %d runs, %.0f reads a run)\n",
        f.name.c_str(), Median(f.lastSeenMs), worst, static_cast<long long>(seenIn), runs,
        static_cast<double>(f.reads) / runs);
  }
  const Figures& client = programs[0];
  const Figures& floor = programs[1];
  const double worst = *std::max_element(client.lastSeenMs.begin(), client.lastSeenMs.end());
  // The client blanks its secrets first thing in main: its figure is the time until main runs.
  std::printf(
      "tarvel less the floor (loading the client's libraries before its main): median "
      "%.2f ms; a launcher that scrubs with the C library alone could reach the floor\n",
      Median(client.lastSeenMs) - Median(floor.lastSeenMs));
  std::printf("tarvel worst %.2f ms against the goal of %.0f ms: %s\n", worst, kGoalWorstMs,
              worst <= kGoalWorstMs ? "met" : "NOT met");
  return 0;
}
