// Every wait for the other side ends: a server that takes the connection but never answers the
// login, and a connect mode that names no way to connect, leave the player with a message and
// the lobby, never with "正在连接服务器..." for good.

#include <gtest/gtest.h>

#include "client/session/proxy.h"
#include "support/harness.h"
#include "wire/login.h"

namespace tarvel::testing {
namespace {

const QString kSilentServer = QStringLiteral("服务器没有回应，请稍后重新入座！");

QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

struct Route {
  const char* name;
  QString line;
  std::vector<QByteArray> proxyReplies;  // up to the open tunnel
};

const Route kRoutes[] = {
    {"direct", QStringLiteral("alice$k9$game.example$7000$Room$0$$0$$$0$$$"), {}},
    {"through_a_proxy",
     QStringLiteral("alice$k9$10.1.2.3$3000$Room$5$proxy.example$1080$$$0$$$"),
     {Bytes({5, 0}), Bytes({5, 0, 0, 1, 127, 0, 0, 1, 0x04, 0x38})}},
};

class SilentServer : public ::testing::TestWithParam<Route> {
 protected:
  // Started; the login is out, on the connection or through the tunnel.
  void SetUp() override {
    h.Start(GetParam().line);
    for (const QByteArray& reply : GetParam().proxyReplies) {
      h.ClearSent();
      h.DeliverBytes(reply);
    }
    for (int tick = 0; tick < 10 && h.Sent(MessageType::Login).empty(); ++tick) h.Ticks(1);
    ASSERT_EQ(h.Sent(MessageType::Login).size(), 1u);
    h.ClearSent();
  }
  Harness h;
};

TEST_P(SilentServer, AfterTheLoginTheTableGoesBackToTheLobbyWithAMessage) {
  h.Advance(kLoginAnswerWaitMs - kConnectPollMs);
  EXPECT_TRUE(h.host.messages.empty());
  EXPECT_TRUE(h.lobby.SysCommands().empty());
  h.Advance(kConnectPollMs + kCloseWaitMs);
  ASSERT_EQ(h.host.messages.size(), 1u);
  EXPECT_EQ(h.host.messages[0].text, kSilentServer);
  EXPECT_EQ(h.lobby.SysCommands(), (std::vector<std::uint32_t>{lobbymsg::kRestore}));
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
  EXPECT_NE(h.socket.state, socketstate::kConnected);
  EXPECT_FALSE(h.Main(mainform::Sysmsg, 0).lines.contains(QStringLiteral("正在连接服务器...")));
  EXPECT_FALSE(h.host.Ended()) << "ready for the lobby's next connect request";
}

TEST_P(SilentServer, AnyAnswerInTimeEndsTheWait) {
  h.Advance(kLoginAnswerWaitMs - 1000);
  h.DeliverBytes(LoginResultPacket(login::kAccepted).ToByteArray().first(100));
  h.Advance(kLoginAnswerWaitMs);
  EXPECT_TRUE(h.host.messages.empty());
  EXPECT_TRUE(h.lobby.SysCommands().empty());
  EXPECT_EQ(h.socket.state, socketstate::kConnected);
}

INSTANTIATE_TEST_SUITE_P(Routes, SilentServer, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

// After a break in a deal, a server that takes the new connection but never answers the
// Reconnect costs one attempt; the attempts go on from there and stay bounded.
TEST(SilentServerAfterABreak, CountsAsAFailedAttemptAndTheAttemptsStayBounded) {
  Harness h;
  h.StartDirect();
  h.Ticks(4);
  h.DeliverAndDispatch(LoginResultPacket(login::kAccepted));
  h.DeliverAndDispatch(
      DealFirstPacket(1, 1, 2,
                      {MakeCardWord(suit::kHearts, 8, 1), MakeCardWord(suit::kSpades, 9, 2),
                       MakeCardWord(suit::kClubs, 10, 3)}));
  ASSERT_TRUE(h.client.table.HandInProgress);
  h.socket.state = socketstate::kClosed;
  h.client.OnSocketClose();
  // Settling, then the first attempt, which connects at once and sends the Reconnect.
  constexpr int kMarginMs = 500;
  h.Advance(2 * kTableTickMs + kReconnectSettleMs + kAttemptIntervalMs + 4 * kTableTickMs +
            kMarginMs);
  const Reconnection& reconnection = h.client.reconnection;
  ASSERT_EQ(reconnection.AttemptCount, 1);
  ASSERT_EQ(h.Sent(MessageType::Reconnect).size(), 1u);

  h.Advance(kLoginAnswerWaitMs + kAttemptIntervalMs + kMarginMs);
  EXPECT_EQ(reconnection.AttemptCount, 2) << "counted on, not started over";
  EXPECT_TRUE(h.host.messages.empty()) << "no box while reconnecting";

  // Every further attempt meets the same silence; the give-up comes after the last one.
  const std::int64_t bound = kMaxReconnectAttempts * (kLoginAnswerWaitMs + 2 * kAttemptIntervalMs);
  for (std::int64_t t = 0; t < bound && !h.Window(frmotherexit::kForm).visible; t += 1000) {
    h.Advance(1000);
  }
  EXPECT_TRUE(h.Window(frmotherexit::kForm).visible);
  EXPECT_EQ(h.Sent(MessageType::Reconnect).size(), std::size_t{kMaxReconnectAttempts});
  EXPECT_EQ(h.lobby.SysCommands(), (std::vector<std::uint32_t>{lobbymsg::kRestore}));
  EXPECT_FALSE(h.host.Ended());
}

// A connect mode other than direct (0) or proxy (5) could never connect: start-up fails with a
// message naming the mode, and the player is back at the lobby.
TEST(UnknownConnectMode, FailsStartUpWithTheReasonAndRestoresTheLobby) {
  for (const char* mode : {"1", "4", "6", "255"}) {
    Harness h;
    h.Start(QStringLiteral("alice$k9$game.example$7000$Room$%1$proxy.example$1080$$$0$$$")
                .arg(QLatin1String(mode)));
    ASSERT_EQ(h.host.messages.size(), 1u) << mode;
    EXPECT_EQ(
        h.host.messages[0].text,
        QStringLiteral("游戏启动失败！\n大厅给出的连接方式%1无法识别：只能是0（直接连接）或5（"
                       "通过代理连接）。")
            .arg(QLatin1String(mode)));
    EXPECT_EQ(h.socket.connectCount, 0);
    h.host.DismissMessage();
    EXPECT_EQ(h.lobby.SysCommands(), (std::vector<std::uint32_t>{lobbymsg::kRestore}));
    EXPECT_TRUE(h.host.Ended());
  }
}

}  // namespace
}  // namespace tarvel::testing
