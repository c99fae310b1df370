#pragma once
// A client core under the harness, seated at a table of the reference server's and coupled to
// it in process on the harness's virtual clock: what the client sends reaches the table as the
// seat's packets, and what the table sends the seat arrives at the client. The other three seats
// are the server's computer players, so the client sits at seat 0.

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "server/account.h"
#include "server/table.h"
#include "support/harness.h"

namespace tarvel::testing {

class ServerTable : private server::TableLinks {
 public:
  // The client is started with commandLine; its login seats it.
  ServerTable(Harness& harness, const QString& commandLine, std::uint32_t seed = 7);

  // Lets time pass a table tick at a time (less when the table is due sooner), carrying the
  // packets both ways, until done() holds, the client ends or boundMs of game time have passed.
  // Returns done().
  bool RunUntil(const std::function<bool()>& done, std::int64_t boundMs);

  server::Table table;
  static constexpr int kSeat = 0;
  // Everything that reached the client (the login result, then what the table sent the seat),
  // and every packet of the client's the table took, with the time.
  std::vector<std::pair<std::int64_t, Packet>> toClient;
  std::vector<std::pair<std::int64_t, Packet>> fromClient;

 private:
  void Deliver(int tableId, int seat, const Packet& packet) override;
  void Release(int, int) override {}
  void Step();

  Harness& h_;
  server::Account account_;
  qsizetype taken_ = 0;
  bool seated_ = false;
  QByteArray pending_;
};

}  // namespace tarvel::testing
