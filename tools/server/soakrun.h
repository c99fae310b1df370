#pragma once
// Runs tables of four computer players on a virtual clock until each has dealt a number of
// times, jumping the clock from one due event to the next.

#include <cstdint>

namespace tarvel::server {

struct SoakResult {
  int deals = 0;
  int stalledTables = 0;  // tables that fell short of their deals within the time bound
  std::int64_t virtualMs = 0;
};

// A table that needs more than kSoakMsPerDeal of game time per deal counts as stalled.
constexpr std::int64_t kSoakMsPerDeal = 10 * 60 * 1000;

SoakResult RunSoak(int tables, int dealsPerTable, std::uint32_t seed);

}  // namespace tarvel::server
