/*
 * Drives many computer-only tables on one shared virtual clock and counts the deals each finishes
 * within a time bound. A multimap orders the tables by their next due timer. The earliest table is
 * advanced and then requeued at its new due time, until it has dealt enough or nothing is due.
 * Tables left short are counted as stalled.
 */
#include "soakrun.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "table.h"

namespace tarvel::server {
namespace {

// Every seat is a computer, so there is nothing to deliver or release.
class NoLinks : public TableLinks {
 public:
  void Deliver(int, int, const Packet&) override {}
  void Release(int, int) override {}
};

}  // namespace

SoakResult RunSoak(int tables, int dealsPerTable, std::uint32_t seed) {
  NoLinks links;
  TableConfig config;
  config.room = QStringLiteral("soak");
  config.computerPlayers = kSeats;
  std::vector<std::unique_ptr<Table>> all;
  for (int i = 0; i < tables; ++i) {
    all.push_back(
        std::make_unique<Table>(i + 1, config, links, seed + static_cast<std::uint32_t>(i), 0));
  }
  // 20 deals allow 12,000,000 virtual ms.
  const std::int64_t limit = kSoakMsPerDeal * dealsPerTable;
  // Each table waits in the queue at its next due time; the earliest one runs next.
  std::multimap<std::int64_t, Table*> queue;
  for (auto& t : all) {
    if (auto due = t->NextDue()) queue.emplace(*due, t.get());
  }
  std::int64_t now = 0;
  while (!queue.empty() && queue.begin()->first <= limit) {
    auto [due, table] = *queue.begin();
    queue.erase(queue.begin());
    now = std::max(now, due);
    table->Advance(now);
    // A table that has dealt enough is dropped from the queue and stops advancing.
    if (table->DealsCompleted() >= dealsPerTable) continue;
    if (auto next = table->NextDue()) queue.emplace(*next, table);
  }
  SoakResult r;
  r.virtualMs = now;
  for (auto& t : all) {
    r.deals += std::min(t->DealsCompleted(), dealsPerTable);
    if (t->DealsCompleted() < dealsPerTable) ++r.stalledTables;
  }
  return r;
}

}  // namespace tarvel::server
