// The socket hands the client no more than its receive ring holds: whatever the server sends
// beyond that waits in the connection and comes in, in order, as the ring is dispatched.

#include <gtest/gtest.h>

#include <numeric>

#include "support/harness.h"

namespace tarvel::testing {
namespace {

constexpr std::uint8_t kUnhandledType = 30;

// A packet the client only takes the tag of; the tag numbers it, from 1 (the tag before the
// first packet is 0).
Packet Numbered(int n) {
  return ServerPacket(kUnhandledType, 0,
                      {static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n & 0xFF)});
}
int NumberOf(ServerTag tag) { return tag.high * 256 + tag.low; }

QByteArray Batch(int first, int count) {
  QByteArray bytes;
  for (int n = first; n < first + count; ++n) bytes += Numbered(n).ToByteArray();
  return bytes;
}

struct Burst {
  const char* name;
  std::vector<int> writes;  // packets per write of the server, back to back
};

class ReadRoom : public ::testing::TestWithParam<Burst> {
 protected:
  void SetUp() override {
    h.StartDirect();
    h.socket.Wire(h.clock, [this](const QByteArray& bytes) { h.client.OnDataArrival(bytes); });
    h.Ticks(4);  // logged in
  }
  // Ticks n times, or until nothing waits when n is 0, noting each packet dispatched.
  void Run(int n = 0) {
    const Transport& net = h.client.transport;
    const auto waiting = [&] { return net.ReceiveRing.Queued() > 0 || !h.socket.unread.isEmpty(); };
    for (int tick = 0; n > 0 ? tick < n : (tick < 10000 && waiting()); ++tick) {
      const ServerTag before = net.StoredTag;
      h.Ticks(1);
      if (net.StoredTag != before) dispatched.push_back(NumberOf(net.StoredTag));
    }
  }
  std::vector<int> dispatched;
  Harness h;
};

TEST_P(ReadRoom, WhatTheRingCannotHoldWaitsInTheSocketAndNothingIsLostOrReordered) {
  int total = 0;
  for (int count : GetParam().writes) {
    h.socket.PeerSends(Batch(total + 1, count));
    total += count;
  }
  const auto sentBytes = static_cast<std::size_t>(total) * kPacketSize;
  const std::size_t held = std::min(sentBytes, kRingSize - 1);
  EXPECT_EQ(h.client.transport.ReceiveRing.Queued(), held);
  EXPECT_EQ(static_cast<std::size_t>(h.socket.unread.size()), sentBytes - held)
      << "the rest stays in the connection";
  EXPECT_FALSE(h.host.Ended());

  // The server goes on sending while the backlog is dispatched.
  Run(40);
  h.socket.PeerSends(Batch(total + 1, 30));
  total += 30;
  Run();
  EXPECT_FALSE(h.host.Ended());
  EXPECT_TRUE(h.socket.unread.isEmpty());
  std::vector<int> all(static_cast<std::size_t>(total));
  std::iota(all.begin(), all.end(), 1);
  EXPECT_EQ(dispatched, all) << "every packet once, in the server's order";
}

INSTANTIATE_TEST_SUITE_P(Bursts, ReadRoom,
                         ::testing::Values(Burst{"far_more_than_the_ring", {200}},
                                           Burst{"ring_nearly_full", {120, 10}},
                                           Burst{"ring_one_packet_short", {127, 1, 1}},
                                           Burst{"fits", {60}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvel::testing
