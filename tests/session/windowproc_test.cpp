/*
 * Tests how the client answers messages the lobby sends to its window: deal queries, status and
 * leave requests, connect requests and unknown numbers. Seat builds a connected, seated table with
 * no deal and a known server tag, then clears lobby events so each test sees only its own posts.
 * Leaving outside a deal sends one ContinueOrLeave packet, waits a pause (400 ms, or 800 ms after
 * a reconnection) so the packet can go before the socket closes, and only then answers or carries
 * out a waiting connect; repeated requests during the pause send nothing more.
 */
#include <gtest/gtest.h>

#include "support/harness.h"

namespace tarvel::testing {
namespace {

// Started from the lobby, connected and seated at the bottom, no deal yet.
void Seat(Harness& h) {
  h.StartDirect();
  // Seat bit 1 is the player's own seat; the login duty is switched off so it does not resend
  // during the tests.
  h.Connect(1);
  h.client.tableTimer.SwitchOff(duty::kLogin);
  // A non-zero tag lets the leave test show the ContinueOrLeave packet goes out without it.
  h.client.transport.StoredTag = ServerTag{7, 9};
  h.lobby.events.clear();
}

TEST(WindowProc, DealQueryIsAnsweredByWhetherADealIsInProgress) {
  for (const bool inDeal : {true, false}) {
    Harness h;
    Seat(h);
    if (inDeal) phase::DealStarted(h.client.table);
    h.LobbySends(lobbymsg::kDealQuery);
    // In a deal the query is echoed back; otherwise the answer is the leave message.
    EXPECT_EQ(h.LobbyPosts(),
              std::vector<std::uint32_t>{inDeal ? lobbymsg::kDealQuery : lobbymsg::kLeave});
    EXPECT_EQ(h.socket.state, socketstate::kConnected) << "a query changes nothing";
  }
}

TEST(WindowProc, StatusRequestWhileBusyOnlyAnswers) {
  struct Case {
    bool loginPending, inDeal;
    std::uint32_t answer;
  };
  // Busy means a login answer is awaited, answered with kLoginAwaited even in a deal, or a deal is
  // running, answered with kDealQuery; either way nothing is sent and the socket stays open.
  for (const Case c :
       {Case{true, false, lobbymsg::kLoginAwaited}, Case{true, true, lobbymsg::kLoginAwaited},
        Case{false, true, lobbymsg::kDealQuery}}) {
    Harness h;
    Seat(h);
    if (c.loginPending) {
      loginphase::AwaitingAnswer(h.client.transport);
    } else {
      loginphase::NothingAwaited(h.client.transport);
    }
    if (c.inDeal) phase::DealStarted(h.client.table);
    h.LobbySends(lobbymsg::kStatus);
    // 2000 ms outlasts any pause, showing no delayed close follows.
    h.Advance(2000);
    EXPECT_EQ(h.LobbyPosts(), std::vector<std::uint32_t>{c.answer});
    EXPECT_TRUE(h.Sent(MessageType::ContinueOrLeave).empty());
    EXPECT_EQ(h.socket.state, socketstate::kConnected);
  }
}

TEST(WindowProc, StatusRequestOutsideADealLeavesPausesClosesThenAnswers) {
  for (const bool reconnected : {false, true}) {
    Harness h;
    Seat(h);
    h.client.reconnection.Reconnected = reconnected;
    const int pauseMs = reconnected ? 800 : 400;
    h.LobbySends(lobbymsg::kStatus);

    const auto leaves = h.Sent(MessageType::ContinueOrLeave);
    ASSERT_EQ(leaves.size(), 1u);
    Packet expected(ToByte(MessageType::ContinueOrLeave), 1);  // byte 15 = 0, no server tag
    EXPECT_EQ(leaves[0], expected);
    // Link watch off so the coming close is not treated as a lost link.
    EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kLinkWatch]);

    // One millisecond short of the pause the socket is open and nothing is answered; at the full
    // pause it closes, the leave message is posted, the window minimises and the seat bit clears.
    h.Advance(pauseMs - 1);
    EXPECT_EQ(h.socket.state, socketstate::kConnected) << "the packet leaves first";
    EXPECT_TRUE(h.LobbyPosts().empty());
    h.Advance(1);
    EXPECT_EQ(h.socket.state, socketstate::kClosed);
    EXPECT_EQ(h.LobbyPosts(), std::vector<std::uint32_t>{lobbymsg::kLeave});
    EXPECT_EQ(h.Main().state, WindowState::Minimized);
    EXPECT_EQ(h.client.table.OwnSeatBit(), 0);
    EXPECT_EQ(h.Sent(MessageType::ContinueOrLeave).size(), 1u);
  }
}

TEST(WindowProc, LeaveRequestClosesWithoutAnswer) {
  for (const bool connected : {true, false}) {
    Harness h;
    Seat(h);
    // A leave on a closed socket sends no packet but still clears the seat after the pause.
    if (!connected) h.socket.state = socketstate::kClosed;
    h.LobbySends(lobbymsg::kLeave);
    EXPECT_EQ(h.Sent(MessageType::ContinueOrLeave).size(), connected ? 1u : 0u);
    h.Advance(400);
    EXPECT_EQ(h.socket.state, socketstate::kClosed);
    EXPECT_EQ(h.client.table.OwnSeatBit(), 0);
    EXPECT_TRUE(h.lobby.events.empty());
    EXPECT_FALSE(h.host.Ended());
  }
}

TEST(WindowProc, RepeatedLeaveRequestsDuringThePauseSendOneLeave) {
  Harness h;
  Seat(h);
  h.LobbySends(lobbymsg::kLeave);
  h.Advance(200);
  // The status request during the pause is answered with the leave message after the close; the
  // second leave sends nothing more.
  h.LobbySends(lobbymsg::kStatus);
  h.LobbySends(lobbymsg::kLeave);
  h.Advance(200);
  EXPECT_EQ(h.Sent(MessageType::ContinueOrLeave).size(), 1u);
  EXPECT_EQ(h.socket.state, socketstate::kClosed);
  EXPECT_EQ(h.LobbyPosts(), std::vector<std::uint32_t>{lobbymsg::kLeave});
}

TEST(WindowProc, ConnectRequestConnectsAgainWithTheStartUpData) {
  Harness h;
  Seat(h);
  h.LobbySends(lobbymsg::kLeave);
  h.Advance(400);
  ASSERT_EQ(h.socket.state, socketstate::kClosed);
  const int connects = h.socket.connectCount;
  // Made visible so the test can show the connect request hides them.
  h.Main(mainform::Time_Img).visible = true;
  h.Main(mainform::Number).visible = true;

  h.LobbySends(lobbymsg::kConnect);
  EXPECT_EQ(h.socket.connectCount, connects + 1);
  // The request reconnects to the host and port from the start-up data.
  EXPECT_EQ(h.socket.host, QStringLiteral("game.example"));
  EXPECT_EQ(h.socket.port, 7000);
  EXPECT_TRUE(h.client.tableTimer.DutyOn[duty::kLogin]);
  // Login counter reset to 0, so the duty's next run is four ticks away.
  EXPECT_EQ(h.client.tableTimer.DutyTicks[duty::kLogin], 0);
  EXPECT_TRUE(h.client.timers[timername::kBong].Enabled());
  EXPECT_TRUE(h.client.transport.ReceiveToRing);
  // Button 2 is enabled again and shown with picture 4 of ButtonPictureIds.
  EXPECT_FALSE(h.client.table.ButtonInactive[2]);
  EXPECT_EQ(h.Main(mainform::AnNiu, 2).picture, h.client.pictures.ButtonPictureIds[4]);
  EXPECT_FALSE(h.Main(mainform::Time_Img).visible);
  EXPECT_FALSE(h.Main(mainform::Number).visible);

  // The login duty sends the same login packet once more.
  h.ClearSent();
  // Four ticks give one login run, which sends the stored login once more.
  h.Ticks(4);
  EXPECT_EQ(h.Sent(), std::vector<Packet>{h.client.transport.LoginPacket});
}

TEST(WindowProc, SeatingAgainAfterALeaveRequestReadiesTheTableOnceFull) {
  // Joins four players at seat bits 1, 2, 4 and 8.
  const auto fill = [](Harness& h) {
    int k = 0;
    for (const char* name : {"alice", "bob", "carol", "dave"}) {
      h.client.HandlePacket(PlayerJoinPacket(1, static_cast<std::uint8_t>(1 << k++),
                                             Player(QString::fromLatin1(name))));
    }
  };
  Harness h;
  Seat(h);
  fill(h);
  ASSERT_TRUE(h.client.table.TablePrepared);
  h.client.table.DealCount = 3;  // deals played in this stay
  h.LobbySends(lobbymsg::kLeave);
  h.Advance(400);
  ASSERT_EQ(h.socket.state, socketstate::kClosed);
  // The leave gave the table up, so it is no longer prepared.
  EXPECT_FALSE(h.client.table.TablePrepared) << "the table was given up";

  h.LobbySends(lobbymsg::kConnect);
  fill(h);
  EXPECT_TRUE(h.client.table.TablePrepared);
  // The new stay resets DealCount, and once the table fills again it is prepared and the start
  // message is shown.
  EXPECT_EQ(h.client.table.DealCount, 0) << "reset for the new stay";
  EXPECT_EQ(h.Main(mainform::Sysmsg, 0).lines, QStringList{QStringLiteral("游戏将在15秒内开始")});
}

TEST(WindowProc, ConnectRequestInAnUnknownModeOnlyReadiesTheTable) {
  Harness h;
  Seat(h);
  h.LobbySends(lobbymsg::kLeave);
  h.Advance(400);
  // Mode 3 is neither direct nor proxy: the request only re-enables the table and opens nothing.
  h.client.launch.ConnectMode = 3;
  const int connects = h.socket.connectCount;
  h.LobbySends(lobbymsg::kConnect);
  EXPECT_EQ(h.socket.connectCount, connects);
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kLogin]);
  EXPECT_FALSE(h.client.table.ButtonInactive[2]);
}

TEST(WindowProc, ConnectRequestDuringALeaveWaitsForTheClose) {
  Harness h;
  Seat(h);
  h.LobbySends(lobbymsg::kLeave);
  const int connects = h.socket.connectCount;
  // A connect during the pause is held until the close; it then connects, and the socket stays
  // connected.
  h.LobbySends(lobbymsg::kConnect);
  EXPECT_EQ(h.socket.connectCount, connects);
  h.Advance(400);
  EXPECT_EQ(h.socket.connectCount, connects + 1);
  EXPECT_EQ(h.socket.state, socketstate::kConnected) << "the close did not hit the new link";
}

TEST(WindowProc, OtherMessagesAreIgnored) {
  Harness h;
  Seat(h);
  // 274 is the sys-command number the lobby receives in the link test; it and the other unknown
  // numbers, down to 0 and up to the largest uint32, are ignored.
  for (std::uint32_t message : {0u, 16u, 274u, 1126u, 1127u, 0xFFFFFFFFu}) {
    h.LobbySends(message);
  }
  h.Advance(1000);
  EXPECT_TRUE(h.lobby.events.empty());
  EXPECT_TRUE(h.Sent(MessageType::ContinueOrLeave).empty());
  EXPECT_EQ(h.socket.state, socketstate::kConnected);
}

}  // namespace
}  // namespace tarvel::testing
