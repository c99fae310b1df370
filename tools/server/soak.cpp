// tarvel-soak: many tables of computer players on a virtual clock, as fast as they go.
// Reports deals per second of real time and fails when a table stops dealing.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "server/soakrun.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int tables = argc > 1 ? std::atoi(argv[1]) : 200;
  const int deals = argc > 2 ? std::atoi(argv[2]) : 20;
  if (tables < 1 || deals < 1) {
    std::fprintf(stderr, "usage: tarvel-soak [tables] [deals per table]\n");
    return 2;
  }
  QElapsedTimer wall;
  wall.start();
  const tarvel::server::SoakResult r = tarvel::server::RunSoak(tables, deals, 1);
  const double seconds = std::max<qint64>(wall.elapsed(), 1) / 1000.0;
  std::printf("%d tables, %d deals in %.2f s: %.0f deals/s; %d stalled\n", tables, r.deals, seconds,
              r.deals / seconds, r.stalledTables);
  return r.stalledTables == 0 ? 0 : 1;
}
