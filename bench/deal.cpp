// CPU time of whole deals through the client core, headless: a client in auto-play mode (fake
// ports, virtual clock) seated with three computer players at a table of the server's, coupled
// in process, plays deals through. The run is recorded as the client met it (bytes that arrived,
// time that passed) and then replayed into a fresh client with nothing else running, so the time
// taken is the core's own. The same deals replayed into a fresh server table give the baseline.
//
//   build-bench/bin/bench_deal [deals] [rounds]

#include <time.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <variant>
#include <vector>

#include "server/table.h"
#include "support/harness.h"
#include "wire/login.h"
#include "wire/messagetype.h"

namespace {

using namespace tarvel;

constexpr std::uint32_t kTableSeed = 7;
constexpr ServerTag kTag{0x12, 0x34};
constexpr std::int64_t kVirtualLimitMs = 30LL * 60 * 1000;  // per deal
const QString kLobbyTitle = QStringLiteral("bench lobby");
const QString kLine =
    QStringLiteral("alice$k9$127.0.0.1$7000$bench$0$$0$$$1$bench lobby$Tarvel bench$");

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// What happened to one side, in order: bytes or packets that arrived, time that passed.
struct Arrival {
  QByteArray bytes;
};
struct Passing {
  std::int64_t ms;
};
using Event = std::variant<Arrival, Passing>;

class ToSeatZero : public server::TableLinks {
 public:
  void Deliver(int, int seat, const Packet& packet) override {
    if (seat == 0) bytes += packet.ToByteArray();
  }
  void Release(int, int) override {}
  QByteArray bytes;
};

class Nowhere : public server::TableLinks {
 public:
  void Deliver(int, int, const Packet&) override {}
  void Release(int, int) override {}
};

server::TableConfig Config() {
  server::TableConfig config;
  config.room = QStringLiteral("bench");
  config.computerPlayers = 3;
  return config;
}

struct Recording {
  std::vector<Event> client;
  std::vector<std::pair<std::int64_t, Packet>> table;  // packets from seat 0, by time
  std::int64_t endMs = 0;
  int deals = 0;
};

// Plays up to `deals` deals with the client and the table coupled; records what each met.
Recording Play(int deals) {
  Recording rec;
  testing::Harness h;
  h.lobby.title = kLobbyTitle;
  h.host.autoDismiss = true;
  ToSeatZero links;
  server::Table table(1, Config(), links, kTableSeed, 0);
  server::Account alice = server::NewAccount(QStringLiteral("alice"), 1);
  h.Start(kLine);
  qsizetype taken = 0;
  bool seated = false;
  const std::int64_t limit = kVirtualLimitMs * deals;
  while (table.DealsCompleted() < deals && h.clock.Now() < limit && !h.client.Ended()) {
    const std::int64_t now = h.clock.Now();
    // The client's packets go to the table; its login seats it.
    for (; taken + static_cast<qsizetype>(kPacketSize) <= h.socket.sent.size();
         taken += kPacketSize) {
      const Packet p = Packet::FromBytes(h.socket.sent.mid(taken, kPacketSize));
      if (p.Type() == ToByte(MessageType::Login) && !seated) {
        Packet accepted = BuildLoginResult({login::kAccepted, 15, 3, {}});
        accepted.SetTag(kTag);
        links.bytes += accepted.ToByteArray();
        table.SeatHuman(0, &alice, kTag, now);
        seated = true;
      } else if (seated) {
        table.OnPacket(0, p, now);
        rec.table.emplace_back(now, p);
      }
    }
    if (!links.bytes.isEmpty()) {
      rec.client.push_back(Arrival{links.bytes});
      h.DeliverBytes(links.bytes);
      links.bytes.clear();
    }
    // One table tick of time, or less when the table is due sooner.
    std::int64_t step = kTableTickMs;
    if (const auto due = table.NextDue()) step = std::clamp<std::int64_t>(*due - now, 1, step);
    rec.client.push_back(Passing{step});
    h.Advance(step);
    table.Advance(h.clock.Now());
  }
  rec.endMs = h.clock.Now();
  rec.deals = table.DealsCompleted();
  return rec;
}

double ReplayClient(const Recording& rec) {
  testing::Harness h;
  h.lobby.title = kLobbyTitle;
  h.host.autoDismiss = true;
  h.Start(kLine);  // start-up is not part of a deal
  const double start = ThreadCpuSeconds();
  for (const Event& e : rec.client) {
    if (const auto* a = std::get_if<Arrival>(&e)) {
      h.DeliverBytes(a->bytes);
    } else {
      h.Advance(std::get<Passing>(e).ms);
    }
  }
  return ThreadCpuSeconds() - start;
}

double ReplayTable(const Recording& rec) {
  Nowhere links;
  server::Account alice = server::NewAccount(QStringLiteral("alice"), 1);
  const double start = ThreadCpuSeconds();
  server::Table table(1, Config(), links, kTableSeed, 0);
  table.SeatHuman(0, &alice, kTag, 0);
  for (const auto& [at, packet] : rec.table) {
    table.Advance(at);
    table.OnPacket(0, packet, at);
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
      "deal (goal 1 ms or less), the server's table %.3f ms: ratio %.1f\n",
      rec.deals, static_cast<double>(rec.endMs) / 1000, rounds, clientMs, tableMs,
      clientMs / tableMs);
  return 0;
}
