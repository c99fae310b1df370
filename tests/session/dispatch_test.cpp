/*
 * Tests how HandlePacket dispatches server packets: types with no handler, the login result when
 * accepted, refused or carrying a web address, and the exit notice. The exit notice shows the
 * rankings and then rests the table engine for 2000 ms; packets, lobby messages, table input and
 * the link watch all wait for that pause. Each test builds a fresh Harness and starts it directly.
 * It then feeds packets either straight to HandlePacket or through Deliver and the harness ticks,
 * and checks the transport, table and window state. Two randomized tests feed arbitrary packet
 * bytes and command lines, and a last test pins DropLog's counting rule.
 */
#include <gtest/gtest.h>

#include <random>

#include "support/harness.h"
#include "support/rawbytes.h"
#include "wire/login.h"

namespace tarvel::testing {
namespace {

TEST(HandlePacket, TypesWithoutHandlerOnlyStoreTheTag) {
  Harness h;
  h.StartDirect();
  const QStringList before = h.Main(mainform::Sysmsg, 0).lines;
  // Neither type has a handler, so the only effect checked is that each packet's tag becomes the
  // transport's StoredTag.
  for (std::uint8_t type : {5, 30}) {
    h.client.HandlePacket(ServerPacket(type, 1, ServerTag{type, 9}));
    EXPECT_EQ(h.client.transport.StoredTag, (ServerTag{type, 9}));
  }
  // A ReconnectResult packet does not replace the tag, so StoredTag keeps {30, 9} from the last
  // loop pass.
  h.client.HandlePacket(ServerPacket(MessageType::ReconnectResult, 1, ServerTag{7, 7}));
  EXPECT_EQ(h.client.transport.StoredTag, (ServerTag{30, 9}));
  EXPECT_EQ(h.Main(mainform::Sysmsg, 0).lines, before);
  EXPECT_EQ(h.client.table.SeatsSeen, 0);
}

TEST(LoginResult, AcceptedMakesTheSessionActive) {
  for (bool quick : {false, true}) {
    Harness h;
    h.StartDirect();
    h.Ticks(4);  // the login goes out
    // Quick answers are switched on before the result arrives, so the result is read with them
    // already in force.
    if (quick) hidemode::QuickAnswersOn(h.client.table);
    h.client.HandlePacket(LoginResultPacket(login::kAccepted, 15, 3));
    // With quick answers on, the turn time is 2 seconds whatever the server grants; otherwise it
    // is the 15 from the packet.
    EXPECT_EQ(h.client.table.TurnSeconds, quick ? 2 : 15);
    EXPECT_TRUE(h.client.transport.SessionActive);
    EXPECT_FALSE(h.client.transport.LoginPending);
    EXPECT_EQ(h.client.table.MissedTurnLimit, 3);
    EXPECT_TRUE(h.client.timers[timername::kKeepAlive].Enabled());
    // The accepted login posts three messages to the lobby, in exactly this order.
    EXPECT_EQ(h.LobbyPosts(), (std::vector<std::uint32_t>{22, 771, 771}));
    EXPECT_EQ(h.Main(mainform::Sysmsg, 0).lines, QStringList{QStringLiteral("连接服务器成功！")});
    ASSERT_EQ(h.Main(mainform::Sysmsg, 1).lines.size(), 1);
    EXPECT_TRUE(h.Main(mainform::Sysmsg, 1).lines[0].startsWith(QStringLiteral("欢迎进入")));
    EXPECT_FALSE(h.host.Ended());
  }
}

// Only addresses with an http or https scheme and a host are loaded; an empty string, a scheme
// with no host, other schemes and bare paths are not.
TEST(LoginResult, OnlyWebPagesAreLoadedAndShownOnceLoaded) {
  struct Case {
    const char* address;
    bool loaded;
  } cases[] = {
      {"http://ads.tarvel.example/table", true},
      {"https://tarvel.example", true},
      {"", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://tarvel.example/ad", false},
      {"http://", false},
      {"/tmp/ad.html", false},
  };
  // Each address gets a fresh harness, so the browser's url and visibility start unset for every
  // case.
  for (const Case& c : cases) {
    Harness h;
    h.StartDirect();
    h.client.HandlePacket(
        LoginResultPacket(login::kAccepted, 15, 0, QString::fromLatin1(c.address)));
    const Control& web = h.Main(mainform::WebBrowser1);
    // A refused address leaves the url empty rather than keeping the text it was given.
    EXPECT_EQ(web.url, c.loaded ? QString::fromLatin1(c.address) : QString()) << c.address;
    EXPECT_FALSE(web.visible) << "hidden until the page has loaded: " << c.address;
    // PageLoaded shows the browser only when a url was set; with none it stays hidden.
    h.Act(mainform::WebBrowser1, 0, ControlEvent::PageLoaded);
    EXPECT_EQ(web.visible, c.loaded) << c.address;
  }
}

// The third case uses a result code that is neither constant, 0, and it gets the same notice as
// kRejected.
TEST(LoginResult, RefusalGivesTheSeatBackAndEnds) {
  struct Case {
    std::uint8_t result;
    const char* notice;
  } cases[] = {
      {login::kCannotStart, "启动游戏失败，请重新在大厅就座后进入游戏！"},
      {login::kRejected, "验证错误，请重新在大厅就座后进入游戏！"},
      {0, "验证错误，请重新在大厅就座后进入游戏！"},
  };
  for (const Case& c : cases) {
    Harness h;
    h.StartDirect();
    // Clearing drops the start's lobby events, so the check below sees only what the refusal
    // sends: a connect post, then a restore.
    h.lobby.events.clear();
    h.client.HandlePacket(LoginResultPacket(c.result));
    EXPECT_FALSE(h.client.transport.SessionActive);
    EXPECT_EQ(h.Main(mainform::Sysmsg, 0).lines, QStringList{QString::fromUtf8(c.notice)});
    EXPECT_EQ(h.lobby.events, (std::vector<LobbyEvent>{
                                  {LobbyEvent::Post, h.lobby.title, lobbymsg::kConnect},
                                  {LobbyEvent::SysCommand, h.lobby.title, lobbymsg::kRestore}}));
    EXPECT_TRUE(h.host.Ended());
  }
}

// Started from the lobby, logged in and seated at the bottom, in the middle of a deal.
void SeatInADeal(Harness& h) {
  // The harness comes out logged in with its lobby events cleared, so each test sees only its own
  // lobby traffic.
  h.StartDirect();
  h.Connect(1);
  // Switching off the login duty keeps later ticks from running it again.
  h.client.tableTimer.SwitchOff(duty::kLogin);
  phase::DealStarted(h.client.table);
  h.lobby.events.clear();
}

TEST(ExitNotice, ShowsTheRankingsThenTheExitWindowAfterTheEnginePause) {
  Harness h;
  h.StartDirect();
  h.Connect(1);
  phase::DealStarted(h.client.table);
  // The notice ends the hand and shows the rankings at once, but the exit window waits for the
  // pause.
  h.DeliverAndDispatch(ExitNoticePacket(QStringLiteral("玩家bob退出了，本局结束")));
  EXPECT_FALSE(h.client.table.HandInProgress);
  EXPECT_TRUE(h.Window(hero::kForm).visible);
  auto& exit = h.Window(frmotherexit::kForm);
  EXPECT_FALSE(exit.visible);

  // The table engine rests meanwhile: a packet that arrives is not dispatched.
  h.Deliver(ServerPacket(30, 1, ServerTag{4, 4}));
  h.Advance(1900);
  // At 1900 ms the delivered packet is still held in the ring, so the tag is not yet {4, 4}.
  EXPECT_NE(h.client.transport.StoredTag, (ServerTag{4, 4}));
  EXPECT_FALSE(exit.visible);
  // At 2000 ms the pause ends and the exit window comes up topmost with the notice's text.
  h.Advance(100);
  EXPECT_TRUE(exit.visible);
  EXPECT_TRUE(exit.topmost);
  EXPECT_EQ(exit(frmotherexit::Label1).caption, QStringLiteral("玩家bob退出了，本局结束"));
  // A few ticks later the engine runs again and dispatches the held packet.
  h.Ticks(3);
  EXPECT_EQ(h.client.transport.StoredTag, (ServerTag{4, 4}));
}

TEST(ExitNotice, LobbyMessagesOfThePauseComeAfterItInOrder) {
  Harness h;
  SeatInADeal(h);
  h.ClearSent();
  // The count is taken now, so the checks below see only connections made after the notice.
  const int connects = h.socket.connectCount;
  h.DeliverAndDispatch(ExitNoticePacket(QStringLiteral("bye")));
  auto& otherExit = h.Window(frmotherexit::kForm);

  h.Advance(500);
  // A leave at 500 ms and a connect at 1000 ms both arrive inside the 2000 ms pause and must
  // queue.
  h.LobbySends(lobbymsg::kLeave);
  h.Advance(500);
  h.LobbySends(lobbymsg::kConnect);
  h.Advance(900);
  EXPECT_TRUE(h.Sent().empty()) << "the leave waits for the pause";
  EXPECT_EQ(h.socket.connectCount, connects);
  EXPECT_FALSE(otherExit.visible);

  // The pause ends: its own continuation, then the leave, then the connect request.
  h.Advance(100);
  // At 2000 ms exactly one ContinueOrLeave goes out, and the exit window has taken the notice's
  // caption.
  EXPECT_EQ(h.Sent(MessageType::ContinueOrLeave).size(), 1u);
  EXPECT_EQ(otherExit(frmotherexit::Label1).caption, QStringLiteral("bye"));
  // After the leave pause the exit window is gone, and the queued connect has made one new
  // connection.
  h.Advance(kLeavePauseSeconds * 1000);
  EXPECT_FALSE(otherExit.loaded) << "the leave closed the exit window";
  EXPECT_EQ(h.socket.connectCount, connects + 1);
  EXPECT_EQ(h.socket.state, socketstate::kConnected);
  h.Ticks(4);
  EXPECT_EQ(h.Sent(MessageType::Login).size(), 1u);
  EXPECT_TRUE(h.BongRunning());
}

TEST(ExitNotice, TableInputOfThePauseIsDroppedButTheWindowKeepsItsChanges) {
  Harness h;
  h.StartDirect();
  h.Connect(1);
  h.DeliverAndDispatch(ExitNoticePacket(QStringLiteral("bye")));
  h.Advance(500);
  h.Click(mainform::AnNiu, kExitButton);  // the exit button
  InputEvent moved;
  moved.kind = ControlEvent::Move;
  moved.x = 40;
  moved.y = 30;
  // The move is applied at once, even during the pause, unlike the click before it.
  h.client.OnControlEvent(mainform::kForm.Name(), QString(), 0, moved);
  h.Advance(2000);
  EXPECT_TRUE(h.Window(frmotherexit::kForm).visible);
  EXPECT_FALSE(h.Window(frmexit::kForm).visible) << "not replayed after the pause";
  EXPECT_DOUBLE_EQ(h.Main().left, 40);
  EXPECT_DOUBLE_EQ(h.Main().top, 30);
  h.Click(mainform::AnNiu, kExitButton);
  EXPECT_TRUE(h.Window(frmexit::kForm).visible) << "input is taken again";
}

TEST(ExitNotice, TheRestOfTheTickWaitsForThePause) {
  Harness h;
  SeatInADeal(h);
  // The server ends the deal and hangs up; the link watch is due in the tick that dispatches.
  h.Deliver(ExitNoticePacket(QStringLiteral("bye")));
  // The socket closes in the same tick that dispatches the notice, which is the tick in which the
  // link watch is due.
  h.socket.state = socketstate::kClosed;
  h.Ticks(2);
  EXPECT_TRUE(h.lobby.events.empty()) << "the link watch waits for the pause";
  h.Advance(2000);
  // As after a blocking pause: the exit window first, then the link watch gives the table back.
  EXPECT_EQ(h.lobby.SysCommands(), std::vector<std::uint32_t>{lobbymsg::kRestore});
  // The link watch closes the exit window and stops the bong timer once the pause is over.
  EXPECT_FALSE(h.Window(frmotherexit::kForm).loaded);
  EXPECT_FALSE(h.BongRunning());
}

TEST(ExitNotice, HiddenTableDoesNotShowTheRankings) {
  Harness h;
  h.StartDirect();
  // On a hidden table the exit notice must not bring up the rankings window.
  hidemode::Entered(h.client.table);
  h.client.HandlePacket(ExitNoticePacket(QStringLiteral("bye")));
  EXPECT_FALSE(h.Window(hero::kForm).visible);
}

TEST(HandlePacket, ArbitraryBytesOfTheSessionTypesAreSurvived) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> byte(0, 255);
  // These are the session message types; each gets 200 packets with random bytes.
  for (std::uint8_t type : {18, 20, 21, 22, 23}) {
    Harness h;
    h.StartDirect();
    h.host.autoDismiss = false;
    for (int n = 0; n < 200; ++n) {
      Packet p(type);
      // Every byte except the type byte is randomized in place before the packet is handled.
      const auto bytes = RawBytes(p);
      for (std::size_t i = 0; i < kPacketSize; ++i)
        if (i != kTypeByte) bytes[i] = static_cast<std::uint8_t>(byte(rng));
      if (type == 18) bytes[kSubCodeByte] = login::kAccepted;  // a refusal would end the run
      if (type == 21) bytes[16] = 'x';                         // so would the own name
      h.client.HandlePacket(p);
    }
    // Whatever the bytes claim, no more than the table's 4 seats are counted as taken.
    EXPECT_LE(h.client.table.SeatedCount, 4);
    // Advancing 3000 ms runs any pause or timer that the packets set off.
    h.Advance(3000);
  }
}

TEST(StartUp, ArbitraryCommandLinesAreSurvived) {
  std::mt19937 rng(11);
  // Four of the alphabet's characters are '$', the field separator of the command line, so most
  // lines split into many fields.
  const QString alphabet = QStringLiteral("$$$$01259.-a李 ");
  std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
  // Lines are 1 to 60 characters long.
  std::uniform_int_distribution<int> length(1, 60);
  for (int n = 0; n < 300; ++n) {
    QString line;
    for (int i = length(rng); i > 0; --i) line.append(alphabet.at(pick(rng)));
    Harness h;
    h.host.autoDismiss = true;
    h.Start(line);
    h.Ticks(10);
  }
}

}  // namespace
}  // namespace tarvel::testing

namespace tarvel::testing {
namespace {

TEST(DropLog, EachTypeAndReasonIsLoggedFirstThenAtPowersOfTwo) {
  DropLog log;
  std::vector<int> logged;
  // For one type and reason pair, Note returns true on the first note and then whenever the count
  // reaches a power of two. That gives 1, 2, 4, 8 and 16 here; the next, 32, is past 20.
  for (int n = 1; n <= 20; ++n)
    if (log.Note(MessageType::Deal, "unreadable")) logged.push_back(n);
  EXPECT_EQ(logged, (std::vector<int>{1, 2, 4, 8, 16}));
  // Another reason or another type counts on its own.
  EXPECT_TRUE(log.Note(MessageType::Deal, "the table cannot take it"));
  EXPECT_TRUE(log.Note(MessageType::PlayNotice, "unreadable"));
  // Count includes every note of the pair, logged or not.
  EXPECT_EQ(log.Count(MessageType::Deal, "unreadable"), 20u);
  EXPECT_EQ(log.Count(MessageType::Settlement, "unreadable"), 0u);
}

}  // namespace
}  // namespace tarvel::testing
