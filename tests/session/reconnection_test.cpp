/*
 * Drives the client's reconnection cycle through the test harness with simulated time: a player is
 * seated in a deal, the link is cut, and the clock is advanced to watch the attempt timer. Every
 * fixture test starts from the same point, with the drop noticed, nothing yet sent and the
 * keep-alive timer still running. The tests check the spacing of attempts, the limit of
 * kMaxReconnectAttempts, and that a connected attempt sends a Reconnect packet carrying the last
 * stored tag before anything else. They also cover each way the cycle ends: accepted, refused,
 * given up, deal over or player gone.
 */
#include "client/session/reconnection.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "wire/login.h"

namespace tarvel::testing {
namespace {

// Two distinct tags let the tests tell that the reconnect packet carries the tag of the last
// packet dispatched, not that of the login result.
constexpr ServerTag kLoginTag{0x12, 0x34};
constexpr ServerTag kLastTag{0x55, 0x66};
// Packets of this type are used only to move the stored tag; SeatInADeal sends one as its last
// packet.
constexpr std::uint8_t kUnhandledType = 30;
// The link watch runs every second tick: a drop is noticed within this.
constexpr int kNoticeMs = 2 * kTableTickMs;

// Takes the packet by value so a freshly built packet can be retagged inside one expression.
Packet Tagged(Packet p, ServerTag tag) {
  p.SetTag(tag);
  return p;
}

// The first three cards of a deal at seat 1.
Packet FirstDeal(ServerTag tag) {
  // SeatInADeal tags this with kLoginTag, so only the packet after it leaves kLastTag stored.
  return Tagged(
      DealFirstPacket(1, 1, 2,
                      {MakeCardWord(suit::kHearts, 8, 1), MakeCardWord(suit::kSpades, 9, 2),
                       MakeCardWord(suit::kClubs, 10, 3)}),
      tag);
}

// Started on a direct line, logged in, dealt into a deal; the last packet before the break
// carries kLastTag.
void SeatInADeal(Harness& h) {
  h.StartDirect();
  // Four ticks let the client finish its login duty before any server packet arrives.
  h.Ticks(4);
  h.DeliverAndDispatch(Tagged(LoginResultPacket(login::kAccepted), kLoginTag));
  h.DeliverAndDispatch(FirstDeal(kLoginTag));
  // Dispatched last, so the stored tag is kLastTag when the link drops.
  h.DeliverAndDispatch(Tagged(ServerPacket(kUnhandledType, 1), kLastTag));
  // A failed ASSERT here returns only from this helper; the calling test carries on.
  ASSERT_TRUE(h.client.table.HandInProgress);
  ASSERT_TRUE(h.client.transport.SessionActive);
}

// The server side goes away; a connection attempt then stays pending (as to a dead host).
void CutLink(Harness& h) {
  // With connectAtOnce false every attempt's connect stays pending, so attempts keep counting;
  // tests set it true to let the next attempt link up.
  h.socket.connectAtOnce = false;
  h.socket.state = socketstate::kClosed;
  h.client.OnSocketClose();
}

class Reconnecting : public ::testing::Test {
 protected:
  void SetUp() override {
    SeatInADeal(h);
    // Cleared here so Sent() in each test holds only what the reconnection cycle sends.
    h.ClearSent();
    CutLink(h);
    // kNoticeMs covers two table ticks, enough for the link watch to notice the drop and start the
    // cycle.
    h.Advance(kNoticeMs);
  }
  const Reconnection& reconnection() const { return h.client.reconnection; }
  QStringList Messages() { return h.Main(mainform::Sysmsg, 0).lines; }
  Harness h;
};

TEST_F(Reconnecting, BeginsHiddenAndAttemptsEveryThreeSecondsSaying) {
  const Form& window = h.client.screen[frmreconnect::kForm];
  EXPECT_TRUE(window.loaded);
  EXPECT_FALSE(window.visible);
  EXPECT_FALSE(h.client.transport.SessionActive);
  EXPECT_TRUE(h.clock.TimerRunning(timername::kKeepAlive));
  // The baseline already includes the first connection, so the n-th attempt makes the count
  // connects + n.
  const int connects = h.socket.connectCount;

  // The settling tick, then the first attempt three seconds later.
  h.Advance(kAttemptIntervalMs);
  // From the notice, one interval is not enough: the first attempt comes only after
  // kReconnectSettleMs plus one kAttemptIntervalMs.
  EXPECT_EQ(h.socket.connectCount, connects) << "not before three seconds";
  h.Advance(kReconnectSettleMs);
  for (int n = 1; n <= kMaxReconnectAttempts; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(h.socket.connectCount, connects + n);
    EXPECT_EQ(reconnection().AttemptCount, n);
    EXPECT_EQ(h.socket.host, QStringLiteral("game.example"));
    EXPECT_EQ(h.socket.port, 7000);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("正在重新连接服务器... (%1/21)").arg(n)});
    EXPECT_TRUE(h.Main(mainform::Sysmsg, 1).lines.isEmpty());
    EXPECT_FALSE(window.visible);
    // No advance after the last attempt, so the loop ends exactly at the limit.
    if (n < kMaxReconnectAttempts) h.Advance(kAttemptIntervalMs);
  }
  // Each attempt closed the socket before connecting again.
  EXPECT_GE(h.socket.closeCount, kMaxReconnectAttempts);
  EXPECT_TRUE(h.Sent().empty()) << "no connection, nothing sent";
}

TEST_F(Reconnecting, GivesUpOnTheTwentySecondTickAndShowsWhy) {
  // Settle plus 21 intervals reaches the 21st attempt; the lobby has not been told anything yet.
  h.Advance(kReconnectSettleMs + kMaxReconnectAttempts * kAttemptIntervalMs);
  EXPECT_EQ(reconnection().AttemptCount, kMaxReconnectAttempts);
  EXPECT_TRUE(h.lobby.SysCommands().empty());

  // One more interval brings the tick that gives up, and kCloseWaitMs lets the close finish before
  // the lobby is restored and the exit window is shown.
  h.Advance(kAttemptIntervalMs + kCloseWaitMs);
  EXPECT_EQ(h.socket.connectCount, 1 + kMaxReconnectAttempts) << "no 22nd attempt";
  EXPECT_EQ(h.lobby.SysCommands(), (std::vector<std::uint32_t>{lobbymsg::kRestore}));
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
  EXPECT_FALSE(h.client.table.HandInProgress);
  EXPECT_FALSE(h.client.screen[frmreconnect::kForm].loaded);
  auto& exit = h.client.screen[frmotherexit::kForm];
  EXPECT_TRUE(exit.loaded && exit.visible && exit.topmost);
  EXPECT_EQ(exit(frmotherexit::Label1).caption,
            QStringLiteral("网络已断开,请退出大厅重新登陆游戏"));
  EXPECT_FALSE(h.host.Ended());
  // Ten more intervals bring no further attempt once the cycle has given up.
  h.Advance(10 * kAttemptIntervalMs);
  EXPECT_EQ(h.socket.connectCount, 1 + kMaxReconnectAttempts);
}

TEST_F(Reconnecting, ConnectedAttemptSendsTheReconnectPacketWithTheLastTagAndIsAccepted) {
  h.socket.connectAtOnce = true;
  h.Advance(kReconnectSettleMs + kAttemptIntervalMs);
  // These ticks run the login duty, which here sends the login packet turned into a Reconnect
  // packet.
  h.Ticks(4);  // the login duty
  const auto sent = h.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0],
            AsReconnect(*BuildLogin({QStringLiteral("alice"), QStringLiteral("k9")}), kLastTag));
  EXPECT_TRUE(h.client.transport.LoginPending);

  // The next tick of the attempt timer sees the connection and stops.
  h.Advance(kAttemptIntervalMs);
  EXPECT_FALSE(reconnection().Active());
  EXPECT_FALSE(h.client.screen[frmreconnect::kForm].loaded);
  EXPECT_EQ(h.socket.connectCount, 2);

  h.DeliverAndDispatch(BuildReconnectResult({reconnect::kAccepted}));
  EXPECT_TRUE(h.client.transport.SessionActive);
  EXPECT_TRUE(reconnection().Reconnected);
  EXPECT_FALSE(h.client.transport.LoginPending) << "the lobby is not told the login is awaited";
  EXPECT_EQ(h.client.transport.StoredTag, kLastTag) << "the result carries no tag";
  EXPECT_EQ(Messages(), QStringList{QStringLiteral("正在重连服务器，请等待...！")});
  EXPECT_TRUE(h.client.table.HandInProgress);

  // A later break starts the cycle anew.
  CutLink(h);
  h.Advance(kNoticeMs);
  EXPECT_TRUE(reconnection().Active());
  EXPECT_EQ(reconnection().AttemptCount, 0);
}

TEST_F(Reconnecting, NothingGoesBeforeTheReconnectPacketOnTheNewLink) {
  h.socket.connectAtOnce = true;
  h.Advance(kReconnectSettleMs + kAttemptIntervalMs);
  // The keep-alive timer runs while the link is down; one falls due as the attempt connects.
  h.client.transport.KeepAliveTick();
  h.Ticks(4);
  const auto sent = h.Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0].Type(), ToByte(MessageType::Reconnect)) << "the server takes nothing before it";
  h.ClearSent();
  h.client.transport.KeepAliveTick();
  // Exactly one keep-alive goes out within two ticks once the Reconnect packet has been sent.
  h.Ticks(2);
  EXPECT_EQ(h.Sent(MessageType::KeepAlive).size(), 1u) << "after it, packets go again";
}

TEST_F(Reconnecting, RefusedResultShowsTheBoxThenRestoresTheLobbyAndEnds) {
  h.socket.connectAtOnce = true;
  h.Advance(kReconnectSettleMs + kAttemptIntervalMs);
  h.Ticks(4);
  // A result byte other than reconnect::kAccepted counts as refused; 0 is used here.
  h.DeliverAndDispatch(BuildReconnectResult({0}));
  ASSERT_EQ(h.host.messages.size(), 1u);
  EXPECT_EQ(h.host.messages[0].text, QStringLiteral("重连服务器失败，退出后请重新入座！"));
  EXPECT_EQ(h.host.messages[0].title, QStringLiteral("Tarvel"));
  // Nothing happens behind the box, even when the server hangs up.
  h.socket.state = socketstate::kClosed;
  h.Advance(10 * kAttemptIntervalMs);
  EXPECT_EQ(h.socket.connectCount, 2);
  EXPECT_FALSE(h.host.Ended());
  // Only dismissing the box restores the lobby and ends the client.
  h.host.DismissMessage();
  EXPECT_EQ(h.lobby.SysCommands(), (std::vector<std::uint32_t>{lobbymsg::kRestore}));
  EXPECT_TRUE(h.host.Ended());
}

TEST_F(Reconnecting, AttemptsStopWhenTheDealEndsMeanwhile) {
  h.Advance(kReconnectSettleMs + kAttemptIntervalMs);
  ASSERT_EQ(reconnection().AttemptCount, 1);
  // The deal ends between attempts, giving the link-down, no-hand, under-the-limit case that the
  // step table below maps to DealOver.
  phase::DealEnded(h.client.table);
  h.Advance(kAttemptIntervalMs);
  EXPECT_FALSE(reconnection().Active());
  h.Advance(5 * kAttemptIntervalMs);
  // Still 2: the first connection and the one attempt made before the deal ended.
  EXPECT_EQ(h.socket.connectCount, 2);
  EXPECT_TRUE(h.lobby.SysCommands().empty()) << "the table stays until the lobby or player acts";
}

TEST_F(Reconnecting, LeavingMeanwhileEndsTheAttempts) {
  h.Advance(kReconnectSettleMs + kAttemptIntervalMs);
  // The lobby's leave command arrives mid-cycle; after kCloseWaitMs no attempt follows and, unlike
  // giving up, the exit window stays hidden.
  h.LobbySends(lobbymsg::kLeave);
  h.Advance(kCloseWaitMs);
  EXPECT_FALSE(reconnection().Active());
  const int connects = h.socket.connectCount;
  h.Advance(30 * kAttemptIntervalMs);
  EXPECT_EQ(h.socket.connectCount, connects);
  EXPECT_FALSE(h.client.screen[frmotherexit::kForm].visible);
}

TEST_F(Reconnecting, ConnectionLostAgainBeforeTheResultStartsOver) {
  h.socket.connectAtOnce = true;
  h.Advance(kReconnectSettleMs + kAttemptIntervalMs);
  // The attempt connects and sends its Reconnect packet, and the next interval stops the timer,
  // but no result arrives before the second cut.
  h.Ticks(4);
  h.Advance(kAttemptIntervalMs);
  ASSERT_FALSE(reconnection().Active());
  CutLink(h);
  h.Advance(kNoticeMs);
  EXPECT_TRUE(reconnection().Active());
  h.Advance(kReconnectSettleMs + kAttemptIntervalMs);
  EXPECT_EQ(reconnection().AttemptCount, 1);
}

TEST_F(Reconnecting, PartOfAPacketCutOffWithTheOldLinkDoesNotShiftTheNewOne) {
  // The first 100 bytes of a packet arrive on the old link and are never completed; the later tag
  // check shows the new link's packets are read from their own first byte.
  h.DeliverBytes(ServerPacket(kUnhandledType, 1, {9, 9}).ToByteArray().left(100));
  h.socket.connectAtOnce = true;
  h.Advance(kReconnectSettleMs + kAttemptIntervalMs);
  h.Ticks(4);
  h.DeliverAndDispatch(BuildReconnectResult({reconnect::kAccepted}));
  h.DeliverAndDispatch(Tagged(ServerPacket(kUnhandledType, 1), {0x77, 0x88}));
  EXPECT_EQ(h.client.transport.StoredTag, (ServerTag{0x77, 0x88}));
  EXPECT_TRUE(h.client.transport.SessionActive);
}

// Without a hand in progress a break is not retried: after the close wait the lobby is restored
// and the connection count stays at the first one.
TEST(Reconnection, ABreakOutsideADealNeverLoadsTheReconnectWindow) {
  Harness h;
  h.StartDirect();
  h.Ticks(4);
  h.DeliverAndDispatch(LoginResultPacket(login::kAccepted));
  CutLink(h);
  h.Advance(kNoticeMs + kCloseWaitMs);
  EXPECT_FALSE(h.client.screen[frmreconnect::kForm].loaded);
  EXPECT_FALSE(h.client.reconnection.Active());
  EXPECT_EQ(h.lobby.SysCommands(), (std::vector<std::uint32_t>{lobbymsg::kRestore}));
  h.Advance(10 * kAttemptIntervalMs);
  EXPECT_EQ(h.socket.connectCount, 1);
}

// Once an attempt has been made, a later connect request from the lobby also sends a Reconnect
// packet with kLastTag.
TEST(Reconnection, AfterAnAttemptTheLobbysConnectRequestSendsTheReconnectType) {
  Harness h;
  SeatInADeal(h);
  CutLink(h);
  h.Advance(kNoticeMs + kReconnectSettleMs + kAttemptIntervalMs);
  // The player leaves; the lobby later asks for a new connection.
  h.LobbySends(lobbymsg::kLeave);
  h.Advance(kCloseWaitMs);
  h.ClearSent();
  h.socket.connectAtOnce = true;
  h.LobbySends(lobbymsg::kConnect);
  h.Ticks(4);
  const auto sent = h.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Type(), ToByte(MessageType::Reconnect));
  EXPECT_EQ(sent[0].Tag(), kLastTag);
}

TEST(Reconnection, ThroughTheProxyEachAttemptRunsTheHandshakeAndFailuresShowNoBox) {
  Harness h;
  // The start line names a proxy, so each connection goes to it first and runs the proxy
  // handshake.
  h.Start(QStringLiteral("alice$k9$10.1.2.3$3000$Room$5$proxy.example$1080$$$0$$$"));
  auto deliver = [&h](std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(static_cast<char>(v));
    h.DeliverBytes(out);
  };
  // These two replies finish the proxy handshake for the first connection, after which game
  // packets flow.
  deliver({5, 0});
  deliver({5, 0, 0, 1, 127, 0, 0, 1, 0, 80});
  h.DeliverAndDispatch(Tagged(LoginResultPacket(login::kAccepted), kLoginTag));
  // Here the deal packet carries kLastTag, so that is the tag the later Reconnect packet must
  // repeat.
  h.DeliverAndDispatch(FirstDeal(kLastTag));
  ASSERT_TRUE(h.client.table.HandInProgress);
  h.socket.state = socketstate::kClosed;
  h.client.OnSocketClose();
  h.ClearSent();
  // Notice, settle and one interval bring the first attempt.
  h.Advance(kNoticeMs + kReconnectSettleMs + kAttemptIntervalMs);

  // The attempt connects to the proxy and greets it; the proxy cannot reach the server.
  EXPECT_EQ(h.socket.host, QStringLiteral("proxy.example"));
  EXPECT_EQ(h.socket.sent, QByteArray("\x05\x02\x00\x02", 4));
  deliver({5, 0});
  deliver({5, 5, 0, 1, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(h.host.messages.empty()) << "the attempts go on without a box";
  // The socket was connected to the proxy, but the game link was not up: attempts go on.
  h.socket.state = socketstate::kConnected;
  h.ClearSent();
  h.Advance(kAttemptIntervalMs);
  // The second attempt writes the same greeting again, so the handshake restarts with each
  // attempt.
  EXPECT_EQ(h.client.reconnection.AttemptCount, 2);
  EXPECT_EQ(h.socket.sent, QByteArray("\x05\x02\x00\x02", 4));
  deliver({5, 0});
  h.ClearSent();
  // Sent is cleared between the two replies, so what follows is only what completing the handshake
  // set off: one Reconnect packet with kLastTag.
  deliver({5, 0, 0, 1, 127, 0, 0, 1, 0, 80});
  const auto sent = h.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Type(), ToByte(MessageType::Reconnect));
  EXPECT_EQ(sent[0].Tag(), kLastTag);
  h.Advance(kAttemptIntervalMs);
  // The following interval finds the game link up and ends the cycle.
  EXPECT_FALSE(h.client.reconnection.Active());
}

// A link that is up gives Connected whatever the count or hand; with the link down, 21 attempts
// give GiveUp even without a hand, so the limit is tested before the deal; below it, a hand gives
// Attempt and no hand gives DealOver, as in the row with 3 attempts.
TEST(AttemptSteps, FollowTheLinkTheCountAndTheDeal) {
  struct Case {
    bool linkUp;
    int attempts;
    bool hand;
    AttemptStep step;
  } cases[] = {
      {true, 0, true, AttemptStep::Connected}, {true, 21, false, AttemptStep::Connected},
      {false, 20, true, AttemptStep::Attempt}, {false, 21, true, AttemptStep::GiveUp},
      {false, 21, false, AttemptStep::GiveUp}, {false, 3, false, AttemptStep::DealOver},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextAttemptStep(c.linkUp, c.attempts, c.hand), c.step)
        << c.linkUp << " " << c.attempts << " " << c.hand;
  }
}

}  // namespace
}  // namespace tarvel::testing
