#include "soakrun.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "table.h"

namespace tarvel::server {
namespace {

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
  const std::int64_t limit = kSoakMsPerDeal * dealsPerTable;
  std::int64_t now = 0;
  for (auto& t : all) t->Advance(0);
  while (now <= limit) {
    std::int64_t next = limit + 1;
    bool pending = false;
    for (auto& t : all) {
      if (t->DealsCompleted() >= dealsPerTable) continue;
      pending = true;
      if (auto due = t->NextDue()) next = std::min(next, *due);
    }
    if (!pending || next > limit) break;
    now = next;
    for (auto& t : all) {
      if (t->DealsCompleted() < dealsPerTable) t->Advance(now);
    }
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
