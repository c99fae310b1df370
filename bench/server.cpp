// The server's deals per second with 1, 10, 50, 100 and 1,000 tables of computer players, through
// the soak runner (tables on a virtual clock, every due event run as fast as it goes), against
// 1 table measured in the same run. Every size plays the same number of deals in all. Rates are
// given in wall time and in CPU time, as the machine may be shared.
//
//   build-bench/bin/bench_server [deals]

#include <time.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "server/soakrun.h"

namespace {

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int total = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 4000;
  double baseline = 0;
  int status = 0;
  double baseRate = 0;
  for (int tables : {1, 10, 50, 100, 1000}) {
    const int perTable = std::max(1, total / tables);
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    const tarvel::server::SoakResult r = tarvel::server::RunSoak(tables, perTable, 1);
    const double cpu = std::max(ProcessCpuSeconds() - cpuStart, 1e-6);
    const double wall = std::max(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(), 1e-6);
    const double perCpuSecond = r.deals / cpu;
    const double rate = r.deals / wall;
    if (tables == 1) {
      baseline = perCpuSecond;
      baseRate = rate;
    }
    std::printf(
        "%5d tables: %5d deals in %.2f s (%.2f s CPU): %6.0f deals/s, %.2f of 1 table; %6.0f per "
        "CPU second, %.2f of 1 table%s\n",
        tables, r.deals, wall, cpu, rate, rate / baseRate, perCpuSecond, perCpuSecond / baseline,
        r.stalledTables > 0 ? "; STALLED TABLES" : "");
    if (r.stalledTables > 0) status = 1;
  }
  std::printf("goal: 1000 deals/s or more\n");
  return status;
}
