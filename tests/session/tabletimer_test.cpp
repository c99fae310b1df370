#include <gtest/gtest.h>

#include "support/harness.h"
#include "wire/packettext.h"

namespace tarvel::testing {
namespace {

// A start-up that has begun a direct connection: the login duty is on and the timer runs.
class LoginTest : public ::testing::Test {
 protected:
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
  h.Ticks(4);
  EXPECT_EQ(h.LobbyPosts(), std::vector<std::uint32_t>{lobbymsg::kConnect});
  EXPECT_TRUE(h.Sent().empty());
  EXPECT_TRUE(h.client.tableTimer.TickSuspended);
  EXPECT_FALSE(h.client.timers[timername::kBong].Enabled()) << "the tick waits";

  h.Advance(1000);
  h.socket.state = socketstate::kConnected;
  h.Advance(kConnectPollMs);
  EXPECT_EQ(h.LobbyPosts(), (std::vector<std::uint32_t>{lobbymsg::kConnect, lobbymsg::kStatus}));
  ASSERT_EQ(h.Sent().size(), 1u);
  EXPECT_EQ(h.Sent()[0], h.client.transport.LoginPacket) << "sent directly, not stamped";
  EXPECT_TRUE(h.client.transport.LoginPending);
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kLogin]);
  EXPECT_TRUE(h.client.tableTimer.DutyOn[duty::kLinkWatch]);
  EXPECT_TRUE(h.client.timers[timername::kBong].Enabled()) << "the tick finished";

  h.Ticks(40);
  EXPECT_EQ(h.Sent().size(), 1u) << "the login goes out once";
}

TEST_F(LoginTest, ConnectionThatNeverComesUpIsALostLink) {
  h.Ticks(4);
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
  h.Advance(kConnectPollMs);
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
  EXPECT_EQ(h.lobby.SysCommands(), std::vector<std::uint32_t>{lobbymsg::kRestore});
}

TEST(LinkWatch, DropOutsideADealGivesTheSeatUp) {
  Harness h;
  h.Connect();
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
  h.client.table.HandInProgress = true;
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
  EXPECT_EQ(t.DutyTicks[duty::kLogin], 3);
  h.Ticks(1);
  EXPECT_EQ(t.DutyTicks[duty::kLogin], 0);
  EXPECT_EQ(t.DeclareTicks, 4);
  EXPECT_EQ(t.DutyTicks[duty::kBubble], 4);
}

}  // namespace
}  // namespace tarvel::testing
