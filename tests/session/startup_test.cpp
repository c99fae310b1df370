/*
 * Drives the client's start-up through a Harness from a '$'-separated launch line and checks what
 * each field sets: the socket target, window captions and fonts, table settings, and which part of
 * the client sends the login. A valid line either opens the socket to the game server or proxy,
 * or, in an unrecognised connect mode, opens nothing and waits. A rejected line or a second
 * instance shows a message box, and only after it is dismissed does the client restore the lobby
 * and end, while an empty line ends without touching the lobby. The last test checks the length
 * and single-byte limits BuildLogin keeps.
 */
#include "client/session/startup.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "wire/login.h"

namespace tarvel::testing {
namespace {

// Lobby title expected whenever the line's own title field is not used.
const QString kLobbyTitle = QStringLiteral("Brenhall山庄");

TEST(StartUp, ThirteenFieldLineConnectsDirectlyAndSendsTheLogin) {
  Harness h;
  // Keeps the socket from reporting connected at once, so the test can show the login waiting for
  // the connection.
  h.socket.connectAtOnce = false;
  // Fields counted from 1: name, credential, host, port, room, connect mode 0, proxy fields 7 to
  // 10, auto-play switch 0, lobby title, caption. In mode 0 the socket still goes to fields 3 and
  // 4 despite the proxy fields.
  h.Start(QStringLiteral("alice$k9$game.example$7000$Room 1$0$proxy$1080$u$p$0$Other$Cap$"));

  EXPECT_EQ(h.socket.host, QStringLiteral("game.example"));
  EXPECT_EQ(h.socket.port, 7000);
  EXPECT_EQ(h.Main(mainform::Location).caption, QStringLiteral("Room 1"));
  EXPECT_EQ(h.client.lobby.LobbyWindowTitle, kLobbyTitle);
  EXPECT_EQ(h.Main(mainform::Sysmsg, 0).lines, QStringList{QStringLiteral("正在连接服务器...")});
  EXPECT_TRUE(h.Main().visible);
  EXPECT_EQ(h.client.table.Players[0].Name, QStringLiteral("alice"));
  // A player line gets ten seconds per turn; the auto-play line below gets one.
  EXPECT_EQ(h.client.table.TurnSeconds, 10);
  EXPECT_TRUE(h.client.launch.SeatCredential.isEmpty());

  // The login duty tells the lobby, waits for the connection, then sends the login at once.
  h.Ticks(4);
  // Four ticks are one run of the login duty: it has posted to the lobby but, with the socket
  // still connecting, sent nothing.
  EXPECT_EQ(h.LobbyPosts(), (std::vector<std::uint32_t>{22}));
  EXPECT_TRUE(h.Sent().empty());
  h.socket.state = socketstate::kConnected;
  // 100 ms is enough for the waiting duty to see the connected state and finish.
  h.Advance(100);
  EXPECT_EQ(h.LobbyPosts(), (std::vector<std::uint32_t>{22, 771}));
  ASSERT_EQ(h.Sent().size(), 1u);
  // The packet sent must match, byte for byte, what BuildLogin makes from fields 1 and 2.
  EXPECT_EQ(h.Sent()[0], *BuildLogin({QStringLiteral("alice"), QStringLiteral("k9")}));
  EXPECT_TRUE(h.client.transport.LoginPending);
}

TEST(StartUp, AutoPlayLineUsesTheLobbyTitleAndCaptionOfItsLine) {
  Harness h;
  // Gives the fake lobby the same title that field 12 of the line names.
  h.lobby.title = QStringLiteral("Test Lobby");
  h.Start(QStringLiteral("bot1$c$h$81$Room$0$$0$$$1$Test Lobby$Bot table$"));
  EXPECT_EQ(h.client.lobby.LobbyWindowTitle, QStringLiteral("Test Lobby"));
  EXPECT_EQ(h.Main().caption, QStringLiteral("Bot table"));
  // With field 11 set, turns last one second and quick answers are on.
  EXPECT_EQ(h.client.table.TurnSeconds, 1);
  EXPECT_TRUE(h.client.table.QuickAnswers);
  h.Ticks(4);
  // Both posts appear after four ticks without waiting, because the socket is already connected
  // when the duty first runs.
  EXPECT_EQ(h.LobbyPosts(), (std::vector<std::uint32_t>{22, 771}));

  // Without the switch field 12 is not used.
  Harness plain;
  plain.Start(QStringLiteral("bot1$c$h$81$Room$0$$0$$$0$Test Lobby$Bot table$"));
  EXPECT_EQ(plain.client.lobby.LobbyWindowTitle, kLobbyTitle);
  EXPECT_NE(plain.Main().caption, QStringLiteral("Bot table"));
}

TEST(StartUp, WatchLineStoresThePlayerNumber) {
  Harness h;
  // A six-field line is a watch line: its last field is stored as the watched player's number and
  // must parse as a number, as the rejected 'many' line below shows.
  h.Start(QStringLiteral("bob$c$h$81$Room$42.5"));
  EXPECT_TRUE(h.client.table.WatchMode);
  EXPECT_EQ(h.client.table.PlayerInfo[0].PlayerNumber, 42.5);
  EXPECT_EQ(h.socket.connectCount, 1);
}

TEST(StartUp, OtherConnectModeLeavesTheClientWaitingForTheLobby) {
  Harness h;
  // Connect mode 3 is neither direct (0) nor proxy (5): no socket is opened and nothing is sent,
  // yet the client stays up showing the connecting text.
  h.Start(QStringLiteral("alice$k9$h$81$Room$3$$0$$$0$$$"));
  EXPECT_EQ(h.socket.connectCount, 0);
  h.Ticks(10);
  EXPECT_TRUE(h.Sent().empty());
  EXPECT_EQ(h.Main(mainform::Sysmsg, 0).lines, QStringList{QStringLiteral("正在连接服务器...")});
  EXPECT_FALSE(h.host.Ended());
}

TEST(StartUp, ProxyModeLeavesTheLoginToTheHandshake) {
  Harness h;
  h.Start(QStringLiteral("alice$k9$h$81$Room$5$proxy.example$1080$user$secret$0$$$"));
  // The socket goes to the proxy; the login follows the handshake, not the login duty.
  EXPECT_EQ(h.socket.connectCount, 1);
  EXPECT_EQ(h.socket.host, QStringLiteral("proxy.example"));
  EXPECT_EQ(h.socket.port, 1080);
  // The login duty stays off in proxy mode; the credentials are kept on launch for the handshake.
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kLogin]);
  EXPECT_EQ(h.client.launch.ProxyHost, QStringLiteral("proxy.example"));
  EXPECT_EQ(h.client.launch.ProxyPort, 1080);
  EXPECT_EQ(h.client.launch.ProxyUser, QStringLiteral("user"));
  EXPECT_FALSE(h.host.Ended());
}

// The caption font drops two points when the room name grows from ten to eleven characters, and
// two more on an 800x600 screen: 12, 10, 10 and 8 points.
TEST(StartUp, RoomNameSizeFollowsTheScreenAndItsLength) {
  struct Case {
    QSize screen;
    const char* room;
    double points;
  } cases[] = {
      {QSize(1024, 768), "Room 12345", 12},
      {QSize(1024, 768), "Room 123456", 10},
      {QSize(800, 600), "Room 12345", 10},
      {QSize(800, 600), "Room 123456", 8},
  };
  for (const Case& c : cases) {
    Harness h;
    h.host.screenSize = c.screen;
    // %1 places the room name in field 5.
    h.Start(QStringLiteral("alice$k9$h$81$%1$0$$0$$$0$$$").arg(QString::fromLatin1(c.room)));
    EXPECT_EQ(h.Main(mainform::Location).caption, QString::fromLatin1(c.room));
    EXPECT_EQ(h.Main(mainform::Location).font.size, c.points) << c.room << " " << c.screen.width();
  }
}

// Parameterised by the launch line, so each rejected form below runs the same checks.
class FailedStartTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FailedStartTest, ShowsTheBoxThenRestoresTheLobbyAndEnds) {
  Harness h;
  h.Start(QString::fromUtf8(GetParam()));
  // Exactly one box is shown, and no connection is attempted.
  ASSERT_EQ(h.host.messages.size(), 1u);
  EXPECT_EQ(h.host.messages[0].text, QStringLiteral("游戏启动失败！"));
  EXPECT_EQ(h.socket.connectCount, 0);
  EXPECT_FALSE(h.host.Ended());
  // Until the box is dismissed nothing is restored and the client keeps running; dismissing it
  // sends the restore command and then ends.
  h.host.DismissMessage();
  EXPECT_EQ(h.lobby.SysCommands(), (std::vector<std::uint32_t>{lobbymsg::kRestore}));
  EXPECT_TRUE(h.host.Ended());
}

// Each line breaks one rule; the 17-byte name fails where the 16-byte name in the last test
// passes.
INSTANTIATE_TEST_SUITE_P(
    Lines, FailedStartTest,
    ::testing::Values("李四$k9$h$81$Room$0$$0$$$0$$$",               // name not single-byte
                      "alice$密码$h$81$Room$0$$0$$$0$$$",            // credential likewise
                      "alice$k9$h$port$Room$0$$0$$$0$$$",            // port not a number
                      "alice$k9$h$70000$Room$0$$0$$$0$$$",           // port out of range
                      "alice$k9$h$81$Room$direct$$0$$$0$$$",         // connect mode not a number
                      "alice$k9$h$81$Room$0$$x$$$0$$$",              // proxy port not a number
                      "abcdefghijklmnopq$k9$h$81$Room$0$$0$$$0$$$",  // name over 16 bytes
                      "bob$c$h$81$Room$many"));                      // watch number not a number

TEST(StartUp, EmptyLineTellsThePlayerToUseTheLobby) {
  Harness h;
  h.Start(QString());
  ASSERT_EQ(h.host.messages.size(), 1u);
  EXPECT_EQ(h.host.messages[0].text, QStringLiteral("本游戏需从游戏大厅中启动！"));
  EXPECT_EQ(h.host.messages[0].title, QStringLiteral("警告"));
  h.host.DismissMessage();
  EXPECT_TRUE(h.host.Ended());
  // Unlike a rejected line, an empty one leaves the lobby alone.
  EXPECT_TRUE(h.lobby.SysCommands().empty());
}

TEST(StartUp, SecondInstanceRestoresTheLobbyAndEnds) {
  Harness h;
  h.host.otherInstance = true;
  // StartDirect skips the launch line; the other-instance flag alone brings up the warning before
  // any connection.
  h.StartDirect();
  ASSERT_EQ(h.host.messages.size(), 1u);
  EXPECT_EQ(h.host.messages[0].text, QStringLiteral("Tarvel已经运行！"));
  EXPECT_EQ(h.host.messages[0].title, QStringLiteral("警告"));
  EXPECT_EQ(h.socket.connectCount, 0);
  h.host.DismissMessage();
  EXPECT_EQ(h.lobby.SysCommands(), (std::vector<std::uint32_t>{lobbymsg::kRestore}));
  EXPECT_TRUE(h.host.Ended());
}

TEST(StartUp, ActivateFocusesTheChatBoxAndUnloadEnds) {
  Harness h;
  h.StartDirect();
  // Asked of the window every time it is activated, wherever a click had put the focus.
  OnMainFormActivate(h.client);
  EXPECT_EQ(h.Main().focusControl, mainform::Chat.Name());
  EXPECT_TRUE(h.Main().focusPending);
  OnMainFormUnload(h.client);
  // Unloading stops the sound once and ends the host.
  EXPECT_EQ(h.sound.stops, 1);
  EXPECT_TRUE(h.host.Ended());
}

TEST(LoginPacket, RefusesWhatCannotBeSentAsSingleBytes) {
  // A 16-character name with a 240-character credential is the largest accepted; one more
  // credential character, or a character such as 'é', makes BuildLogin return no packet.
  EXPECT_TRUE(BuildLogin({QStringLiteral("abcdefghijklmnop"), QString(240, QLatin1Char('c'))}));
  EXPECT_FALSE(BuildLogin({QStringLiteral("abc"), QString(241, QLatin1Char('c'))}));
  EXPECT_FALSE(BuildLogin({QStringLiteral("abcé"), QStringLiteral("c")}));
}

}  // namespace
}  // namespace tarvel::testing
