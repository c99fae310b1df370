// Starts the client, bound to the real socket, lobby link and host adapters as the program binds
// it, on a direct-connection command line, against a QTcpServer that plays the game server and
// a QLocalServer that plays the lobby window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "client/client.h"
#include "client/session/startup.h"
#include "shell/clientbinding.h"
#include "shell/locallobbylink.h"
#include "shell/qthost.h"
#include "shell/qtsocket.h"
#include "support/eventloop.h"
#include "support/fakes.h"
#include "support/packets.h"
#include "support/scriptedpeer.h"
#include "wire/lobbyprotocol.h"
#include "wire/login.h"

namespace tarvel::testing {
namespace {

// The lobby window: accepts the client's link and records every frame it sends.
class ScriptedLobby {
 public:
  explicit ScriptedLobby(const QString& title) {
    const QString path = LobbyEndpointPath(title);
    QLocalServer::removeServer(path);
    EXPECT_TRUE(server_.listen(path)) << server_.errorString().toStdString();
    QObject::connect(&server_, &QLocalServer::newConnection, [this] {
      while (QLocalSocket* s = server_.nextPendingConnection()) {
        links_.push_back(s);
        QObject::connect(s, &QLocalSocket::readyRead, [this, s] {
          reader_.Append(s->readAll());
          while (auto frame = reader_.Next()) frames.push_back(*frame);
        });
      }
    });
  }
  std::vector<std::uint32_t> Posted() const {
    std::vector<std::uint32_t> out;
    for (const LobbyFrame& f : frames)
      if (f.message != lobbymsg::kSysCommand) out.push_back(f.message);
    return out;
  }
  std::vector<std::uint32_t> SysCommands() const {
    std::vector<std::uint32_t> out;
    for (const LobbyFrame& f : frames)
      if (f.message == lobbymsg::kSysCommand) out.push_back(f.wParam);
    return out;
  }
  // A message from the lobby window to the client.
  void Send(std::uint32_t message) {
    for (QLocalSocket* s : links_) {
      s->write(EncodeLobbyFrame({message, 0, 0}));
      s->flush();
    }
  }
  std::vector<LobbyFrame> frames;

 private:
  QLocalServer server_;
  std::vector<QLocalSocket*> links_;
  LobbyFrameReader reader_;
};

// A program folder and a runtime folder of the test's own, named in the environment before
// anything that reads it is built.
struct Folders {
  Folders() {
    qputenv("TARVEL_HOME", home.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qputenv("TARVEL_SCREEN", "1024x768");
  }
  QTemporaryDir home;
  QTemporaryDir runtime;
};

// The scripted lobby and server, and the Qt adapters of the client's ports (with a recording
// sound device), which outlive the client as in the program.
class StartUpEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folders.home.isValid() && folders.runtime.isValid()); }
  // The client bound to the adapters and started on a direct-connection line to the server; on
  // the heap, so that a call into it after it has gone is a use of freed memory.
  std::unique_ptr<ClientBinding> Start() {
    auto binding = std::make_unique<ClientBinding>(socket, lobbyLink, sound, host);
    StartUp(binding->client,
            QStringLiteral("alice$k9$127.0.0.1$%1$Room 1$0$$0$$$0$$$").arg(server.Port()));
    return binding;
  }
  Folders folders;
  ScriptedLobby lobby{kDefaultLobbyTitle};
  ScriptedPeer server;  // the game server
  QtSocket socket;
  LocalLobbyLink lobbyLink;
  FakeSound sound;
  QtHost host;
};

TEST_F(StartUpEndToEnd, LogsInAndFillsTheSeats) {
  const auto binding = Start();
  Client& client = binding->client;
  ASSERT_FALSE(host.EndRequested());

  // Exactly the login: type 18, the name from byte 16, the credential from byte 32.
  ASSERT_TRUE(WaitFor([&] { return server.received.size() >= int(kPacketSize); }));
  QByteArray login(kPacketSize, '\0');
  login[3] = 18;
  login.replace(16, 5, "alice");
  login.replace(32, 2, "k9");
  EXPECT_EQ(server.received, login);
  EXPECT_TRUE(socket.LowDelay()) << "small packets leave at once";
  ASSERT_TRUE(WaitFor([&] { return lobby.Posted().size() >= 2; }));
  EXPECT_EQ(lobby.Posted(), (std::vector<std::uint32_t>{lobbymsg::kConnect, lobbymsg::kStatus}));

  server.Send(LoginResultPacket(login::kAccepted, 15));
  const PlayerData bob = Player(QStringLiteral("bob"), 30000, QStringLiteral("m2"));
  PlayerData carol = Player(QStringLiteral("carol"), 80000, QStringLiteral("w4"), 0);
  carol.DisplayName = QStringLiteral("小红");
  server.Send(PlayerJoinPacket(2, 2, Player(QStringLiteral("alice"), 5000)));
  server.Send(PlayerJoinPacket(2, 4, bob, true));
  server.Send(PlayerJoinPacket(2, 8, carol));
  server.Send(PlayerJoinPacket(2, 1, Player(QStringLiteral("dave"), 100, QStringLiteral("m9"))));

  ASSERT_TRUE(
      WaitFor([&] { return client.table.SeatedCount == 4 && !lobby.SysCommands().empty(); }));
  EXPECT_TRUE(client.transport.SessionActive);
  EXPECT_EQ(lobby.SysCommands(), (std::vector<std::uint32_t>{lobbymsg::kMinimize}));
  EXPECT_EQ(lobby.Posted().back(), lobbymsg::kStatus);

  MainFormWindow& main = client.screen.MainForm();
  EXPECT_TRUE(main.visible);
  EXPECT_EQ(main(mainform::Location).caption, QStringLiteral("Room 1"));
  // Own seat 2: seat 4 sits left, 8 at the top, 1 on the right.
  struct Seat {
    int position;
    const char* name;
    QString caption;
    int portrait;
    int ready;
    bool readyShown;
  } seats[] = {
      {0, "alice", QStringLiteral("[新手] alice"), 240, 280, false},
      {1, "bob", QStringLiteral("[新手] bob"), 241, 281, true},
      {2, "carol", QStringLiteral("[新手] 小红"), 253, 282, false},
      {3, "dave", QStringLiteral("[新手] dave"), 248, 280, false},
  };
  for (const Seat& s : seats) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(client.table.Players[s.position].Name, QString::fromLatin1(s.name));
    EXPECT_EQ(main(mainform::Nid, s.position).caption, s.caption);
    EXPECT_EQ(main(mainform::Tou, s.position).picture, s.portrait);
    EXPECT_EQ(main(mainform::OK, s.position).picture, s.ready);
    EXPECT_EQ(main(mainform::OK, s.position).visible, s.readyShown);
  }
  EXPECT_EQ(client.table.OwnSeatBit(), 2);
  EXPECT_EQ(main(mainform::Cash, 2).caption, QStringLiteral("金币80000"));
  EXPECT_EQ(main(mainform::Sysmsg, 0).lines, QStringList{QStringLiteral("游戏将在15秒内开始")});
  EXPECT_FALSE(host.EndRequested());
}

TEST_F(StartUpEndToEnd, RefusedLoginEndsAndWhatTheAdaptersDoAfterwardsReachesNoClient) {
  auto binding = Start();
  ASSERT_TRUE(WaitFor([&] { return server.received.size() >= int(kPacketSize); }));

  server.Send(LoginResultPacket(login::kRejected));
  ASSERT_TRUE(WaitFor([&] { return host.EndRequested() && !lobby.SysCommands().empty(); }));
  EXPECT_EQ(lobby.Posted(), (std::vector<std::uint32_t>{lobbymsg::kConnect, lobbymsg::kStatus,
                                                        lobbymsg::kConnect}));
  EXPECT_EQ(lobby.SysCommands(), (std::vector<std::uint32_t>{lobbymsg::kRestore}));
  EXPECT_EQ(binding->client.screen.MainForm()(mainform::Sysmsg, 0).lines,
            QStringList{QStringLiteral("验证错误，请重新在大厅就座后进入游戏！")});
  ASSERT_EQ(socket.State(), socketstate::kConnected) << "the program ends with the link up";

  // The program's teardown: the client goes first, then the adapters.
  binding.reset();
  EXPECT_FALSE(socket.Attached());
  EXPECT_FALSE(lobbyLink.Attached());
  EXPECT_FALSE(host.Attached());
  // A last lobby message and the server hanging up reach the adapters, for no client; the
  // socket adapter is then destroyed with the link up.
  lobby.Send(lobbymsg::kConnect);
  server.HangUp();
  EXPECT_TRUE(WaitFor([&] { return socket.State() != socketstate::kConnected; }));
}

}  // namespace
}  // namespace tarvel::testing

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
