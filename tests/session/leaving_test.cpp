/*
 * Tests how the client leaves a table. CloseTable tears down the socket, the record file and all
 * state of a stay. LeaveTable and LeaveAndEnd wait for their timed pauses and bounded socket
 * waits, and the exit and other-exit windows are opened from the table. Seat logs a fresh harness
 * in and clears its lobby events. FillTable then sets a player, list, mark or window for every
 * seat, so each later check can see that item cleared.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/harness.h"
#include "wire/seatmessages.h"

namespace tarvel::testing {
namespace {

void Seat(Harness& h) {
  h.StartDirect();
  h.Connect(1);
  // With the login duty off and lobby events cleared, the tests see only the effects of leaving.
  h.client.tableTimer.SwitchOff(duty::kLogin);
  h.lobby.events.clear();
}

// A table in the middle of a stay: players, lists, marks, windows and a record file.
void FillTable(Harness& h) {
  Client& c = h.client;
  for (int k = 0; k < kSeats; ++k) {
    c.table.Players[k].Name = QStringLiteral("p%1").arg(k);
    // Each seat gets its own bit: 1, 2, 4 and 8 for seats 0 to 3.
    c.table.Players[k].SeatBit = static_cast<std::uint8_t>(1 << k);
    c.table.PlayerInfo[k].DisplayName = QStringLiteral("P%1").arg(k);
    h.Main(mainform::Nid, k).caption = QStringLiteral("P%1").arg(k);
    h.Main(mainform::Tou, k).picture = 400 + k;
    for (const mainform::Id& shown : {mainform::btnJiaofen, mainform::Speak, mainform::OK}) {
      h.Main(shown, k).visible = true;
    }
    h.Window(score::kForm)(score::State, k).lines = {QStringLiteral("+30")};
    h.Window(hero::kForm)(hero::Grade, k).lines = {QStringLiteral("-10")};
    h.Window(hero::kForm)(hero::Tou, k).picture = 400 + k;
  }
  c.table.SeatedCount = 4;
  c.table.MissedTurns = 2;
  hidemode::Entered(c.table);
  c.chrome.ButtonHovered[kExitButton] = true;
  h.Main(mainform::Sysmsg, 1).lines = {QStringLiteral("chat")};
  // A queued packet lets the test check that closing empties the receive ring.
  c.transport.ReceiveRing.PutPacket(ServerPacket(30));
  for (Form* form : std::initializer_list<Form*>{&h.Window(hero::kForm), &h.Window(score::kForm),
                                                 &h.Window(frmotherexit::kForm)}) {
    form->loaded = form->visible = true;
  }
  // The exit window is toggled open so that closing must unload it.
  ToggleExitWindow(c);
}

TEST(CloseTable, ClearsTheSeatAndEverythingOfTheStay) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  Harness h;
  // The program folder is a temporary directory, so the info.kbx record file made there can be
  // checked for deletion.
  h.host.programFolder = folder.path();
  const QString record = QDir(folder.path()).filePath(QStringLiteral("info.kbx"));
  {
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  Seat(h);
  FillTable(h);
  bool done = false;
  // The socket closes at once by default, so CloseTable finishes and calls back before it returns.
  h.client.CloseTable([&done] { done = true; });

  ASSERT_TRUE(done);
  Client& c = h.client;
  EXPECT_EQ(h.socket.state, socketstate::kClosed);
  EXPECT_FALSE(QFile::exists(record));
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
  EXPECT_TRUE(c.table.ButtonInactive[kContinueButton]);
  EXPECT_FALSE(c.timers[timername::kBong].Enabled());
  EXPECT_FALSE(c.tableTimer.DutyOn[duty::kLinkWatch]);
  EXPECT_FALSE(c.transport.ReceiveRing.HasPacket());
  EXPECT_EQ(c.table.SeatedCount, 0);
  EXPECT_EQ(c.table.MissedTurns, 0);
  EXPECT_FALSE(c.table.HideKeyPressed);
  EXPECT_FALSE(c.chrome.ButtonHovered[kExitButton]);
  EXPECT_TRUE(h.Main(mainform::Sysmsg, 0).lines.isEmpty());
  EXPECT_TRUE(h.Main(mainform::Sysmsg, 1).lines.isEmpty());
  for (int k = 0; k < kSeats; ++k) {
    EXPECT_TRUE(c.table.Players[k].Name.isEmpty());
    EXPECT_EQ(c.table.Players[k].SeatBit, 0);
    EXPECT_TRUE(c.table.PlayerInfo[k].DisplayName.isEmpty());
    EXPECT_TRUE(h.Main(mainform::Nid, k).caption.isEmpty());
    EXPECT_EQ(h.Main(mainform::Tou, k).picture, 0);
    for (const mainform::Id& hidden : {mainform::btnJiaofen, mainform::Speak, mainform::OK}) {
      EXPECT_FALSE(h.Main(hidden, k).visible) << hidden.name << k;
    }
    EXPECT_TRUE(h.Window(score::kForm)(score::State, k).lines.isEmpty());
    EXPECT_TRUE(h.Window(hero::kForm)(hero::Grade, k).lines.isEmpty());
    EXPECT_EQ(h.Window(hero::kForm)(hero::Tou, k).picture, 0);
  }
  EXPECT_FALSE(h.Window(hero::kForm).visible);
  EXPECT_FALSE(h.Window(score::kForm).visible);
  EXPECT_FALSE(h.Window(frmexit::kForm).loaded);
  EXPECT_FALSE(h.Window(frmotherexit::kForm).loaded);
  EXPECT_EQ(h.Main(mainform::AnNiu, 2).picture, c.pictures.ButtonPictureIds[4]);
  // Closing the table does not end the program.
  EXPECT_FALSE(h.host.Ended());
}

TEST(CloseTable, WaitsForTheSocketToCloseWithABound) {
  for (const bool closes : {true, false}) {
    Harness h;
    Seat(h);
    FillTable(h);
    // The socket now stays open until the test closes it, so CloseTable must poll.
    h.socket.closeAtOnce = false;
    ASSERT_EQ(h.socket.state, socketstate::kConnected);
    bool done = false;
    h.client.CloseTable([&done] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_EQ(h.client.table.Players[1].Name, QStringLiteral("p1")) << "seats wait for the close";
    if (closes) {
      h.socket.state = socketstate::kClosed;
      // Once the socket reports closed, the next poll finishes the close.
      h.Advance(kClosePollMs);
    } else {
      // If the socket never closes, one poll short of kCloseWaitMs the wait is still on, and the
      // full kCloseWaitMs ends it anyway.
      h.Advance(kCloseWaitMs - kClosePollMs);
      EXPECT_FALSE(done);
      h.Advance(kClosePollMs);
    }
    EXPECT_TRUE(done);
    EXPECT_TRUE(h.client.table.Players[1].Name.isEmpty());
  }
}

TEST(LeaveTable, ThePauseLastsItsTimeEvenWhenTheTimerFiresEarly) {
  for (const bool reconnected : {false, true}) {
    SCOPED_TRACE(reconnected);
    Harness h;
    Seat(h);
    h.client.reconnection.Reconnected = reconnected;
    const auto pauseMs = static_cast<std::int64_t>(
        (reconnected ? kReconnectedLeavePauseSeconds : kLeavePauseSeconds) * 1000);
    // One-shot timers are made to fire early, yet done must not come before the full pauseMs.
    h.host.oneShotsEarlyPercent = 5;
    bool done = false;
    h.client.leaving.LeaveTable([&done] { done = true; });
    ASSERT_EQ(h.Sent(MessageType::ContinueOrLeave).size(), 1u);
    h.Advance(pauseMs - 1);
    EXPECT_FALSE(done) << "the pause ended early";
    h.Advance(1);
    EXPECT_TRUE(done);
  }
}

// A seated player's program ends only after the leave pause. If the socket never closes, it ends
// after a further kCloseWaitMs, and a client that never logged in ends at once without sending a
// leave.
TEST(LeaveAndEnd, ASeatedPlayerLeavesBeforeTheProgramEndsAndEveryWaitIsBounded) {
  struct Case {
    const char* name;
    bool loggedIn;
    bool socketCloses;
    std::int64_t endsAfterMs;
  } cases[] = {
      {"seated", true, true, static_cast<std::int64_t>(kLeavePauseSeconds * 1000)},
      {"socket never closes", true, false,
       static_cast<std::int64_t>(kLeavePauseSeconds * 1000) + kCloseWaitMs},
      {"not logged in", false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.StartDirect();
    if (c.loggedIn) Seat(h);
    h.socket.closeAtOnce = c.socketCloses;
    h.ClearSent();
    h.client.leaving.LeaveAndEnd();
    // For the waiting cases the program must not end 1 ms early, and must end exactly at
    // endsAfterMs.
    if (c.endsAfterMs > 0) {
      EXPECT_FALSE(h.host.Ended());
      h.Advance(c.endsAfterMs - 1);
      EXPECT_FALSE(h.host.Ended()) << "ended before the leave had its time";
      h.Advance(1);
    }
    EXPECT_TRUE(h.host.Ended());
    const auto sent = h.Sent(MessageType::ContinueOrLeave);
    if (c.loggedIn) {
      ASSERT_EQ(sent.size(), 1u);
      // The single ContinueOrLeave request is decoded and must be the leaving kind.
      EXPECT_TRUE(ReadContinueOrLeaveRequest(sent[0])->Leaves()) << "the leave";
    } else {
      EXPECT_TRUE(sent.empty());
    }
  }
}

// The warning label shows only while a deal is running and the player is not in watch mode.
TEST(ExitWindow, WarningLineOnlyDuringADealOfAPlayer) {
  struct Case {
    bool inDeal, watching, warning;
  };
  for (const Case c :
       {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
    Harness h;
    Seat(h);
    if (c.inDeal) phase::DealStarted(h.client.table);
    h.client.table.WatchMode = c.watching;
    h.Click(mainform::AnNiu, kExitButton);
    auto& exit = h.Window(frmexit::kForm);
    ASSERT_TRUE(exit.visible);
    EXPECT_EQ(exit(frmexit::Label2).visible, c.warning);
    MainFormWindow& main = h.Main();
    // The exit window is centred over the main window. For example, a main window 800 wide at left
    // 100 with an exit window 300 wide gives 100 + 250 = 350.
    EXPECT_DOUBLE_EQ(exit.left, main.left + (main.width - exit.width) / 2);
    EXPECT_DOUBLE_EQ(exit.top, main.top + (main.height - exit.height) / 2);
    h.Click(mainform::AnNiu, kExitButton);
    EXPECT_FALSE(exit.visible) << "the exit button toggles it";
  }
}

TEST(ExitWindow, CancelKeepsTheTable) {
  Harness h;
  Seat(h);
  h.Click(mainform::AnNiu, kExitButton);
  h.Click(frmexit::pbCancel);
  // After cancel, the window is unloaded with no leave sent and the socket left connected.
  h.Advance(1000);
  EXPECT_FALSE(h.Window(frmexit::kForm).loaded);
  EXPECT_EQ(h.socket.state, socketstate::kConnected);
  EXPECT_TRUE(h.Sent(MessageType::ContinueOrLeave).empty());
}

TEST(ExitWindow, ConfirmingDuringADealLeavesAndRestoresTheLobby) {
  Harness h;
  Seat(h);
  phase::DealStarted(h.client.table);
  phase::TablePrepared(h.client.table);
  h.Click(mainform::AnNiu, kExitButton);
  ASSERT_TRUE(h.Window(frmexit::kForm)(frmexit::Label2).visible);

  // Confirming during a deal sends the leave at once, and the lobby hears nothing until the pause
  // is over.
  h.Click(frmexit::pbCloseMe);
  const auto leaves = h.Sent(MessageType::ContinueOrLeave);
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_TRUE(ReadContinueOrLeaveRequest(leaves[0])->Leaves());
  EXPECT_TRUE(h.lobby.events.empty()) << "nothing before the pause";
  // 400 ms later the socket is closed, the window is minimized, the lobby is restored and the deal
  // flags are cleared.
  h.Advance(400);
  EXPECT_EQ(h.socket.state, socketstate::kClosed);
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
  EXPECT_EQ(h.lobby.SysCommands(), std::vector<std::uint32_t>{lobbymsg::kRestore});
  EXPECT_FALSE(h.Window(frmexit::kForm).loaded);
  EXPECT_FALSE(h.client.table.HandInProgress);
  EXPECT_FALSE(h.client.table.TablePrepared);
  EXPECT_FALSE(h.host.Ended());
}

// Both buttons close the socket without sending a leave. If the lobby window exists it is
// restored, and otherwise the program ends.
TEST(OtherExitWindow, EitherButtonClosesAndGivesTheTableBack) {
  for (const frmotherexit::Id& button : {frmotherexit::imgOK, frmotherexit::imgCancel}) {
    for (const bool lobbyThere : {true, false}) {
      Harness h;
      Seat(h);
      Form& other = h.Window(frmotherexit::kForm);
      other.loaded = other.visible = true;
      h.lobby.present = lobbyThere;
      h.Click(button);
      EXPECT_TRUE(h.Sent(MessageType::ContinueOrLeave).empty()) << "the server ended the deal";
      EXPECT_EQ(h.socket.state, socketstate::kClosed);
      EXPECT_FALSE(other.loaded);
      EXPECT_EQ(h.host.Ended(), !lobbyThere) << button.name;
      if (lobbyThere) {
        EXPECT_EQ(h.lobby.SysCommands(), std::vector<std::uint32_t>{lobbymsg::kRestore});
      }
    }
  }
}

}  // namespace
}  // namespace tarvel::testing
