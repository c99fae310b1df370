/*
 * Runs a server-side table in step with a Harness client on one virtual clock, with one human seat
 * and three computer players. Each Step forwards the client's newly sent packets to the table,
 * hands the table's packets for the client over as one arrival, then advances the clock and the
 * table. The client's first Login is answered here with an accepted result and seats it. toClient
 * and fromClient log every packet with its time.
 */
#include "support/servertable.h"

#include <algorithm>

#include "wire/login.h"

namespace tarvel::testing {
namespace {

constexpr ServerTag kTag{0x12, 0x34};

server::TableConfig Config() {
  server::TableConfig config;
  config.room = QStringLiteral("test");
  config.computerPlayers = 3;
  return config;
}

}  // namespace

ServerTable::ServerTable(Harness& harness, const QString& commandLine, std::uint32_t seed)
    : table(1, Config(), *this, seed, harness.clock.Now()),
      h_(harness),
      account_(server::NewAccount(QStringLiteral("alice"), 1)) {
  h_.host.autoDismiss = true;
  h_.Start(commandLine);
}

void ServerTable::Deliver(int, int to, const Packet& packet) {
  // Packets for other seats are dropped; only kSeat's are logged and queued for the next Step.
  if (to != kSeat) return;
  toClient.emplace_back(h_.clock.Now(), packet);
  pending_ += packet.ToByteArray();
}

void ServerTable::Step() {
  const std::int64_t now = h_.clock.Now();
  // The client's packets go to the table; its login takes the seat, as the server's accept does.
  for (; taken_ + static_cast<qsizetype>(kPacketSize) <= h_.socket.sent.size();
       taken_ += kPacketSize) {
    const Packet p = Packet::FromBytes(h_.socket.sent.mid(taken_, kPacketSize));
    if (!seated_) {
      // Until seated, any packet other than Login is skipped.
      if (p.Type() != ToByte(MessageType::Login)) continue;
      const server::TableConfig& config = table.Config();
      Packet accepted = BuildLoginResult({login::kAccepted,
                                          static_cast<std::uint8_t>(config.turnSeconds),
                                          static_cast<std::uint8_t>(config.missedTurnLimit),
                                          {}});
      accepted.SetTag(kTag);
      toClient.emplace_back(now, accepted);
      pending_ += accepted.ToByteArray();
      table.SeatHuman(kSeat, &account_, kTag, now);
      seated_ = true;
      continue;
    }
    fromClient.emplace_back(now, p);
    table.OnPacket(kSeat, p, now);
  }
  if (!pending_.isEmpty()) {
    const QByteArray bytes = std::exchange(pending_, {});
    h_.DeliverBytes(bytes);
  }
  std::int64_t step = kTableTickMs;
  // A step is one table tick unless the table has something due sooner. A deadline 7 ms ahead
  // advances the clock 7 ms, and one already past still advances it 1 ms.
  if (const auto due = table.NextDue()) step = std::clamp<std::int64_t>(*due - now, 1, step);
  h_.Advance(step);
  table.Advance(h_.clock.Now());
}

bool ServerTable::RunUntil(const std::function<bool()>& done, std::int64_t boundMs) {
  const std::int64_t end = h_.clock.Now() + boundMs;
  while (!done() && !h_.client.Ended() && h_.clock.Now() < end) Step();
  return done();
}

}  // namespace tarvel::testing
