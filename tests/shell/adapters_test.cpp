/*
 * Runs the Qt adapters against real local sockets and the event loop: QtSocket carrying a login
 * and server packets over TCP, QtHost's one-shot timers, and LocalLobbyLink exchanging frames with
 * a lobby over a local socket. ProcessUntil pumps the event loop until a condition holds, since
 * real I/O completes only while events are processed. LobbyLinkTest points XDG_RUNTIME_DIR at a
 * temporary directory, which the long-title test shows is where endpoint paths are built, so each
 * test gets its own endpoints.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "client/client.h"
#include "lobby/lobbyendpoint.h"
#include "shell/locallobbylink.h"
#include "support/rawbytes.h"
#include "shell/qthost.h"
#include "shell/qtsocket.h"
#include "support/fakes.h"
#include "support/packets.h"
#include "wire/lobbyprotocol.h"

namespace tarvel::testing {
namespace {

// Runs the event loop until done() holds; false after the deadline. Real I/O needs real time.
bool ProcessUntil(const std::function<bool()>& done, int ms = 5000) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    // At most 20 ms per pass, so the deadline is checked often.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

TEST(QtSocketAdapter, LoginGoesOutAndServerPacketsAreDispatched) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  QTcpSocket* peer = nullptr;
  QObject::connect(&server, &QTcpServer::newConnection,
                   [&] { peer = server.nextPendingConnection(); });

  QtSocket socket;
  FakeLobby lobby;
  FakeSound sound;
  QtHost host;
  Client client(socket, lobby, sound, host);
  // Both adapters need the client attached to pass events to it.
  socket.Attach(&client);
  host.Attach(&client);

  Packet login(ToByte(MessageType::Login));
  // One 'a' at byte 16 makes the login distinguishable from an empty packet.
  RawBytes(login)[16] = 'a';
  client.transport.LoginPacket = login;
  socket.Connect(QStringLiteral("127.0.0.1"), server.serverPort());
  client.timers[timername::kBong].SetEnabled(true);
  client.tableTimer.SwitchOn(duty::kLogin);

  QByteArray received;
  ASSERT_TRUE(ProcessUntil([&] {
    if (peer) received.append(peer->readAll());
    // Reads until one whole packet has arrived.
    return received.size() >= 272;
  }));
  EXPECT_EQ(Packet::FromBytes(received), login);
  EXPECT_EQ(socket.State(), socketstate::kConnected);
  // The duty posted connect and then the second message once the real socket came up.
  EXPECT_EQ(lobby.Posted(), (std::vector<std::uint32_t>{lobbymsg::kConnect, lobbymsg::kStatus}));

  // Three packets in one write, dispatched one by one.
  QByteArray burst;
  // Three packets tagged {0, 1} to {0, 3} in a single write; dispatch is done when the last tag is
  // stored.
  for (std::uint8_t i = 1; i <= 3; ++i) burst.append(ServerPacket(30, 0, {0, i}).ToByteArray());
  peer->write(burst);
  ASSERT_TRUE(ProcessUntil([&] { return client.transport.StoredTag == ServerTag{0, 3}; }));

  // Queued packets reach the server.
  client.transport.SendPacket(Packet(ToByte(MessageType::KeepAlive), 1));
  received.clear();
  ASSERT_TRUE(ProcessUntil([&] {
    received.append(peer->readAll());
    return received.size() >= 272;
  }));
  EXPECT_EQ(Packet::FromBytes(received).Type(), ToByte(MessageType::KeepAlive));
  EXPECT_EQ(Packet::FromBytes(received).Tag(), (ServerTag{0, 3}));

  // The server hangs up outside a deal: the seat is given back to the lobby.
  peer->disconnectFromHost();
  ASSERT_TRUE(ProcessUntil([&] { return !lobby.SysCommands().empty(); }));
  EXPECT_EQ(lobby.SysCommands(), std::vector<std::uint32_t>{lobbymsg::kRestore});
  EXPECT_EQ(client.screen.MainForm().state, WindowState::Minimized);
}

TEST(QtSocketAdapter, RefusedConnectionReportsAFailedState) {
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const quint16 port = probe.serverPort();
  // Closing the listener leaves a free port where the connect is refused.
  probe.close();
  QtSocket socket;
  socket.Connect(QStringLiteral("127.0.0.1"), port);
  ASSERT_TRUE(ProcessUntil([&] {
    const int s = socket.State();
    return s == socketstate::kClosed || s == socketstate::kError;
  }));
  // Send on a failed socket returns false.
  EXPECT_FALSE(socket.Send(QByteArray(272, '\0')));
}

TEST(QtHostAdapter, OneShotsUsePreciseTimers) {
  // A coarse timer may fire some 5% early, and a pause must last its whole time.
  QtHost host;
  // findChildren finds the timer because the host creates it as its own child.
  host.RunLater(400, [] {});
  const QList<QTimer*> timers = host.findChildren<QTimer*>();
  ASSERT_EQ(timers.size(), 1);
  EXPECT_TRUE(timers[0]->isSingleShot());
  EXPECT_EQ(timers[0]->timerType(), Qt::PreciseTimer);
}

class LobbyLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtimeDir.isValid());
    // Endpoint paths are built under this directory, so tests do not share them.
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toUtf8());
  }
  QTemporaryDir runtimeDir;
};

TEST_F(LobbyLinkTest, FramesBothWays) {
  QLocalServer lobbyWindow;
  lobbyWindow.setSocketOptions(QLocalServer::UserAccessOption);
  ASSERT_TRUE(lobbyWindow.listen(LobbyEndpointPath(kDefaultLobbyTitle)));
  QLocalSocket* peer = nullptr;
  QObject::connect(&lobbyWindow, &QLocalServer::newConnection,
                   [&] { peer = lobbyWindow.nextPendingConnection(); });

  LocalLobbyLink link;
  std::vector<std::uint32_t> fromLobby;
  link.OnMessage([&](std::uint32_t m) { fromLobby.push_back(m); });

  // Find fails for an unknown title and succeeds once the lobby listens.
  EXPECT_FALSE(link.Find(QStringLiteral("no such lobby")));
  ASSERT_TRUE(link.Find(kDefaultLobbyTitle));
  ASSERT_TRUE(link.Post(kDefaultLobbyTitle, lobbymsg::kConnect));
  ASSERT_TRUE(link.SysCommand(kDefaultLobbyTitle, lobbymsg::kMinimize));

  QByteArray received;
  ASSERT_TRUE(ProcessUntil([&] {
    if (peer) received.append(peer->readAll());
    // Two frames of kLobbyFrameSize bytes each; the offset 12 below is that size.
    return received.size() >= 2 * kLobbyFrameSize;
  }));
  EXPECT_EQ(DecodeLobbyFrame(received), (LobbyFrame{22, 0, 0}));
  // Post sends kConnect as 22; SysCommand sends 274 with kMinimize, 0xF020, in the second field.
  EXPECT_EQ(DecodeLobbyFrame(received.mid(12)), (LobbyFrame{274, 0xF020, 0}));

  // A frame split across writes still arrives whole.
  const QByteArray question = EncodeLobbyFrame({lobbymsg::kDealQuery, 0, 0});
  // Five bytes first, then the rest together with a second frame; the link joins the split frame.
  peer->write(question.left(5));
  peer->flush();
  QCoreApplication::processEvents();
  peer->write(question.mid(5) + EncodeLobbyFrame({lobbymsg::kLeave, 0, 0}));
  ASSERT_TRUE(ProcessUntil([&] { return fromLobby.size() >= 2; }));
  EXPECT_EQ(fromLobby, (std::vector<std::uint32_t>{lobbymsg::kDealQuery, lobbymsg::kLeave}));

  // The lobby goes away: the window is no longer found.
  peer->disconnectFromServer();
  lobbyWindow.close();
  // After the lobby closes, Find fails for its title.
  ASSERT_TRUE(ProcessUntil([&] { return !link.Find(kDefaultLobbyTitle); }));
}

TEST_F(LobbyLinkTest, APartialFrameBeforeTheLobbyClosesShiftsNothingAfter) {
  const QString path = LobbyEndpointPath(kDefaultLobbyTitle);
  auto lobbyWindow = std::make_unique<QLocalServer>();
  ASSERT_TRUE(lobbyWindow->listen(path));
  LocalLobbyLink link;
  std::vector<std::uint32_t> fromLobby;
  link.OnMessage([&](std::uint32_t m) { fromLobby.push_back(m); });
  ASSERT_TRUE(link.Find(kDefaultLobbyTitle));
  ASSERT_TRUE(ProcessUntil([&] { return lobbyWindow->hasPendingConnections(); }));
  QLocalSocket* peer = lobbyWindow->nextPendingConnection();
  peer->write(EncodeLobbyFrame({lobbymsg::kDealQuery, 0, 0}) +
              EncodeLobbyFrame({lobbymsg::kLeave, 0, 0}).left(7));
  peer->flush();
  peer->disconnectFromServer();
  ASSERT_TRUE(ProcessUntil([&] { return !fromLobby.empty(); }));
  lobbyWindow.reset();
  ASSERT_TRUE(ProcessUntil([&] { return !link.Find(kDefaultLobbyTitle); }));

  // A new lobby of the same title: its frames are read from their first byte.
  QLocalServer nextLobby;
  ASSERT_TRUE(nextLobby.listen(path));
  ASSERT_TRUE(link.Find(kDefaultLobbyTitle));
  ASSERT_TRUE(ProcessUntil([&] { return nextLobby.hasPendingConnections(); }));
  peer = nextLobby.nextPendingConnection();
  peer->write(EncodeLobbyFrame({lobbymsg::kConnect, 0, 0}));
  ASSERT_TRUE(ProcessUntil([&] { return fromLobby.size() >= 2; }));
  // The next lobby's first frame is read from its own start, not shifted by the old fragment.
  EXPECT_EQ(fromLobby, (std::vector<std::uint32_t>{lobbymsg::kDealQuery, lobbymsg::kConnect}));
}

// The client's link and the lobby's endpoint agree on the name of a title too long for a plain
// socket path, and carry frames both ways.
TEST_F(LobbyLinkTest, ALongTitleConnectsEndToEnd) {
  const QString title = QStringLiteral("山庄大厅欢迎光临新手房间游");
  ASSERT_EQ(title.size(), 13);
  // 13 characters of three UTF-8 bytes are 39 bytes, 78 hex digits; with the directory prefix the
  // plain path exceeds kMaxEndpointPathBytes.
  const QString plain = runtimeDir.path() + "/tarvel-lobby-" + title.toUtf8().toHex();
  ASSERT_GT(plain.toUtf8().size(), kMaxEndpointPathBytes) << "the title is long enough to test";

  lobby::LobbyEndpoint endpoint;
  ASSERT_TRUE(endpoint.Open(title)) << endpoint.ErrorString().toStdString();
  std::vector<LobbyFrame> atLobby;
  QObject::connect(&endpoint, &lobby::LobbyEndpoint::FrameReceived,
                   [&](const LobbyFrame& f) { atLobby.push_back(f); });

  LocalLobbyLink link;
  std::vector<std::uint32_t> atClient;
  link.OnMessage([&](std::uint32_t m) { atClient.push_back(m); });
  ASSERT_TRUE(link.Post(title, lobbymsg::kDealStarted));
  ASSERT_TRUE(link.SysCommand(title, lobbymsg::kRestore));
  ASSERT_TRUE(ProcessUntil([&] { return atLobby.size() >= 2; }));
  // The sys command reaches the lobby as kSysCommand with kRestore in the second field.
  EXPECT_EQ(atLobby, (std::vector<LobbyFrame>{{lobbymsg::kDealStarted, 0, 0},
                                              {lobbymsg::kSysCommand, lobbymsg::kRestore, 0}}));
  EXPECT_EQ(endpoint.Send(lobbymsg::kDealQuery), 1);
  ASSERT_TRUE(ProcessUntil([&] { return !atClient.empty(); }));
  EXPECT_EQ(atClient, (std::vector<std::uint32_t>{lobbymsg::kDealQuery}));
}

}  // namespace
}  // namespace tarvel::testing
