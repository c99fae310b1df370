// Times one play of every installed sound file as the table makes it (a play followed by the
// volume at full), on the real device or, with SDL_AUDIODRIVER=dummy, on SDL's null device.
// Each play reads and decodes the file afresh. Prints the slowest files and the worst call, in
// wall time and in the calling thread's CPU time (on a busy machine the wall time also holds
// waits for a core).
//
//   build/bin/bench_sound_play [rounds]

#include <time.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "client/sound/soundchannel.h"
#include "client/sound/soundfiles.h"
#include "shell/sdlsound.h"

namespace {

using Clock = std::chrono::steady_clock;

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

struct Timing {
  QString file;
  double worstMs = 0;
  double totalMs = 0;
  double worstCpuMs = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const QString common = tarvel::CommonFile(QCoreApplication::applicationDirPath(), QString());
  std::vector<Timing> timings;
  QDirIterator it(common, {QStringLiteral("*.wav")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) timings.push_back({it.next()});
  std::sort(timings.begin(), timings.end(),
            [](const Timing& a, const Timing& b) { return a.file < b.file; });
  if (timings.empty()) {
    std::fprintf(stderr, "no sound files under %s\n", qPrintable(common));
    return 1;
  }

  tarvel::SdlSound device;
  bool functionSoundOn = true;
  tarvel::SoundChannel channel(device, functionSoundOn);
  channel.InitSound();
  if (!channel.DeviceReady()) std::fprintf(stderr, "no audio device: timing the refusal only\n");

  for (int round = 0; round < rounds; ++round) {
    for (Timing& t : timings) {
      const bool looped = t.file.endsWith(tarvel::soundfile::kBackgroundLoop);
      const Clock::time_point start = Clock::now();
      const double cpuStart = ThreadCpuMs();
      channel.PlaySoundFile(t.file, looped);
      channel.SetSoundVolume(tarvel::kFullVolume);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      t.worstCpuMs = std::max(t.worstCpuMs, ThreadCpuMs() - cpuStart);
      t.worstMs = std::max(t.worstMs, ms);
      t.totalMs += ms;
    }
  }
  channel.StopSound();

  std::sort(timings.begin(), timings.end(),
            [](const Timing& a, const Timing& b) { return a.worstMs > b.worstMs; });
  std::printf("%zu files, %d rounds each\n", timings.size(), rounds);
  std::printf("%-32s %10s %10s %12s\n", "slowest files", "worst ms", "mean ms", "worst cpu ms");
  for (std::size_t i = 0; i < std::min<std::size_t>(5, timings.size()); ++i) {
    const Timing& t = timings[i];
    std::printf("%-32s %10.3f %10.3f %12.3f\n", qPrintable(t.file.mid(common.size() + 1)),
                t.worstMs, t.totalMs / rounds, t.worstCpuMs);
  }
  double worstCpu = 0;
  for (const Timing& t : timings) worstCpu = std::max(worstCpu, t.worstCpuMs);
  std::printf("worst play call: %.3f ms wall, %.3f ms cpu (table tick: 50 ms)\n",
              timings.front().worstMs, worstCpu);
  return 0;
}
