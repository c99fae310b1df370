/*
 * Tests the table timer's duties on a Harness: the login duty that waits for the socket and sends
 * the login once, what happens when the connection never comes up or is refused, how leave and
 * status requests from the lobby end a wait, the link watch that reacts to a drop according to
 * whether a deal is running, and the counters of the periodic duties. While the login duty waits,
 * the tick is suspended and the bong timer is off; when the wait ends the tick resumes, or stops
 * once the table is given back. Giving back minimises the main window and sends the lobby a
 * restore command, or ends the client when no lobby is present.
 */
#include <gtest/gtest.h>

#include "support/harness.h"
#include "wire/login.h"
#include "wire/packettext.h"

namespace tarvel::testing {
namespace {

// A start-up that has begun a direct connection: the login duty is on and the timer runs.
class LoginTest : public ::testing::Test {
 protected:
  // Builds by hand the state a direct start-up leaves: a login packet carrying the name, a socket
  // still connecting to a local port, the bong timer on and the login duty switched on.
  void SetUp() override {
    Packet login(ToByte(MessageType::Login));
    EncodeNameBytes(QStringLiteral("alice"), login, 16, 16);
    h.client.transport.LoginPacket = login;
    h.socket.connectAtOnce = false;
    h.socket.Connect(QStringLiteral("127.0.0.1"), 7000);
    h.client.timers[timername::kBong].SetEnabled(true);
    h.client.tableTimer.SwitchOn(duty::kLogin);
  }
  Harness h;
};

TEST_F(LoginTest, LoginLeavesOnceConnectedAndStartsTheLinkWatch) {
  // After four ticks the duty has posted the connect message and suspended the tick to poll the
  // socket, stopping the bong timer while it waits.
  h.Ticks(4);
  EXPECT_EQ(h.LobbyPosts(), std::vector<std::uint32_t>{lobbymsg::kConnect});
  EXPECT_TRUE(h.Sent().empty());
  EXPECT_TRUE(h.client.tableTimer.TickSuspended());
  EXPECT_FALSE(h.client.timers[timername::kBong].Enabled()) << "the tick waits";

  // A second of still connecting changes nothing; the poll acts only once the state changes.
  h.Advance(1000);
  h.socket.state = socketstate::kConnected;
  h.Advance(kConnectPollMs);
  EXPECT_EQ(h.LobbyPosts(), (std::vector<std::uint32_t>{lobbymsg::kConnect, lobbymsg::kStatus}));
  ASSERT_EQ(h.Sent().size(), 1u);
  // Unlike queued packets, the login leaves at once and carries no server tag.
  EXPECT_EQ(h.Sent()[0], h.client.transport.LoginPacket) << "sent directly, not stamped";
  EXPECT_TRUE(h.client.transport.LoginPending);
  // On success the login duty hands over to the link watch.
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kLogin]);
  EXPECT_TRUE(h.client.tableTimer.DutyOn[duty::kLinkWatch]);
  EXPECT_TRUE(h.client.timers[timername::kBong].Enabled()) << "the tick finished";

  // Forty more ticks prove the login duty does not run again.
  h.Ticks(40);
  EXPECT_EQ(h.Sent().size(), 1u) << "the login goes out once";
}

TEST_F(LoginTest, ConnectionThatNeverComesUpIsALostLink) {
  h.Ticks(4);
  // Past kConnectWaitMs plus one poll the attempt counts as a lost link: window minimised and
  // lobby restored, yet the client keeps running so the lobby can ask again.
  h.Advance(kConnectWaitMs + kConnectPollMs);
  EXPECT_TRUE(h.Sent().empty());
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
  EXPECT_EQ(h.lobby.SysCommands(), std::vector<std::uint32_t>{lobbymsg::kRestore});
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kLogin]);
  EXPECT_FALSE(h.host.Ended());
}

TEST_F(LoginTest, RefusedConnectionEndsTheWaitAtOnce) {
  h.Ticks(4);
  h.socket.state = socketstate::kError;
  // An error state ends the wait on the next poll instead of after the full wait.
  h.Advance(kConnectPollMs);
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
  EXPECT_EQ(h.lobby.SysCommands(), std::vector<std::uint32_t>{lobbymsg::kRestore});
}

TEST(ConnectWait, RefusalBeforeOrDuringTheWaitLeavesTheEngineReadyToConnectAgain) {
  for (const bool beforeFirstRun : {true, false}) {
    SCOPED_TRACE(beforeFirstRun ? "refused before the login duty runs" : "refused while waiting");
    Harness h;
    h.socket.connectAtOnce = false;
    h.StartDirect();
    // Cleared so only the posts caused by the failure are counted.
    h.lobby.events.clear();
    if (beforeFirstRun) {
      // The error is already set when the duty first runs.
      h.socket.state = socketstate::kError;
      h.Ticks(4);
    } else {
      h.Ticks(4);
      h.socket.state = socketstate::kError;
      h.Advance(kConnectPollMs);
    }
    EXPECT_EQ(h.lobby.SysCommands(), std::vector<std::uint32_t>{lobbymsg::kRestore});
    // Whichever way the refusal came, the tick is no longer suspended and the bong timer is
    // stopped, so a later connect request starts afresh.
    EXPECT_FALSE(h.client.tableTimer.TickSuspended());
    EXPECT_FALSE(h.BongRunning()) << "nothing ticks on a closed table";
    h.Advance(1000);

    // The lobby asks again: this time the connection comes up and the session starts.
    h.socket.connectAtOnce = true;
    // A new connect request from the lobby repeats the login with the stored packet.
    h.LobbySends(lobbymsg::kConnect);
    h.Ticks(4);
    EXPECT_EQ(h.Sent(), std::vector<Packet>{h.client.transport.LoginPacket});
    h.DeliverAndDispatch(LoginResultPacket(login::kAccepted));
    EXPECT_TRUE(h.client.transport.SessionActive);
  }
}

TEST(ConnectWait, LeaveOrStatusRequestEndsTheWaitSilently) {
  struct Case {
    std::uint32_t request;
    std::vector<std::uint32_t> answers;
  };
  // A leave request is closed without answer; a status request is answered with the leave message.
  // Neither restores the lobby.
  for (const Case& c : {Case{lobbymsg::kLeave, {}}, Case{lobbymsg::kStatus, {lobbymsg::kLeave}}}) {
    SCOPED_TRACE(c.request);
    Harness h;
    h.socket.connectAtOnce = false;
    h.StartDirect();
    h.Ticks(4);
    ASSERT_TRUE(h.client.tableTimer.TickSuspended());
    h.lobby.events.clear();
    // Baseline, so the test can show the request closes the socket exactly once.
    const int closes = h.socket.closeCount;

    h.LobbySends(c.request);
    h.Advance(1000);
    EXPECT_EQ(h.LobbyPosts(), c.answers);
    EXPECT_TRUE(h.lobby.SysCommands().empty()) << "the lobby did not ask to be restored";
    EXPECT_EQ(h.socket.closeCount, closes + 1) << "closed once";
    EXPECT_FALSE(h.BongRunning());
    EXPECT_FALSE(h.client.tableTimer.TickSuspended());

    // The abandoned attempt coming up late sends nothing.
    h.socket.state = socketstate::kConnected;
    h.Advance(1000);
    EXPECT_TRUE(h.Sent().empty());
  }
}

TEST(GiveBack, NothingTicksAndTheSessionIsInactiveAfterwards) {
  enum class Cause { LinkLost, SilentServer, ConnectionRefused };
  for (const Cause cause : {Cause::LinkLost, Cause::SilentServer, Cause::ConnectionRefused}) {
    SCOPED_TRACE(static_cast<int>(cause));
    Harness h;
    // A refused connection is set up by leaving the socket unconnected, so no login is ever
    // accepted.
    h.socket.connectAtOnce = cause != Cause::ConnectionRefused;
    h.StartDirect();
    h.Ticks(4);
    if (cause != Cause::ConnectionRefused) {
      h.DeliverAndDispatch(LoginResultPacket(login::kAccepted));
      ASSERT_TRUE(h.client.transport.SessionActive);
    }
    switch (cause) {
      case Cause::LinkLost:
        h.socket.state = socketstate::kClosed;
        break;
      case Cause::SilentServer:
        phase::DealStarted(h.client.table);
        h.DeliverAndDispatch(ServerPacket(30));
        // Twice kSilenceLimit ticks, because the receive duty runs every second tick, give
        // kSilenceLimit receive runs without a packet.
        h.Ticks(2 * static_cast<int>(kSilenceLimit));
        break;
      case Cause::ConnectionRefused:
        h.socket.state = socketstate::kError;
        break;
    }
    // Four more ticks let the link watch or login duty notice and give the table back.
    h.Ticks(4);
    ASSERT_EQ(h.lobby.SysCommands(), std::vector<std::uint32_t>{lobbymsg::kRestore});
    EXPECT_FALSE(h.BongRunning());
    EXPECT_FALSE(h.client.transport.SessionActive);
    EXPECT_FALSE(h.client.timers[timername::kKeepAlive].Enabled());
  }
}

TEST(LinkWatch, DropOutsideADealGivesTheSeatUp) {
  Harness h;
  h.Connect();
  // Outside a deal a drop gives the seat up: window minimised, lobby restored, keep-alive stopped
  // and link watch off.
  h.socket.state = socketstate::kClosed;
  h.Ticks(2);
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
  EXPECT_EQ(h.lobby.SysCommands(), std::vector<std::uint32_t>{lobbymsg::kRestore});
  EXPECT_FALSE(h.client.timers[timername::kKeepAlive].Enabled());
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kLinkWatch]);
}

TEST(LinkWatch, DropDuringADealGoesOffline) {
  Harness h;
  h.Connect();
  // During a deal the same drop only marks the session inactive; the keep-alive timer keeps
  // running, the window stays normal and the lobby hears nothing.
  phase::DealStarted(h.client.table);
  h.socket.state = socketstate::kClosed;
  h.Ticks(2);
  EXPECT_FALSE(h.client.transport.SessionActive);
  EXPECT_TRUE(h.client.timers[timername::kKeepAlive].Enabled());
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kLinkWatch]);
  EXPECT_TRUE(h.lobby.events.empty());
  EXPECT_EQ(h.Main().state, WindowState::Normal);
}

TEST(LinkWatch, DropWithTheLobbyGoneEnds) {
  Harness h;
  h.Connect();
  // With no lobby to return to, the drop ends the client, and further ticks do not end it a second
  // time.
  h.lobby.present = false;
  h.socket.state = socketstate::kClosed;
  h.Ticks(2);
  EXPECT_TRUE(h.host.Ended());
  h.Ticks(10);
  EXPECT_EQ(h.host.endCount, 1);
}

TEST(TableTimer, IdleCountersCycleAndBusyDutiesRunOnTheirPeriod) {
  Harness h;
  h.client.timers[timername::kBong].SetEnabled(true);
  TableTimer& t = h.client.tableTimer;
  h.Ticks(3);
  EXPECT_EQ(t.DutyTicks[duty::kReceive], 1) << "period 2: 1, 0, 1";
  // The login counter runs 1, 2, 3 and wraps to 0 on the fourth tick, which is why other tests use
  // four ticks for one login run.
  EXPECT_EQ(t.DutyTicks[duty::kLogin], 3);
  h.Ticks(1);
  EXPECT_EQ(t.DutyTicks[duty::kLogin], 0);
  // DeclareTicks and the bubble counter reach 4 without wrapping, so their periods are longer than
  // four ticks.
  EXPECT_EQ(t.DeclareTicks, 4);
  EXPECT_EQ(t.DutyTicks[duty::kBubble], 4);
}

}  // namespace
}  // namespace tarvel::testing
