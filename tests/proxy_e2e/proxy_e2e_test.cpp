// The client on its real socket adapter reaches a scripted game server through a SOCKS5 proxy:
// microsocks and dante, started here on free loopback ports, and a scripted proxy of the test's
// own for what real proxies do not do on demand (replies in pieces, or merged with the server's
// first packet).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "client/client.h"
#include "client/session/startup.h"
#include "proxy_e2e/proxyprocess.h"
#include "shell/qthost.h"
#include "shell/qtsocket.h"
#include "support/eventloop.h"
#include "support/fakes.h"
#include "support/packets.h"
#include "support/scriptedpeer.h"
#include "wire/login.h"
#include "wire/socks5.h"

namespace tarvel::testing {
namespace {

// The user name and password the proxies that take credentials are started with; the refusal cases
// pair this user with a different password to provoke an authentication failure.
const QString kUser = QStringLiteral("tarvel");
const QString kPassword = QStringLiteral("s3cret-pw");

// Builds raw bytes from small integers, each kept as one char, so SOCKS replies can be written out
// byte by byte.
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

// The login packet the client is expected to send, made by the same builder, so the server side
// can compare it byte for byte.
QByteArray LoginBytes() {
  return BuildLogin({QStringLiteral("alice"), QStringLiteral("k9")})->ToByteArray();
}

// The real host adapter, with message boxes recorded instead of shown.
class RecordingHost : public QtHost {
 public:
  // Records only the text; the title and the callback are dropped, so a callback is never run.
  void ShowMessage(const QString& text, const QString&, Callback) override {
    messages.push_back(text);
  }
  std::vector<QString> messages;
};

// A client on the real socket and host adapters, with a lobby that is always there.
class ProxiedClient {
 public:
  // Both adapters are attached in the constructor, before any test starts the client.
  ProxiedClient() {
    socket.Attach(&client);
    host.Attach(&client);
  }
  // Detaching runs before the members are destroyed; the client, declared last, is destroyed
  // first, so the socket and host must not keep a pointer to it.
  ~ProxiedClient() {
    socket.Attach(nullptr);
    host.Attach(nullptr);
  }
  void Start(std::uint16_t proxyPort, const QString& serverHost, std::uint16_t serverPort,
             const QString& user = {}, const QString& password = {}) {
    // QString::arg fills the lowest markers in turn: %1 the server host, %2 its port, %3 the proxy
    // port, and %4 and %5 the user and password.
    StartUp(client, QStringLiteral("alice$k9$%1$%2$Room$5$127.0.0.1$%3$%4$%5$0$$$")
                        .arg(serverHost)
                        .arg(serverPort)
                        .arg(proxyPort)
                        .arg(user, password));
  }
  QtSocket socket;
  FakeLobby lobby;
  FakeSound sound;
  RecordingHost host;
  // Declared after the adapters and fakes it takes by reference, so they exist before it is
  // constructed.
  Client client{socket, lobby, sound, host};
};

struct ProxyCase {
  const char* what;
  std::function<std::unique_ptr<ProxyProcess>()> start;
  const char* serverHost;
  bool credentials;
};

class ThroughRealProxy : public ::testing::TestWithParam<ProxyCase> {};

TEST_P(ThroughRealProxy, TheLoginReachesTheServerAndItsAnswerComesBack) {
  const ProxyCase& c = GetParam();
  const auto proxy = c.start();
  // A non-empty Problem means the proxy process did not come up, and its text is printed.
  ASSERT_TRUE(proxy->Problem().isEmpty()) << proxy->Problem().toStdString();
  ScriptedPeer server;
  ProxiedClient p;
  p.Start(proxy->Port(), QString::fromLatin1(c.serverHost), server.Port(),
          c.credentials ? kUser : QString(), c.credentials ? kPassword : QString());

  // Exactly the login's length must arrive and match it, so no byte of the SOCKS handshake may
  // leak through the tunnel to the server.
  ASSERT_TRUE(WaitFor([&] { return server.received.size() >= qsizetype(kPacketSize); }));
  EXPECT_EQ(server.received, LoginBytes()) << "exactly the login, nothing of the handshake";
  EXPECT_EQ(p.client.screen.MainForm()(mainform::Sysmsg, 0).lines,
            QStringList{QStringLiteral("连接代理服务器成功！")});

  Packet result = LoginResultPacket(login::kAccepted);
  // A distinct tag lets the test see that the client stored the tag from this packet.
  result.SetTag({0x21, 0x43});
  server.Send(result);
  ASSERT_TRUE(WaitFor([&] { return p.client.transport.SessionActive; }));
  EXPECT_EQ(p.client.transport.StoredTag, (ServerTag{0x21, 0x43}));
  EXPECT_EQ(p.lobby.Posted(), (std::vector<std::uint32_t>{lobbymsg::kStatus, lobbymsg::kStatus}));
  EXPECT_TRUE(p.host.messages.empty());
}

// Two microsocks and two dante runs; the localhost cases give the server as a name rather than an
// address, and the last field decides whether the client is given the user and password.
INSTANTIATE_TEST_SUITE_P(
    Proxies, ThroughRealProxy,
    ::testing::Values(
        ProxyCase{"microsocks_user_password",
                  [] { return ProxyProcess::Microsocks(kUser, kPassword); }, "127.0.0.1", true},
        ProxyCase{"microsocks_server_by_name", [] { return ProxyProcess::Microsocks(); },
                  "localhost", false},
        ProxyCase{"dante", [] { return ProxyProcess::Dante(); }, "127.0.0.1", false},
        ProxyCase{"dante_server_by_name", [] { return ProxyProcess::Dante(); }, "localhost", true}),
    [](const auto& info) { return std::string(info.param.what); });

struct RefusalCase {
  const char* what;
  // Starts the proxy for a server on port; the server's own port or a dead one.
  std::function<std::unique_ptr<ProxyProcess>(std::uint16_t serverPort)> start;
  bool serverReachable;
  QString password;
  const char* message;
};

class RealProxyRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RealProxyRefusal, ShowsWhatFailedAndNothingReachesTheServer) {
  const RefusalCase& c = GetParam();
  ScriptedPeer server;
  // When the server must be unreachable, the proxy is pointed at a free loopback port, so its
  // onward connect fails.
  const std::uint16_t serverPort = c.serverReachable ? server.Port() : FreeLoopbackPort();
  const auto proxy = c.start(serverPort);
  ASSERT_TRUE(proxy->Problem().isEmpty()) << proxy->Problem().toStdString();
  ProxiedClient p;
  p.Start(proxy->Port(), QStringLiteral("127.0.0.1"), serverPort, kUser, c.password);

  ASSERT_TRUE(WaitFor([&] { return !p.host.messages.empty(); }));
  EXPECT_EQ(p.host.messages, std::vector<QString>{QString::fromUtf8(c.message)});
  // After the refusal the client's socket must leave the connected state.
  EXPECT_TRUE(WaitFor([&] { return p.socket.State() != socketstate::kConnected; }));
  EXPECT_EQ(server.Connections(), 0);
  // The client must not be both waiting for a login answer and reading into the ring, so it never
  // went on to the session.
  EXPECT_FALSE(p.client.transport.LoginPending && p.client.transport.ReceiveToRing);
  EXPECT_FALSE(p.host.EndRequested()) << "the client waits for the lobby";
}

INSTANTIATE_TEST_SUITE_P(
    Proxies, RealProxyRefusal,
    ::testing::Values(
        RefusalCase{"microsocks_wrong_password",
                    [](std::uint16_t) { return ProxyProcess::Microsocks(kUser, kPassword); }, true,
                    QStringLiteral("wrong"), "代理服务器用户验证失败！"},
        RefusalCase{"dante_refuses_connect",
                    [](std::uint16_t port) { return ProxyProcess::Dante(port); }, true, QString(),
                    "通过代理连接主站失败！"},
        RefusalCase{"microsocks_cannot_reach_the_server",
                    [](std::uint16_t) { return ProxyProcess::Microsocks(kUser, kPassword); }, false,
                    kPassword, "通过代理连接主站失败！"},
        RefusalCase{"dante_cannot_reach_the_server",
                    [](std::uint16_t) { return ProxyProcess::Dante(); }, false, QString(),
                    "通过代理连接主站失败！"}),
    [](const auto& info) { return std::string(info.param.what); });

// The scripted proxy answers the greeting and the connect request; afterwards it plays the
// game server on the same connection.
class ScriptedProxy : public ::testing::Test {
 protected:
  void SetUp() override {
    p.Start(proxy.Port(), QStringLiteral("10.1.2.3"), 3000);
    ASSERT_TRUE(WaitFor([&] { return proxy.received.size() >= 4; }));
    // The greeting's four bytes are taken from the buffer as a whole, so the connect request is
    // compared from its first byte.
    ASSERT_EQ(proxy.Take(4), BuildSocksGreeting());
    // SOCKS5 version 5 with method 0, no authentication, so the client goes straight to the
    // connect request.
    proxy.Send(Bytes({5, 0}));
    ASSERT_TRUE(WaitFor([&] { return proxy.received.size() >= 10; }));
    // A SOCKS5 connect for an IPv4 address is 10 bytes: four of header, four of address and two of
    // port.
    ASSERT_EQ(proxy.Take(10), *BuildSocksConnect(QStringLiteral("10.1.2.3"), 3000));
  }
  static Packet Tagged(const Packet& packet, ServerTag tag) {
    Packet p = packet;
    p.SetTag(tag);
    return p;
  }
  ScriptedPeer proxy;
  ProxiedClient p;
  const QByteArray connected = Bytes({5, 0, 0, 1, 127, 0, 0, 1, 0x0B, 0xB8});
};

TEST_F(ScriptedProxy, ConnectReplyInOneBytePiecesOpensTheTunnelOnceComplete) {
  const Transport& net = p.client.transport;
  // Each byte is sent and awaited on its own; the tunnel must stay closed until all 10 bytes are
  // in, with HandshakeWrite counting what has been gathered.
  for (qsizetype i = 0; i < connected.size(); ++i) {
    EXPECT_FALSE(net.ReceiveToRing) << "opened after " << i << " bytes";
    proxy.Send(connected.mid(i, 1));
    // Each piece is its own arrival.
    ASSERT_TRUE(
        WaitFor([&] { return net.HandshakeWrite == std::size_t(i + 1) || net.ReceiveToRing; }));
  }
  ASSERT_TRUE(WaitFor([&] { return proxy.received.size() >= qsizetype(kPacketSize); }));
  EXPECT_EQ(proxy.received, LoginBytes());
  proxy.Send(Tagged(LoginResultPacket(login::kAccepted), {0x12, 0x34}));
  ASSERT_TRUE(WaitFor([&] { return net.SessionActive; }));
  EXPECT_EQ(net.StoredTag, (ServerTag{0x12, 0x34}));
  EXPECT_TRUE(p.host.messages.empty());
}

TEST_F(ScriptedProxy, ReplyMergedWithTheServersFirstPacketLosesAndShiftsNothing) {
  const Transport& net = p.client.transport;
  // The reply and the first server packet arrive in one write, so the client must split them at
  // byte 10 and let the packet start on its boundary.
  proxy.Send(connected + Tagged(LoginResultPacket(login::kAccepted), {0x12, 0x34}).ToByteArray());
  ASSERT_TRUE(WaitFor([&] { return net.SessionActive; }));
  EXPECT_EQ(net.StoredTag, (ServerTag{0x12, 0x34}));
  ASSERT_TRUE(WaitFor([&] { return proxy.received.size() >= qsizetype(kPacketSize); }));
  EXPECT_EQ(proxy.received, LoginBytes());

  // The next packet, in two writes, lands on the packet boundary.
  const QByteArray next = Tagged(ServerPacket(30), {0x56, 0x78}).ToByteArray();
  // The first 100 bytes must be queued before the rest is sent, so the packet is put back together
  // across two arrivals.
  proxy.Send(next.left(100));
  ASSERT_TRUE(WaitFor([&] { return net.ReceiveRing.Queued() >= 100; }));
  proxy.Send(next.mid(100));
  ASSERT_TRUE(WaitFor([&] { return net.StoredTag == ServerTag{0x56, 0x78}; }));
  // An empty ring after the tag changes shows no leftover byte of the merged reply shifted the
  // packet.
  EXPECT_EQ(net.ReceiveRing.Queued(), 0u);
}

}  // namespace
}  // namespace tarvel::testing

int main(int argc, char** argv) {
  // The single-instance lock is keyed on the program folder: one of the test's own.
  QTemporaryDir home;
  // Set before QApplication is built and before any test runs; the temporary folder lives until
  // main returns.
  qputenv("TARVEL_HOME", home.path().toUtf8());
  // The application object must exist before the tests create Qt sockets and wait on events.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
