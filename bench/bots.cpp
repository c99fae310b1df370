// Deals per second and CPU of the client cores a deal with 1, 10 and 50 tables of headless clients
// (tarvel-bots: four real client cores a table against tarvel-server over loopback, the clocks
// at speed 50), against 1 table measured in the same run. Every size plays the same deals a table.
// The server is a process of its own: its CPU is not in the clients' figure.
//
//   build/bin/bench_bots [deals] [speed]

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bots/botrun.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  tarvel::bots::BotRunConfig config;
  config.serverProgram =
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tarvel-server"));
  config.deals = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  config.speed = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 100) : 50;
  config.limitSeconds = 600;
  double baseRate = 0;
  double baseCpu = 0;
  int status = 0;
  for (int tables : {1, 10, 50}) {
    config.tables = tables;
    const tarvel::bots::BotRunReport r = tarvel::bots::RunBots(config);
    const double rate = r.wallSeconds > 0 ? r.deals / r.wallSeconds : 0;
    const double cpuMs = r.clientDeals > 0 ? r.cpuSeconds * 1000 / r.clientDeals : 0;
    if (tables == 1) {
      baseRate = rate;
      baseCpu = cpuMs;
    }
    std::printf(
        "%2d tables: %4d deals in %6.2f s: %6.2f deals/s, %.2f of 1 table (%d tables); %5.2f ms "
        "CPU a deal per client, %.2f of 1 table%s\n",
        tables, r.deals, r.wallSeconds, rate, baseRate > 0 ? rate / baseRate : 0, tables, cpuMs,
        baseCpu > 0 ? cpuMs / baseCpu : 0, r.Passed() ? "" : "; FAILED");
    if (!r.Passed()) {
      std::fputs(qPrintable(r.Summary()), stderr);
      status = 1;
    }
  }
  return status;
}
