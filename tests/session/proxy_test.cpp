/*
 * Tests the client's SOCKS5 handshake with a proxy: the greeting, the user and password step, the
 * connect request for the game server, and then the login sent through the opened tunnel. The
 * proxy's replies arrive as raw byte deliveries; each is judged only once complete, and any bytes
 * after the connect reply go to the receive ring as the server's packets. Refusals, hang-ups,
 * timeouts and credentials the handshake cannot carry each show one message box, then give the
 * table back or fail start-up. JudgeProxyReply is also checked on its own, step by step.
 */
#include "client/session/proxy.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "wire/login.h"

namespace tarvel::testing {
namespace {

// Each value is truncated to a char, so 0xFF and 255 give the same byte.
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

// Version 5, two methods offered: 0 (no authentication) and 2 (user and password).
const QByteArray kGreeting = Bytes({5, 2, 0, 2});
const QByteArray kChooseNoAuth = Bytes({5, 0});
const QByteArray kChooseUserPassword = Bytes({5, 2});
const QByteArray kCredentialsAccepted = Bytes({1, 0});
// The user and password step: version 1, then length 2 and "ab", then length 3 and "cde".
const QByteArray kCredentials = Bytes({1, 2, 'a', 'b', 3, 'c', 'd', 'e'});
const QByteArray kConnectRequest = Bytes({5, 1, 0, 1, 0x0A, 0x01, 0x02, 0x03, 0x0B, 0xB8});
const QByteArray kConnected = Bytes({5, 0, 0, 1, 127, 0, 0, 1, 0x04, 0x38});

// The fields are '$'-separated. The field after the room (5 here, 0 in the direct lines below)
// selects proxy mode; the proxy host, port, user and password follow.
const QString kProxiedLine =
    QStringLiteral("alice$k9$10.1.2.3$3000$Room$5$proxy.example$1080$ab$cde$0$$$");

// What the client has sent since the last call.
QByteArray TakeSent(Harness& h) {
  QByteArray sent = h.socket.sent;
  h.ClearSent();
  return sent;
}

// A client started in proxy mode for server 10.1.2.3:3000 through proxy.example:1080, with user
// "ab" and password "cde"; the proxy's replies are delivered as data arrivals.
class ProxyTest : public ::testing::Test {
 protected:
  // Each test begins just after the connection to the proxy, with the greeting already sent.
  void SetUp() override { h.Start(kProxiedLine); }
  QByteArray TakeSent() { return testing::TakeSent(h); }
  void ExpectLoginSentThroughTheTunnel() {
    const auto sent = h.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], *BuildLogin({QStringLiteral("alice"), QStringLiteral("k9")}));
    // From here on, arrivals go to the receive ring instead of the handshake.
    EXPECT_TRUE(h.client.transport.ReceiveToRing);
    EXPECT_EQ(h.Main(mainform::Sysmsg, 0).lines,
              QStringList{QStringLiteral("连接代理服务器成功！")});
    EXPECT_EQ(h.LobbyPosts(), (std::vector<std::uint32_t>{lobbymsg::kStatus}));
    EXPECT_TRUE(h.BongRunning());
    EXPECT_TRUE(h.client.transport.LoginPending);
  }
  Harness h;
};

TEST_F(ProxyTest, GreetingCredentialsAndConnectRequestThenTheLoginThroughTheTunnel) {
  EXPECT_EQ(h.socket.host, QStringLiteral("proxy.example"));
  EXPECT_EQ(h.socket.port, 1080);
  EXPECT_FALSE(h.BongRunning()) << "the table engine waits for the tunnel";
  EXPECT_EQ(TakeSent(), kGreeting);
  h.DeliverBytes(kChooseUserPassword);
  EXPECT_EQ(TakeSent(), kCredentials);
  h.DeliverBytes(kCredentialsAccepted);
  EXPECT_EQ(TakeSent(), kConnectRequest);
  EXPECT_TRUE(h.LobbyPosts().empty());
  h.DeliverBytes(kConnected);
  ExpectLoginSentThroughTheTunnel();
  EXPECT_TRUE(h.client.tableTimer.DutyOn[duty::kLinkWatch]);
  // All 10 bytes of the connect reply are consumed by the handshake.
  EXPECT_EQ(h.client.transport.ReceiveRing.Queued(), 0u) << "no byte of the reply is the server's";
}

TEST_F(ProxyTest, ProxyWithoutAuthenticationIsAskedToConnectAtOnce) {
  TakeSent();
  h.DeliverBytes(kChooseNoAuth);
  EXPECT_EQ(TakeSent(), kConnectRequest);
}

TEST_F(ProxyTest, EveryReplyIsJudgedOnlyOnceComplete) {
  TakeSent();
  for (const QByteArray& reply : {kChooseUserPassword, kCredentialsAccepted, kConnected}) {
    // Each reply is fed one byte at a time; nothing may be sent before its last byte arrives.
    for (qsizetype i = 0; i + 1 < reply.size(); ++i) {
      h.DeliverBytes(reply.mid(i, 1));
      EXPECT_TRUE(h.socket.sent.isEmpty()) << "judged after " << i + 1 << " bytes";
    }
    h.DeliverBytes(reply.right(1));
    EXPECT_FALSE(TakeSent().isEmpty()) << "not judged once complete";
  }
  EXPECT_TRUE(h.client.transport.ReceiveToRing);
  EXPECT_EQ(h.client.transport.ReceiveRing.Queued(), 0u);
  // No message box appears, so none of the partial replies was judged a failure.
  EXPECT_TRUE(h.host.messages.empty());
}

// The connect reply is as long as its bound address says; whatever follows it in the same
// arrival is the server's and keeps its framing.
TEST(ProxyTunnel, BytesAfterTheConnectReplyAreTheServersFirstPackets) {
  // Domain reply: type 3, length 9, "localhost", then a 2-byte port, which is 16 bytes in all.
  QByteArray domainReply = Bytes({5, 0, 0, 3, 9});
  domainReply.append("localhost");
  domainReply.append(Bytes({0x1F, 0x90}));
  // IPv6 reply: type 4, 16 address bytes, then a 2-byte port, which is 22 bytes in all.
  QByteArray ipv6Reply = Bytes({5, 0, 0, 4});
  ipv6Reply.append(QByteArray(16, '\1'));
  ipv6Reply.append(Bytes({0, 80}));
  for (const QByteArray& reply : {kConnected, domainReply, ipv6Reply}) {
    SCOPED_TRACE(reply.size());
    Harness h;
    h.Start(kProxiedLine);
    h.DeliverBytes(kChooseNoAuth);
    ASSERT_TRUE(TakeSent(h).endsWith(kConnectRequest));
    Packet result = LoginResultPacket(login::kAccepted);
    // The tag marks the first packet, so its dispatch can be seen.
    result.SetTag({0x12, 0x34});
    h.DeliverBytes(reply + result.ToByteArray() +
                   PlayerLeavePacket(QStringLiteral("x")).ToByteArray());
    EXPECT_EQ(TakeSent(h),
              BuildLogin({QStringLiteral("alice"), QStringLiteral("k9")})->ToByteArray());
    // Exactly two packets' worth remain in the ring, so the reply's length was taken from its
    // address type.
    EXPECT_EQ(h.client.transport.ReceiveRing.Queued(), 2 * kPacketSize);
    h.Ticks(2);
    EXPECT_TRUE(h.client.transport.SessionActive);
    EXPECT_EQ(h.client.transport.StoredTag, (ServerTag{0x12, 0x34}));
    h.Ticks(1);
    EXPECT_EQ(h.client.transport.StoredTag, ServerTag{}) << "the second packet, framed alike";
  }
}

struct FailureCase {
  const char* what;
  std::vector<QByteArray> replies;
  const char* message;
};

// The fixture derives from ProxyTest, so each case starts with the greeting already sent.
class ProxyFailureTest : public ProxyTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ProxyFailureTest, ShowsTheBoxClosesTheSocketAndSendsNoLogin) {
  const FailureCase& c = GetParam();
  TakeSent();
  for (const QByteArray& reply : c.replies) h.DeliverBytes(reply);
  ASSERT_EQ(h.host.messages.size(), 1u);
  EXPECT_EQ(h.host.messages[0].text, QString::fromUtf8(c.message));
  EXPECT_EQ(h.host.messages[0].title, QStringLiteral("Tarvel"));
  EXPECT_EQ(h.socket.state, socketstate::kClosed);
  EXPECT_TRUE(h.Sent(MessageType::Login).empty());
  // After a failure, arrivals are not routed to the receive ring.
  EXPECT_FALSE(h.client.transport.ReceiveToRing);
  // The client stays on its table until the lobby asks it to connect again.
  h.host.DismissMessage();
  h.Ticks(10);
  EXPECT_FALSE(h.host.Ended());
  EXPECT_TRUE(h.Main().visible);
  EXPECT_TRUE(h.lobby.SysCommands().empty());
  TakeSent();
  h.LobbySends(lobbymsg::kConnect);
  // The lobby's connect opens a second connection, which starts again with a fresh greeting.
  EXPECT_EQ(h.socket.connectCount, 2);
  EXPECT_EQ(TakeSent(), kGreeting);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ProxyFailureTest,
    ::testing::Values(FailureCase{"no acceptable method", {Bytes({5, 0xFF})}, "请求代理失败！"},
                      FailureCase{"another version", {Bytes({4, 0})}, "请求代理失败！"},
                      FailureCase{"an unoffered method", {Bytes({5, 1})}, "请求代理失败！"},
                      FailureCase{"credentials refused",
                                  {kChooseUserPassword, Bytes({1, 1})},
                                  "代理服务器用户验证失败！"},
                      FailureCase{"connect refused",
                                  {kChooseNoAuth, Bytes({5, 5, 0, 1, 0, 0, 0, 0, 0, 0})},
                                  "通过代理连接主站失败！"},
                      FailureCase{"connect reply of another version",
                                  {kChooseNoAuth, Bytes({4, 0, 0, 1, 0, 0, 0, 0, 0, 0})},
                                  "通过代理连接主站失败！"},
                      FailureCase{"unknown bound address type",
                                  {kChooseNoAuth, Bytes({5, 0, 0, 7})},
                                  "通过代理连接主站失败！"}),
    [](const auto& info) {
      // gtest parameter names may hold only letters, digits and underscores, so spaces become '_'.
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

// The failure message names the step that was awaited when the proxy hung up: the method reply,
// the credential result after one of its two bytes, or the connect reply after five of its bytes.
TEST_F(ProxyTest, ProxyHangingUpInsteadOfReplyingFailsTheAwaitedStep) {
  struct Case {
    std::vector<QByteArray> before;
    const char* message;
  } cases[] = {
      {{}, "请求代理失败！"},
      {{kChooseUserPassword, Bytes({1})}, "代理服务器用户验证失败！"},
      {{kChooseNoAuth, Bytes({5, 0, 0, 1, 127})}, "通过代理连接主站失败！"},
  };
  for (const Case& c : cases) {
    Harness p;
    p.Start(kProxiedLine);
    for (const QByteArray& reply : c.before) p.DeliverBytes(reply);
    p.socket.state = socketstate::kClosed;
    p.client.OnSocketClose();
    ASSERT_EQ(p.host.messages.size(), 1u) << c.message;
    EXPECT_EQ(p.host.messages[0].text, QString::fromUtf8(c.message));
    EXPECT_TRUE(p.Sent(MessageType::Login).empty());
  }
}

TEST(ProxyConnectWait, IsBoundedAndAFailedConnectionGivesTheTableBack) {
  Harness h;
  h.socket.connectAtOnce = false;
  h.Start(kProxiedLine);
  // One poll short of kConnectWaitMs the client is still waiting and has not given the table back.
  h.Advance(kConnectWaitMs - kConnectPollMs);
  EXPECT_TRUE(h.lobby.SysCommands().empty());
  // The connect wait and then the close wait both end before the lobby is restored.
  h.Advance(kConnectPollMs + kCloseWaitMs);
  EXPECT_TRUE(h.socket.sent.isEmpty()) << "no greeting without a connection";
  EXPECT_EQ(h.lobby.SysCommands(), (std::vector<std::uint32_t>{lobbymsg::kRestore}));
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
  EXPECT_FALSE(h.host.Ended());

  // A refused connection ends the wait at once.
  Harness refused;
  refused.socket.connectAtOnce = false;
  refused.Start(kProxiedLine);
  // A socket error is seen at the next poll and ends the wait at once.
  refused.socket.state = socketstate::kError;
  refused.Advance(kConnectPollMs);
  EXPECT_EQ(refused.lobby.SysCommands(), (std::vector<std::uint32_t>{lobbymsg::kRestore}));
}

// A proxy that takes the connection and then stops answering, at any step, has
// kHandshakeWaitMs from the accepted connection to open the tunnel: then the box says it did
// not answer and the table goes back to the lobby, as when no connection came up.
TEST(ProxySilence, EndsTheHandshakeWithABoxAndGivesTheTableBack) {
  // The proxy goes silent before its method reply, after asking for credentials, after choosing no
  // authentication, and after 3 bytes of the connect reply.
  const std::vector<QByteArray> silentAfter[] = {
      {},
      {kChooseUserPassword},
      {kChooseNoAuth},
      {kChooseNoAuth, kConnected.first(3)},
  };
  for (const auto& replies : silentAfter) {
    SCOPED_TRACE(replies.size());
    Harness h;
    h.Start(kProxiedLine);
    for (const QByteArray& reply : replies) h.DeliverBytes(reply);
    // One poll short of kHandshakeWaitMs, nothing has happened yet.
    h.Advance(kHandshakeWaitMs - kConnectPollMs);
    EXPECT_TRUE(h.host.messages.empty());
    EXPECT_TRUE(h.lobby.SysCommands().empty());
    h.Advance(kConnectPollMs + kCloseWaitMs);
    ASSERT_EQ(h.host.messages.size(), 1u);
    EXPECT_EQ(h.host.messages[0].text, QStringLiteral("代理服务器没有回应！"));
    EXPECT_EQ(h.lobby.SysCommands(), (std::vector<std::uint32_t>{lobbymsg::kRestore}));
    EXPECT_EQ(h.Main().state, WindowState::Minimized);
    EXPECT_NE(h.socket.state, socketstate::kConnected);
    EXPECT_FALSE(h.socket.sent.contains(
        BuildLogin({QStringLiteral("alice"), QStringLiteral("k9")})->ToByteArray()));
    EXPECT_FALSE(h.host.Ended());
  }
}

// The lengths in the user and password step are single bytes, so each value must consist of
// single-byte characters and be at most 255 bytes long; the 256-character password is one byte
// over.
TEST(ProxyStartUp, CredentialsTheHandshakeCannotCarryFailStartUpWithTheReason) {
  const QString reason = QStringLiteral(
      "游戏启动失败！\n代理服务器的用户名和密码只能由单字节字符组成，且各不超过255个字节。");
  const QString longPassword(256, QLatin1Char('p'));
  const QString lines[] = {
      QStringLiteral("alice$k9$h$81$Room$5$px$1080$用户$p$0$$$"),
      QStringLiteral("alice$k9$h$81$Room$5$px$1080$u$密码$0$$$"),
      QStringLiteral("alice$k9$h$81$Room$5$px$1080$u$%1$0$$$").arg(longPassword),
      QStringLiteral("alice$k9$h$81$Room$0$$0$u$%1$0$$$").arg(longPassword),
  };
  for (const QString& line : lines) {
    Harness h;
    h.Start(line);
    ASSERT_EQ(h.host.messages.size(), 1u) << line.left(40).toStdString();
    EXPECT_EQ(h.host.messages[0].text, reason);
    // Start-up fails before any connection is made.
    EXPECT_EQ(h.socket.connectCount, 0);
    h.host.DismissMessage();
    EXPECT_EQ(h.lobby.SysCommands(), (std::vector<std::uint32_t>{lobbymsg::kRestore}));
    EXPECT_TRUE(h.host.Ended());
  }
  // Outside proxy mode the proxy fields are not used.
  Harness direct;
  direct.Start(QStringLiteral("alice$k9$h$81$Room$0$$0$用户$密码$0$$$"));
  EXPECT_TRUE(direct.host.messages.empty());
  EXPECT_EQ(direct.socket.connectCount, 1);
}

// A reply too short for its step is Incomplete with next Idle. A reply that arrives while the
// greeting is still being sent, when no reply is awaited, is also Incomplete.
TEST(ProxyTransitions, FollowTheRepliesOfEachStep) {
  using Kind = ProxyTransition::Kind;
  struct Case {
    HandshakeStep step;
    QByteArray reply;
    Kind kind;
    HandshakeStep next;
  } cases[] = {
      {HandshakeStep::AwaitMethod, Bytes({5}), Kind::Incomplete, HandshakeStep::Idle},
      {HandshakeStep::AwaitMethod, Bytes({5, 2}), Kind::Send, HandshakeStep::SendCredentials},
      {HandshakeStep::AwaitMethod, Bytes({5, 0}), Kind::Send, HandshakeStep::SendConnectRequest},
      {HandshakeStep::AwaitCredentialResult, Bytes({1, 0}), Kind::Send,
       HandshakeStep::SendConnectRequest},
      {HandshakeStep::AwaitConnectResult, kConnected.left(9), Kind::Incomplete,
       HandshakeStep::Idle},
      {HandshakeStep::AwaitConnectResult, kConnected, Kind::Open, HandshakeStep::Idle},
      {HandshakeStep::SendGreeting, Bytes({5, 0}), Kind::Incomplete, HandshakeStep::Idle},
  };
  for (const Case& c : cases) {
    const ProxyTransition t = JudgeProxyReply(c.step, c.reply);
    EXPECT_EQ(t.kind, c.kind) << static_cast<int>(c.step) << " " << c.reply.size();
    EXPECT_EQ(t.next, c.next) << static_cast<int>(c.step) << " " << c.reply.size();
  }
  // The IPv4 connect reply consumes exactly its 10 bytes, leaving anything after it for the ring.
  EXPECT_EQ(JudgeProxyReply(HandshakeStep::AwaitConnectResult, kConnected).consumed, 10u);
}

}  // namespace
}  // namespace tarvel::testing
