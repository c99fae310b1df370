// CPU time of whole deals through the client core, headless: a client in auto-play mode (fake
// ports, virtual clock) seated with three computer players at a table of the server's, coupled
// in process (ServerTable of the test support), plays deals through. What reached the client is
// then replayed, at the times it arrived, into a fresh client with nothing else running, so the
// time taken is the core's own. The client's packets replayed into a fresh server table give
// the baseline.
//
//   build-bench/bin/bench_deal [deals] [rounds]

#include <time.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "support/servertable.h"

namespace {

using namespace tarvel;

constexpr std::uint32_t kTableSeed = 7;
constexpr std::int64_t kVirtualLimitMs = 30LL * 60 * 1000;  // per deal
const QString kLine = QStringLiteral("alice$k9$127.0.0.1$7000$test$0$$0$$$1$Brenhall山庄$Tarvel$");

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

class Nowhere : public server::TableLinks {
 public:
  void Deliver(int, int, const Packet&) override {}
  void Release(int, int) override {}
};

using Timed = std::vector<std::pair<std::int64_t, Packet>>;

struct Recording {
  server::TableConfig config;
  Timed toClient;
  Timed fromClient;
  std::int64_t endMs = 0;
  int deals = 0;
};

// Plays up to `deals` deals with the client and the table coupled, ending at the last one
// completed (a deal that does not come within its bound ends the play).
Recording Play(int deals) {
  testing::Harness h;
  testing::ServerTable t(h, kLine, kTableSeed);
  std::int64_t endMs = h.clock.Now();
  for (int d = 1; d <= deals; ++d) {
    if (!t.RunUntil([&] { return t.table.DealsCompleted() >= d; }, kVirtualLimitMs)) break;
    endMs = h.clock.Now();
  }
  auto until = [endMs](Timed packets) {
    std::erase_if(packets, [endMs](const auto& p) { return p.first > endMs; });
    return packets;
  };
  return {t.table.Config(), until(t.toClient), until(t.fromClient), endMs,
          t.table.DealsCompleted()};
}

// Whether the last replay's client kept its record file.
bool recordKept = false;

double ReplayClient(const Recording& rec) {
  testing::Harness h;
  h.host.autoDismiss = true;
  // Every settled deal is saved into the record file, and the save is part of the deal's cost.
  const QTemporaryDir recordFolder;
  h.host.recordFolder = recordFolder.path();
  h.Start(kLine);  // start-up is not part of a deal
  const double start = ThreadCpuSeconds();
  for (const auto& [at, packet] : rec.toClient) {
    if (at > h.clock.Now()) h.Advance(at - h.clock.Now());
    h.DeliverBytes(packet.ToByteArray());
  }
  h.Advance(std::max<std::int64_t>(0, rec.endMs - h.clock.Now()));
  const double cpu = ThreadCpuSeconds() - start;
  recordKept = QFileInfo(QDir(recordFolder.path()).filePath(record::kFileName)).size() > 0;
  return cpu;
}

double ReplayTable(const Recording& rec) {
  Nowhere links;
  server::Account alice = server::NewAccount(QStringLiteral("alice"), 1);
  const double start = ThreadCpuSeconds();
  server::Table table(1, rec.config, links, kTableSeed, 0);
  table.SeatHuman(testing::ServerTable::kSeat, &alice, {0x12, 0x34}, 0);
  for (const auto& [at, packet] : rec.fromClient) {
    table.Advance(at);
    table.OnPacket(testing::ServerTable::kSeat, packet, at);
  }
  table.Advance(rec.endMs);
  return ThreadCpuSeconds() - start;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int deals = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const Recording rec = Play(deals);
  if (rec.deals == 0) {
    std::fprintf(stderr, "bench_deal: no deal was completed\n");
    return 1;
  }
  std::vector<double> client;
  std::vector<double> table;
  for (int r = 0; r < rounds; ++r) {
    client.push_back(ReplayClient(rec));
    table.push_back(ReplayTable(rec));
  }
  std::sort(client.begin(), client.end());
  std::sort(table.begin(), table.end());
  const double clientMs = client[client.size() / 2] * 1000 / rec.deals;
  const double tableMs = table[table.size() / 2] * 1000 / rec.deals;
  std::printf(
      "%d deal(s) over %.0f s of table time, median of %d replays: client core %.3f ms CPU a "
      "deal with its record file save (goal 1 ms or less), the server's table %.3f ms: ratio "
      "%.1f\n",
      rec.deals, static_cast<double>(rec.endMs) / 1000, rounds, clientMs, tableMs,
      clientMs / tableMs);
  if (!recordKept) {
    std::fprintf(stderr, "bench_deal: the client kept no record file\n");
    return 1;
  }
  return 0;
}
