// Inputs a second of every fuzz target of tests/fuzz, each over its seed corpus: the targets'
// entry points built without the fuzzer runtime, every seed run once to warm up, then the whole
// corpus again and again for a second of CPU. An hour of fuzzing reaches depth only at some
// thousands of inputs a second; a seed is larger than most inputs the fuzzer tries, so this is
// a floor of the rate a fuzzing run sees (before its coverage instrumentation).
//
//   bench_fuzz_rate [seconds [target...]]   (1 a target, every target unless given)

#include <time.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// The fuzz targets' LLVMFuzzerTestOneInput, each renamed where it is compiled.
extern "C" {
int TarvelFuzzClientReceive(const std::uint8_t* data, std::size_t size);
int TarvelFuzzLaunchLine(const std::uint8_t* data, std::size_t size);
int TarvelFuzzLobbyFrames(const std::uint8_t* data, std::size_t size);
int TarvelFuzzServerSeat(const std::uint8_t* data, std::size_t size);
int TarvelFuzzWireReaders(const std::uint8_t* data, std::size_t size);
}

namespace {

constexpr double kGoalInputsPerSecond = 2000;

struct Target {
  const char* name;
  int (*run)(const std::uint8_t*, std::size_t);
};

constexpr Target kTargets[] = {
    {"client_receive", TarvelFuzzClientReceive}, {"launch_line", TarvelFuzzLaunchLine},
    {"lobby_frames", TarvelFuzzLobbyFrames},     {"server_seat", TarvelFuzzServerSeat},
    {"wire_readers", TarvelFuzzWireReaders},
};

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

std::vector<QByteArray> Seeds(const char* target) {
  const QDir dir(QStringLiteral(TARVEL_FUZZ_CORPUS "/") + QLatin1String(target));
  std::vector<QByteArray> seeds;
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::ReadOnly)) seeds.push_back(file.readAll());
  }
  return seeds;
}

void Run(const Target& target, const QByteArray& seed) {
  target.run(reinterpret_cast<const std::uint8_t*>(seed.constData()),
             static_cast<std::size_t>(seed.size()));
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;
  std::printf("%-16s %6s %12s %8s  %s\n", "target", "seeds", "inputs/s", "x goal", "verdict");
  bool allMet = true;
  for (const Target& target : kTargets) {
    bool chosen = argc <= 2;
    for (int i = 2; i < argc; ++i) chosen = chosen || std::strcmp(argv[i], target.name) == 0;
    if (!chosen) continue;
    const std::vector<QByteArray> seeds = Seeds(target.name);
    if (seeds.empty()) {
      std::printf("%-16s no seeds under %s\n", target.name, TARVEL_FUZZ_CORPUS);
      allMet = false;
      continue;
    }
    for (const QByteArray& seed : seeds) Run(target, seed);
    long inputs = 0;
    const double start = CpuSeconds();
    double spent = 0;
    while (spent < seconds) {
      for (const QByteArray& seed : seeds) Run(target, seed);
      inputs += static_cast<long>(seeds.size());
      spent = CpuSeconds() - start;
    }
    const double rate = static_cast<double>(inputs) / spent;
    const bool met = rate >= kGoalInputsPerSecond;
    allMet = allMet && met;
    std::printf("%-16s %6zu %12.0f %8.2f  %s\n", target.name, seeds.size(), rate,
                rate / kGoalInputsPerSecond, met ? "ok" : "BELOW GOAL");
  }
  std::printf("goal: %.0f inputs/s a target: %s\n", kGoalInputsPerSecond,
              allMet ? "met" : "NOT MET");
  return 0;
}
