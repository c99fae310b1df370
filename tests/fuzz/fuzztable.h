#pragma once
// The table the server's fuzz target plays at, shared with the seed writer so that the seeds'
// card numbers are the ones the target deals: four players, a fixed seed, the first deal due.

#include <array>
#include <cstddef>
#include <cstdint>

#include "server/table.h"

namespace tarvel::server {

// One record of the server target's input: the seat that sends (byte 0, modulo 4), the tenths
// of a second that pass before it (byte 1), then the packet.
constexpr std::size_t kSeatRecordBytes = 2 + kPacketSize;
constexpr std::int64_t kSeatRecordStepMs = 100;

struct FuzzTable {
  explicit FuzzTable(TableLinks& links) : table(1, Config(), links, 1, 0) {
    for (int s = 0; s < kSeats; ++s) {
      accounts[s] = NewAccount(QStringLiteral("p%1").arg(s), static_cast<std::uint64_t>(s + 1));
      table.SeatHuman(s, &accounts[s], {0, static_cast<std::uint8_t>(s + 1)}, 0);
    }
    table.Advance(DealStartMs());
  }
  static TableConfig Config() {
    TableConfig config;
    config.room = QStringLiteral("fuzz");
    return config;
  }
  std::int64_t DealStartMs() const { return table.Config().fullTableStartMs; }

  std::array<Account, kSeats> accounts;  // before the table, which points into them
  Table table;
};

}  // namespace tarvel::server
