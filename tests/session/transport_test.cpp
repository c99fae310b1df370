/*
 * Tests the Transport on a connected Harness: how received bytes are cut into whole packets (272
 * bytes here) and dispatched one per tick, which server tag is kept and stamped on queued packets,
 * how the send queue handles chat, leave, closed-socket and full-queue cases, and how the receive
 * side reacts to a full ring, garbage bytes and a silent server during a deal. Arriving bytes go
 * into ReceiveRing; dispatch starts two ticks after an arrival and then takes one packet per tick
 * while a backlog remains. Outgoing packets pass through SendRing and leave one per tick stamped
 * with the stored tag.
 */
#include <gtest/gtest.h>

#include "support/harness.h"
#include "wire/dealmessages.h"
#include "wire/packettext.h"
#include "wire/seatmessages.h"

namespace tarvel::testing {
namespace {

// A type no handler acts on, so only framing, tag and timing are observed.
constexpr std::uint8_t kUnhandledType = 30;

class TransportTest : public ::testing::Test {
 protected:
  // Connects with own seat bit 4; packets built below use the same 4.
  void SetUp() override { h.Connect(/*ownSeatBit=*/4); }
  ServerTag Tag() const { return h.client.transport.StoredTag; }
  Harness h;
};

TEST_F(TransportTest, PartialPacketWaitsForItsLastByte) {
  const QByteArray bytes = ServerPacket(kUnhandledType, 0, {7, 9}).ToByteArray();
  // All but the last byte of one packet: however many ticks pass, an incomplete packet is never
  // dispatched.
  h.DeliverBytes(bytes.left(271));
  h.Ticks(10);
  EXPECT_EQ(Tag(), ServerTag{}) << "271 bytes must not dispatch";
  h.DeliverBytes(bytes.right(1));
  h.Ticks(1);
  EXPECT_EQ(Tag(), ServerTag{}) << "dispatch starts two ticks after the arrival";
  h.Ticks(1);
  EXPECT_EQ(Tag(), (ServerTag{7, 9}));
}

TEST_F(TransportTest, PacketsOfOneArrivalDispatchOnConsecutiveTicks) {
  h.Deliver({ServerPacket(kUnhandledType, 0, {0, 1}), ServerPacket(kUnhandledType, 0, {0, 2}),
             ServerPacket(kUnhandledType, 0, {0, 3})});
  std::vector<std::uint8_t> seen;
  for (int tick = 0; tick < 6; ++tick) {
    h.Ticks(1);
    seen.push_back(Tag().low);
  }
  // Tick 1 settles, ticks 2 to 4 dispatch tags 1, 2 and 3, and the tag then stays at 3 with the
  // backlog drained.
  EXPECT_EQ(seen, (std::vector<std::uint8_t>{0, 1, 2, 3, 3, 3}));
  EXPECT_FALSE(h.client.transport.ReceiveBacklog);
}

TEST(ReceiveDuty, SteadyArrivalsAreDispatchedInOrderOnePerTickWithoutStarving) {
  constexpr int kCount = 60;
  for (const int gapMs : {20, 40, 60}) {
    SCOPED_TRACE(gapMs);
    Harness h;
    h.Connect(4);
    // Packet i carries tag i, so the stored tag tells how far dispatch has come.
    std::vector<std::int64_t> arrival(kCount + 1);
    for (int i = 1; i <= kCount; ++i) {
      // Expected arrival of packet i, used for the lateness bound below.
      arrival[i] = h.clock.Now() + static_cast<std::int64_t>(i) * gapMs;
      h.clock.RunLater(i * gapMs, [&h, i] {
        h.Deliver(ServerPacket(
            kUnhandledType, 0,
            ServerTag{static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)}));
      });
    }
    int done = 0;
    std::int64_t previous = 0;
    // Four ticks per packet bound the loop should dispatch stall.
    for (int tick = 0; tick < 4 * kCount && done < kCount; ++tick) {
      h.Ticks(1);
      const ServerTag tag = h.client.transport.StoredTag;
      // The two tag bytes rebuild i; packet 60, for example, carries tag {0, 60}.
      const int seen = tag.high * 256 + tag.low;
      ASSERT_TRUE(seen == done || seen == done + 1) << "in order, at most one per tick";
      if (seen == done) continue;
      done = seen;
      // Two ticks to settle after an arrival, then no wait behind a backlog.
      const std::int64_t bound =
          std::max(arrival[done] + 3 * kTableTickMs, previous + kTableTickMs);
      EXPECT_LE(h.clock.Now(), bound) << "packet " << done << " starved";
      previous = h.clock.Now();
    }
    EXPECT_EQ(done, kCount);
    EXPECT_FALSE(h.host.Ended());
  }
}

TEST_F(TransportTest, ServerTagKeptFromEveryTypeButReconnectResult) {
  // Type 5 and the unhandled type replace StoredTag; a ReconnectResult packet leaves it as it was.
  h.DeliverAndDispatch(ServerPacket(5, 0, {1, 1}));
  EXPECT_EQ(Tag(), (ServerTag{1, 1}));
  h.DeliverAndDispatch(ServerPacket(MessageType::ReconnectResult, 0, {9, 9}));
  EXPECT_EQ(Tag(), (ServerTag{1, 1}));
  h.DeliverAndDispatch(ServerPacket(kUnhandledType, 0, {2, 3}));
  EXPECT_EQ(Tag(), (ServerTag{2, 3}));
}

TEST_F(TransportTest, QueuedPacketsCarryTheTagAndLeaveOnePerTick) {
  h.DeliverAndDispatch(ServerPacket(kUnhandledType, 0, {0xAB, 0xCD}));
  h.ClearSent();
  for (std::uint8_t sub = 1; sub <= 3; ++sub) {
    h.client.transport.SendPacket(BuildPlayRequest({4, sub, 0, {}}));
  }
  // One tick sends one packet; two more ticks send the other two.
  h.Ticks(1);
  ASSERT_EQ(h.Sent().size(), 1u);
  h.Ticks(2);
  const auto sent = h.Sent();
  ASSERT_EQ(sent.size(), 3u);
  for (std::uint8_t i = 0; i < 3; ++i) {
    // SubCode carries the 1 to 3 given to BuildPlayRequest, so it reveals the send order.
    EXPECT_EQ(sent[i].SubCode(), i + 1) << "queue order";
    EXPECT_EQ(sent[i].Tag(), (ServerTag{0xAB, 0xCD}));
  }
}

TEST_F(TransportTest, KeepAliveIsTheBareHeader) {
  h.client.timers[timername::kKeepAlive].SetEnabled(true);
  // Past 5000 ms plus a tick, exactly one keep-alive has gone out, with no body beyond the header.
  h.Advance(5000 + kTableTickMs);
  const auto sent = h.Sent(MessageType::KeepAlive);
  ASSERT_EQ(sent.size(), 1u);
  Packet expected(ToByte(MessageType::KeepAlive), 4);
  EXPECT_EQ(sent[0], expected);
}

TEST_F(TransportTest, ChatPacketTakesThePendingTextOrIsNotQueuedAtAll) {
  Transport& net = h.client.transport;
  // A chat packet with no pending text is dropped before queueing.
  net.SendPacket(Packet(ToByte(MessageType::ChatMessage), 4));
  EXPECT_EQ(net.SendRing.Queued(), 0u);
  h.client.chat.PendingChatText = QString::fromUtf8("你好");
  net.SendPacket(Packet(ToByte(MessageType::ChatMessage), 4));
  // Queueing takes the pending text into the packet and clears it.
  EXPECT_TRUE(h.client.chat.PendingChatText.isEmpty());
  h.Ticks(1);
  const auto sent = h.Sent(MessageType::ChatMessage);
  ASSERT_EQ(sent.size(), 1u);
  // The sent packet decodes back to the same text.
  EXPECT_EQ(DecodePacketText(sent[0], 16, 216), QString::fromUtf8("你好"));
}

TEST_F(TransportTest, LeavePacketHandsTheTableBackToTheLobby) {
  h.client.transport.SendPacket(BuildContinueOrLeaveRequest({4, continueorleave::kContinue}));
  // A continue answer changes nothing on the lobby side.
  h.Ticks(1);
  EXPECT_TRUE(h.lobby.events.empty());
  EXPECT_EQ(h.Main().state, WindowState::Normal);

  const Packet leave = BuildContinueOrLeaveRequest({4, continueorleave::kLeave});
  h.client.transport.SendPacket(leave);
  // A leave answer, once sent, restores the lobby and minimises the window.
  h.Ticks(1);
  EXPECT_EQ(h.lobby.SysCommands(), std::vector<std::uint32_t>{lobbymsg::kRestore});
  EXPECT_EQ(h.Main().state, WindowState::Minimized);

  // With no lobby present the same leave ends the client instead.
  h.lobby.present = false;
  h.client.transport.SendPacket(leave);
  h.Ticks(1);
  EXPECT_TRUE(h.host.Ended()) << "no lobby to go back to";
}

TEST_F(TransportTest, PacketQueuedWhileClosedIsDropped) {
  h.socket.state = socketstate::kClosed;
  // Link watch off so the closed socket causes no give-back and only the send path is tested.
  h.client.tableTimer.SwitchOff(duty::kLinkWatch);
  h.client.transport.SendPacket(Packet(ToByte(MessageType::PlayRequest), 4));
  h.Ticks(1);
  // The tick drops the packet rather than holding it for a later connection.
  EXPECT_EQ(h.client.transport.SendRing.Queued(), 0u);
  h.socket.state = socketstate::kConnected;
  h.Ticks(5);
  EXPECT_TRUE(h.Sent().empty());
}

TEST_F(TransportTest, FullSendQueueRefusesNewPacketsAndKeepsTheQueued) {
  // Bong timer off so nothing drains while the queue is filled.
  h.client.timers[timername::kBong].SetEnabled(false);
  Transport& net = h.client.transport;
  // 127 packets fill the ring; the 128th is refused and counted, and all queued ones leave once
  // ticking resumes.
  for (int i = 0; i < 127; ++i) net.SendPacket(Packet(ToByte(MessageType::PlayRequest), 4));
  EXPECT_EQ(net.SendRing.Queued(), 127 * kPacketSize);
  net.SendPacket(Packet(ToByte(MessageType::KeepAlive), 4));
  EXPECT_EQ(net.SendRing.Queued(), 127 * kPacketSize);
  EXPECT_EQ(net.RefusedPackets, 1);
  h.client.timers[timername::kBong].SetEnabled(true);
  h.Ticks(130);
  EXPECT_EQ(h.Sent(MessageType::PlayRequest).size(), 127u);
}

TEST_F(TransportTest, FullReceiveRingRestoresTheLobbyAndEnds) {
  h.client.timers[timername::kBong].SetEnabled(false);
  std::vector<Packet> flood(127, ServerPacket(kUnhandledType));
  // The receive ring holds 127 packets; one more arriving restores the lobby and ends the client.
  h.Deliver(flood);
  EXPECT_FALSE(h.host.Ended());
  h.Deliver(ServerPacket(kUnhandledType));
  EXPECT_TRUE(h.host.Ended());
  EXPECT_EQ(h.lobby.SysCommands(), std::vector<std::uint32_t>{lobbymsg::kRestore});
}

TEST_F(TransportTest, GarbageIsCutIntoPacketsAndIgnored) {
  QByteArray garbage;
  // Scrambled bytes: 40 whole packets plus 100 bytes, delivered in 997-byte chunks that cross
  // packet boundaries.
  for (int i = 0; i < 272 * 40 + 100; ++i) garbage.append(static_cast<char>((i * 131 + 7) % 256));
  // Avoid types that have handlers so only the framing is exercised.
  for (qsizetype i = 3; i < garbage.size(); i += 272) garbage[i] = static_cast<char>(200);
  for (int chunk = 0; chunk < garbage.size(); chunk += 997) h.DeliverBytes(garbage.mid(chunk, 997));
  h.Ticks(100);
  EXPECT_FALSE(h.host.Ended());
  // The 100 bytes left after the 40 packets remain queued as an incomplete packet.
  EXPECT_EQ(h.client.transport.ReceiveRing.Queued(), 100u) << "the partial tail waits";
}

TEST_F(TransportTest, SilentServerDuringADealGivesTheTableBack) {
  phase::DealStarted(h.client.table);
  // One packet restarts the silence count after the deal starts.
  h.DeliverAndDispatch(ServerPacket(kUnhandledType));
  // 5000 receive runs, one every second tick.
  h.Ticks(2 * 4998);
  EXPECT_EQ(h.socket.state, socketstate::kConnected);
  h.Ticks(4);
  EXPECT_EQ(h.socket.state, socketstate::kClosed);
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
  EXPECT_EQ(h.lobby.SysCommands(), std::vector<std::uint32_t>{lobbymsg::kRestore});
  // The disconnection text replaces the system message.
  EXPECT_EQ(h.Main(mainform::Sysmsg, 0).lines,
            QStringList{QString::fromUtf8("已经与服务器断开连接，请重新入座！")});
}

TEST_F(TransportTest, PacketsKeepASilentDealAlive) {
  phase::DealStarted(h.client.table);
  // Each packet restarts the count: 30 stretches of 400 runs total 12000, well past 5000 but never
  // 5000 in a row.
  for (int i = 0; i < 30; ++i) {
    h.DeliverAndDispatch(ServerPacket(kUnhandledType));
    h.Ticks(2 * 400);
  }
  EXPECT_EQ(h.socket.state, socketstate::kConnected);
}

}  // namespace
}  // namespace tarvel::testing
