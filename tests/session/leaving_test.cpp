#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/harness.h"

namespace tarvel::testing {
namespace {

const QString kExit = QStringLiteral("frmExit");
const QString kOtherExit = QStringLiteral("frmOtherExit");

void Seat(Harness& h) {
  h.StartDirect();
  h.Connect(1);
  h.client.tableTimer.SwitchOff(duty::kLogin);
  h.lobby.events.clear();
}

// A table in the middle of a stay: players, lists, marks, windows and a record file.
void FillTable(Harness& h) {
  Client& c = h.client;
  for (int k = 0; k < kSeats; ++k) {
    c.table.Players[k].Name = QStringLiteral("p%1").arg(k);
    c.table.Players[k].SeatBit = static_cast<std::uint8_t>(1 << k);
    c.table.PlayerInfo[k].DisplayName = QStringLiteral("P%1").arg(k);
    h.Main(QStringLiteral("Nid"), k).caption = QStringLiteral("P%1").arg(k);
    h.Main(QStringLiteral("Tou"), k).picture = 400 + k;
    for (const char* shown : {"btnJiaofen", "Speak", "OK"}) {
      h.Main(QString::fromLatin1(shown), k).visible = true;
    }
    h.Window(QStringLiteral("Score"))(QStringLiteral("State"), k).lines = {QStringLiteral("+30")};
    h.Window(QStringLiteral("Hero"))(QStringLiteral("Grade"), k).lines = {QStringLiteral("-10")};
    h.Window(QStringLiteral("Hero"))(QStringLiteral("Tou"), k).picture = 400 + k;
  }
  c.table.SeatedCount = 4;
  c.table.MissedTurns = 2;
  c.table.HideKeyPressed = true;
  c.chrome.ButtonHovered[8] = true;
  h.Main(QStringLiteral("Sysmsg"), 1).lines = {QStringLiteral("chat")};
  c.transport.ReceiveRing.PutPacket(ServerPacket(30));
  for (const QString& form : {QStringLiteral("Hero"), QStringLiteral("Score"), kOtherExit}) {
    h.Window(form).loaded = h.Window(form).visible = true;
  }
  ToggleExitWindow(c);
}

TEST(CloseTable, ClearsTheSeatAndEverythingOfTheStay) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  Harness h;
  h.host.programFolder = folder.path();
  const QString record = QDir(folder.path()).filePath(QStringLiteral("info.kbx"));
  {
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  Seat(h);
  FillTable(h);
  bool done = false;
  h.client.CloseTable([&done] { done = true; });

  ASSERT_TRUE(done);
  Client& c = h.client;
  EXPECT_EQ(h.socket.state, socketstate::kClosed);
  EXPECT_FALSE(QFile::exists(record));
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
  EXPECT_TRUE(c.table.ButtonInactive[2]);
  EXPECT_FALSE(c.timers[timername::kBong].Enabled());
  EXPECT_FALSE(c.tableTimer.DutyOn[duty::kLinkWatch]);
  EXPECT_FALSE(c.transport.ReceiveRing.HasPacket());
  EXPECT_EQ(c.table.SeatedCount, 0);
  EXPECT_EQ(c.table.MissedTurns, 0);
  EXPECT_FALSE(c.table.HideKeyPressed);
  EXPECT_FALSE(c.chrome.ButtonHovered[8]);
  EXPECT_TRUE(h.Main(QStringLiteral("Sysmsg"), 0).lines.isEmpty());
  EXPECT_TRUE(h.Main(QStringLiteral("Sysmsg"), 1).lines.isEmpty());
  for (int k = 0; k < kSeats; ++k) {
    EXPECT_TRUE(c.table.Players[k].Name.isEmpty());
    EXPECT_EQ(c.table.Players[k].SeatBit, 0);
    EXPECT_TRUE(c.table.PlayerInfo[k].DisplayName.isEmpty());
    EXPECT_TRUE(h.Main(QStringLiteral("Nid"), k).caption.isEmpty());
    EXPECT_EQ(h.Main(QStringLiteral("Tou"), k).picture, 0);
    for (const char* hidden : {"btnJiaofen", "Speak", "OK"}) {
      EXPECT_FALSE(h.Main(QString::fromLatin1(hidden), k).visible) << hidden << k;
    }
    EXPECT_TRUE(h.Window(QStringLiteral("Score"))(QStringLiteral("State"), k).lines.isEmpty());
    EXPECT_TRUE(h.Window(QStringLiteral("Hero"))(QStringLiteral("Grade"), k).lines.isEmpty());
    EXPECT_EQ(h.Window(QStringLiteral("Hero"))(QStringLiteral("Tou"), k).picture, 0);
  }
  for (const QString& form : {QStringLiteral("Hero"), QStringLiteral("Score")}) {
    EXPECT_FALSE(h.Window(form).visible) << form.toStdString();
  }
  for (const QString& form : {kExit, kOtherExit}) {
    EXPECT_FALSE(h.Window(form).loaded) << form.toStdString();
  }
  EXPECT_EQ(h.Main(QStringLiteral("AnNiu"), 2).picture, c.pictures.ButtonPictureIds[4]);
  EXPECT_FALSE(h.host.Ended());
}

TEST(CloseTable, WaitsForTheSocketToCloseWithABound) {
  for (const bool closes : {true, false}) {
    Harness h;
    Seat(h);
    FillTable(h);
    h.socket.closeAtOnce = false;
    ASSERT_EQ(h.socket.state, socketstate::kConnected);
    bool done = false;
    h.client.CloseTable([&done] { done = true; });
    EXPECT_FALSE(done);
    EXPECT_EQ(h.client.table.Players[1].Name, QStringLiteral("p1")) << "seats wait for the close";
    if (closes) {
      h.socket.state = socketstate::kClosed;
      h.Advance(kClosePollMs);
    } else {
      h.Advance(kCloseWaitMs - kClosePollMs);
      EXPECT_FALSE(done);
      h.Advance(kClosePollMs);
    }
    EXPECT_TRUE(done);
    EXPECT_TRUE(h.client.table.Players[1].Name.isEmpty());
  }
}

TEST(ExitWindow, WarningLineOnlyDuringADealOfAPlayer) {
  struct Case {
    bool inDeal, watching, warning;
  };
  for (const Case c :
       {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
    Harness h;
    Seat(h);
    h.client.table.HandInProgress = c.inDeal;
    h.client.table.WatchMode = c.watching;
    h.Click(QStringLiteral("AnNiu"), 8);
    Form& exit = h.Window(kExit);
    ASSERT_TRUE(exit.visible);
    EXPECT_EQ(exit(QStringLiteral("Label2")).visible, c.warning);
    const Form& main = h.Main();
    EXPECT_DOUBLE_EQ(exit.left, main.left + (main.width - exit.width) / 2);
    EXPECT_DOUBLE_EQ(exit.top, main.top + (main.height - exit.height) / 2);
    h.Click(QStringLiteral("AnNiu"), 8);
    EXPECT_FALSE(exit.visible) << "the exit button toggles it";
  }
}

TEST(ExitWindow, CancelKeepsTheTable) {
  Harness h;
  Seat(h);
  h.Click(QStringLiteral("AnNiu"), 8);
  h.ClickOn(kExit, QStringLiteral("pbCancel"));
  h.Advance(1000);
  EXPECT_FALSE(h.Window(kExit).loaded);
  EXPECT_EQ(h.socket.state, socketstate::kConnected);
  EXPECT_TRUE(h.Sent(MessageType::ContinueOrLeave).empty());
}

TEST(ExitWindow, ConfirmingDuringADealLeavesAndRestoresTheLobby) {
  Harness h;
  Seat(h);
  h.client.table.HandInProgress = true;
  h.client.table.TablePrepared = true;
  h.Click(QStringLiteral("AnNiu"), 8);
  ASSERT_TRUE(h.Window(kExit)(QStringLiteral("Label2")).visible);

  h.ClickOn(kExit, QStringLiteral("pbCloseMe"));
  const auto leaves = h.Sent(MessageType::ContinueOrLeave);
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0][15], 0);
  EXPECT_TRUE(h.lobby.events.empty()) << "nothing before the pause";
  h.Advance(400);
  EXPECT_EQ(h.socket.state, socketstate::kClosed);
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
  EXPECT_EQ(h.lobby.SysCommands(), std::vector<std::uint32_t>{lobbymsg::kRestore});
  EXPECT_FALSE(h.Window(kExit).loaded);
  EXPECT_FALSE(h.client.table.HandInProgress);
  EXPECT_FALSE(h.client.table.TablePrepared);
  EXPECT_FALSE(h.host.Ended());
}

TEST(OtherExitWindow, EitherButtonClosesAndGivesTheTableBack) {
  for (const char* button : {"imgOK", "imgCancel"}) {
    for (const bool lobbyThere : {true, false}) {
      Harness h;
      Seat(h);
      Form& other = h.Window(kOtherExit);
      other.loaded = other.visible = true;
      h.lobby.present = lobbyThere;
      h.ClickOn(kOtherExit, QString::fromLatin1(button));
      EXPECT_TRUE(h.Sent(MessageType::ContinueOrLeave).empty()) << "the server ended the deal";
      EXPECT_EQ(h.socket.state, socketstate::kClosed);
      EXPECT_FALSE(other.loaded);
      EXPECT_EQ(h.host.Ended(), !lobbyThere) << button;
      if (lobbyThere) {
        EXPECT_EQ(h.lobby.SysCommands(), std::vector<std::uint32_t>{lobbymsg::kRestore});
      }
    }
  }
}

}  // namespace
}  // namespace tarvel::testing
