/*
 * Tests how join, leave and ready-mark packets seat players on the table and fill the main form
 * and the score, hero and information windows. A join names the own seat and the joiner's seat as
 * bits 1, 2, 4 and 8; the own seat is taken from the first valid join only, and every joiner lands
 * at a position counted from it, position 0 being the own. HandlePacket applies a packet at once,
 * while Deliver queues packets that are dispatched one per tick. Portrait codes, gold tiers of the
 * ready mark and the handing out of voice sets are tested alongside.
 */
#include "client/table/seats.h"

#include <gtest/gtest.h>

#include "client/play/scoreboard.h"
#include "client/session/dispatch.h"
#include "support/harness.h"
#include "support/rawbytes.h"

namespace tarvel::testing {
namespace {

class Seats : public ::testing::Test {
 protected:
  void SetUp() override { h.StartDirect(); }
  // ownSeat goes into every packet, yet only the first valid join's value is used.
  void Join(std::uint8_t joinerSeat, const PlayerData& player, std::uint8_t ownSeat = 1) {
    h.client.HandlePacket(PlayerJoinPacket(ownSeat, joinerSeat, player));
  }
  // alice (own, seat 1), bob, carol, dave in seats 2, 4, 8.
  void FillTable() {
    Join(1, Player(QStringLiteral("alice")));
    Join(2, Player(QStringLiteral("bob")));
    Join(4, Player(QStringLiteral("carol")));
    Join(8, Player(QStringLiteral("dave")));
  }
  Table& table() { return h.client.table; }
  Harness h;
};

// Positions follow the seat bits in the order 1, 2, 4, 8, wrapping round and counted from the own
// seat; for own seat 4, seat 8 is position 1, seat 1 is position 2 and seat 2 is position 3.
TEST(SeatMapping, EveryOwnSeatPlacesTheOthersLeftTopRight) {
  struct Case {
    std::uint8_t own, joiner;
    int position;
  } cases[] = {
      {1, 1, 0}, {1, 2, 1}, {1, 4, 2}, {1, 8, 3}, {2, 2, 0}, {2, 4, 1}, {2, 8, 2}, {2, 1, 3},
      {4, 4, 0}, {4, 8, 1}, {4, 1, 2}, {4, 2, 3}, {8, 8, 0}, {8, 1, 1}, {8, 2, 2}, {8, 4, 3},
  };
  for (const Case& c : cases) {
    Harness h;
    h.StartDirect();
    // Each harness here sees only this one join, so its own-seat byte sets OwnSeatBit.
    h.client.HandlePacket(PlayerJoinPacket(c.own, c.joiner, Player(QStringLiteral("zed"))));
    EXPECT_EQ(h.client.table.OwnSeatBit(), c.own);
    EXPECT_EQ(h.client.table.Players[c.position].Name, QStringLiteral("zed"))
        << int(c.own) << " " << int(c.joiner);
    // The caption puts the title in brackets before the name; Player() supplies the same title for
    // every case.
    EXPECT_EQ(h.Main(mainform::Nid, c.position).caption, QStringLiteral("[新手] zed"));
    if (c.position != 0) {
      EXPECT_EQ(h.client.table.Players[c.position].SeatBit, c.joiner);
    }
  }
}

TEST_F(Seats, OwnSeatComesFromTheFirstJoinOnly) {
  Join(8, Player(QStringLiteral("dave")), 2);  // byte 6 names seat 2, the joiner sits in 8
  EXPECT_EQ(table().OwnSeatBit(), 2);
  // With own seat 2, seat 8 is two steps on: 2, 4, 8.
  EXPECT_EQ(table().Players[2].Name, QStringLiteral("dave"));
  Join(1, Player(QStringLiteral("erin")), 0x24);  // byte 6 is not read again
  EXPECT_EQ(table().OwnSeatBit(), 2);
  // Seat 1 is three steps from seat 2, so the second join lands at position 3.
  EXPECT_EQ(table().Players[3].Name, QStringLiteral("erin"));
}

TEST_F(Seats, FullTableShowsEveryPlayerAndMinimisesTheLobby) {
  h.Connect(0);
  PlayerData carol = Player(QStringLiteral("carol"), 75000, QStringLiteral("w3"), 0);
  carol.DisplayName = QStringLiteral("小红");
  carol.Title = QStringLiteral("大侠");
  carol.LevelText = QStringLiteral("三级");
  h.Deliver({PlayerJoinPacket(1, 1, Player(QStringLiteral("alice"))),
             PlayerJoinPacket(1, 2, Player(QStringLiteral("bob"), 25000)),
             PlayerJoinPacket(1, 4, carol),
             PlayerJoinPacket(1, 8, Player(QStringLiteral("dave"), 0, QStringLiteral("m12")))});
  // Packets go one per tick after Connect, so two ticks seat only the first player and three more
  // seat the rest.
  h.Ticks(2);
  EXPECT_EQ(table().SeatedCount, 1);  // one packet per tick
  h.Ticks(3);
  EXPECT_EQ(table().SeatedCount, 4);

  // The display name and title in the packet replace the account name on the nameplate.
  EXPECT_EQ(h.Main(mainform::Nid, 2).caption, QStringLiteral("[大侠] 小红"));
  EXPECT_EQ(h.Main(mainform::Cash, 2).caption, QStringLiteral("金币75000"));
  EXPECT_EQ(h.Main(mainform::Level, 2).caption, QStringLiteral("三级"));
  // The picture is 240 plus PortraitIndex: w3 gives 12, so 252; m12 gives 0, so 240 at position 3.
  EXPECT_EQ(h.Main(mainform::Tou, 2).picture, 252);
  // The ready mark picture is 280 plus the ReadyTier of the gold: 75000 is tier 2, so 282, and
  // 25000 is tier 1, so 281.
  EXPECT_EQ(h.Main(mainform::OK, 2).picture, 282);
  EXPECT_EQ(h.Main(mainform::OK, 1).picture, 281);
  EXPECT_EQ(h.Main(mainform::Tou, 3).picture, 240);
  EXPECT_EQ(h.Window(score::kForm)(score::ID, 2).caption, QStringLiteral("小红"));
  EXPECT_EQ(h.Window(score::kForm)(score::Tou, 2).picture, 252);
  EXPECT_EQ(h.Window(hero::kForm)(hero::ID, 2).caption, QStringLiteral("小红"));
  EXPECT_EQ(h.Window(hero::kForm)(hero::Tou, 2).picture, 252);
  EXPECT_EQ(h.Main().state, WindowState::Normal);
  // Once the fourth player is seated the lobby is told to minimise, the main form stays normal and
  // the table counts as prepared.
  EXPECT_EQ(h.lobby.SysCommands(), (std::vector<std::uint32_t>{lobbymsg::kMinimize}));
  EXPECT_TRUE(table().TablePrepared);
  EXPECT_EQ(h.Main(mainform::Sysmsg, 0).lines, QStringList{QStringLiteral("游戏将在15秒内开始")});
}

// m with 1 to 10 maps to 0 to 9, and w with 1 to 10 maps to 10 to 19; an unreadable or
// out-of-range number falls back to that letter's first portrait, 0 or 10, and a bare w gives 10.
TEST(Portrait, CodeGivesThePictureIndex) {
  struct Case {
    const char* code;
    int index;
  } cases[] = {{"m1", 0}, {"w3", 12}, {"m12", 0}, {"w10", 19}, {"m10", 9},
               {"m0", 0}, {"w", 10},  {"m1x", 0}, {"m+1", 0},  {"wxyz", 10}};
  for (const Case& c : cases)
    EXPECT_EQ(PortraitIndex(QString::fromLatin1(c.code)), c.index) << c.code;
}

TEST_F(Seats, MissingPortraitCodeShowsTheFirstPortrait) {
  // An empty portrait code is stored as m1, which gives picture 240.
  Join(2, Player(QStringLiteral("bob"), 0, QString()));
  EXPECT_EQ(table().PlayerInfo[1].PortraitCode, QStringLiteral("m1"));
  EXPECT_EQ(h.Main(mainform::Tou, 1).picture, 240);
}

TEST(ReadyMarkTier, GoldThresholds) {
  // Below 20000 gold is tier 0, 20000 to 59999 is tier 1, and from 60000 it is tier 2.
  EXPECT_EQ(ReadyTier(19999), 0);
  EXPECT_EQ(ReadyTier(20000), 1);
  EXPECT_EQ(ReadyTier(59999), 1);
  EXPECT_EQ(ReadyTier(60000), 2);
}

TEST_F(Seats, ReadyPlayerJoinsWithItsMarkShown) {
  // The last argument marks the joiner ready, so the mark shows at once with the tier picture for
  // 20000 gold.
  h.client.HandlePacket(PlayerJoinPacket(1, 2, Player(QStringLiteral("bob"), 20000), true));
  EXPECT_TRUE(h.Main(mainform::OK, 1).visible);
  EXPECT_EQ(h.Main(mainform::OK, 1).picture, 281);
  Join(4, Player(QStringLiteral("carol")));
  EXPECT_FALSE(h.Main(mainform::OK, 2).visible);
}

TEST_F(Seats, DuplicateNameIsReportedAndChangesNoSeat) {
  Join(1, Player(QStringLiteral("alice")));
  Join(2, Player(QStringLiteral("bob"), 100));
  // The second entry with this name, in seat 4, raises the box; position 2 stays empty and the
  // earlier entry keeps its 100 gold.
  Join(4, Player(QStringLiteral("bob"), 999));
  ASSERT_EQ(h.host.messages.size(), 1u);
  EXPECT_EQ(h.host.messages[0].text, QStringLiteral("出现相同的seatid"));
  EXPECT_EQ(table().SeatedCount, 2);
  EXPECT_TRUE(h.Main(mainform::Nid, 2).caption.isEmpty());
  EXPECT_EQ(h.Main(mainform::Cash, 1).caption, QStringLiteral("金币100"));
  EXPECT_FALSE(h.host.Ended());
}

TEST_F(Seats, MalformedJoinIsDropped) {
  // Seat byte 3 sets two seat bits and own-seat byte 0 sets none; both packets are dropped before
  // anything is counted or named.
  Packet twoSeats = PlayerJoinPacket(1, 3, Player(QStringLiteral("bob")));
  Packet noOwnSeat = PlayerJoinPacket(0, 2, Player(QStringLiteral("bob")));
  for (const Packet& p : {twoSeats, noOwnSeat}) {
    h.client.HandlePacket(p);
    EXPECT_EQ(table().SeatsSeen, 0);
    EXPECT_EQ(table().OwnSeatBit(), 0);
    EXPECT_EQ(table().SeatedCount, 0);
    EXPECT_TRUE(table().Players[1].Name.isEmpty());
  }
}

// A count out of range only feeds the information window: the player still takes the seat,
// and the window shows the largest count.
TEST_F(Seats, AJoinWithACountOutOfRangeStillSeatsThePlayer) {
  Join(1, Player(QStringLiteral("alice")));
  Packet hugeCount = PlayerJoinPacket(1, 2, Player(QStringLiteral("bob")));
  RawBytes(hugeCount)[159] = 0x80;  // drop count of 2^31 or more
  h.client.HandlePacket(hugeCount);
  Join(4, Player(QStringLiteral("carol")));
  Join(8, Player(QStringLiteral("dave")));
  EXPECT_EQ(table().SeatedCount, 4);
  EXPECT_TRUE(Seated(h.client, 1));
  EXPECT_EQ(table().Players[1].Name, QStringLiteral("bob"));
  EXPECT_EQ(table().Players[1].SeatBit, 2);
  EXPECT_EQ(h.Main(mainform::Nid, 1).caption, QStringLiteral("[新手] bob"));
  EXPECT_EQ(h.Main(mainform::Sysmsg, 0).lines, QStringList{QStringLiteral("游戏将在15秒内开始")});
  // The count read from the packet is held at the largest int, 2147483647, which field 6 of the
  // information window shows for position 1.
  h.client.scoreBoard.FillInformation(1);
  EXPECT_EQ(h.Window(information::kForm)(information::Inf, 6).caption,
            QStringLiteral("2147483647"));
}

TEST_F(Seats, VoiceSetsAreNeverSharedWithinAGender) {
  // Every draw hits set 0, so each later player of a gender takes the lowest free set.
  h.host.randomValues = std::vector<double>(8, 0.0);
  // Every button is marked inactive first, so the test sees which ones the joins make usable.
  table().ButtonInactive.SpendAll();
  Join(1, Player(QStringLiteral("alice"), 0, QStringLiteral("w1"), 0));
  EXPECT_FALSE(table().ButtonInactive[2]);  // the own seat makes continue usable
  EXPECT_TRUE(table().ButtonInactive[5]);
  Join(2, Player(QStringLiteral("bob"), 0, QStringLiteral("m1"), 1));
  Join(4, Player(QStringLiteral("carol"), 0, QStringLiteral("w2"), 0));
  const auto& info = table().PlayerInfo;
  // With every draw at 0, the first woman and the first man both get set 10 and the second woman
  // gets 20: sets are shared across genders but not within one.
  EXPECT_EQ(info[0].VoiceSet, QStringLiteral("10"));
  EXPECT_EQ(info[1].VoiceSet, QStringLiteral("10"));
  EXPECT_EQ(info[2].VoiceSet, QStringLiteral("20"));
  // Gender 0 gives VoiceKind 2 and gender 1 gives 3.
  EXPECT_EQ(info[0].VoiceGroup, QStringLiteral("27"));
  EXPECT_EQ(info[0].VoiceKind, 2);
  EXPECT_EQ(info[1].VoiceKind, 3);
  EXPECT_FALSE(table().ButtonInactive[5]);
  EXPECT_FALSE(table().ButtonInactive[6]);
  // The fourth player sits down after the voices were given out and gets a free one.
  Join(8, Player(QStringLiteral("dave"), 0, QStringLiteral("m2"), 1));
  // Set 10 is already held by the first man, so the later man gets 20.
  EXPECT_EQ(info[3].VoiceSet, QStringLiteral("20"));
  EXPECT_EQ(info[3].VoiceKind, 3);
}

TEST_F(Seats, RandomVoiceDrawsStayDistinctWithinAGender) {
  for (double draw : {0.1, 0.3, 0.6, 0.9}) {
    Harness h;
    h.StartDirect();
    // Repeated draws would land twice on the same set; the check below counts four distinct sets
    // among four men.
    h.host.randomValues = {draw, draw, 0.99, draw, draw};
    for (std::uint8_t seat : {1, 2, 4, 8}) {
      h.client.HandlePacket(PlayerJoinPacket(
          1, seat, Player(QStringLiteral("p%1").arg(seat), 0, QStringLiteral("m1"), 1)));
    }
    QStringList sets;
    for (const PlayerInfoRecord& info : h.client.table.PlayerInfo) sets << info.VoiceSet;
    sets.removeDuplicates();
    EXPECT_EQ(sets.size(), 4) << draw;
  }
}

TEST_F(Seats, LeavingPlayerIsClearedAndAnnounced) {
  FillTable();
  // A running continue countdown is switched off by the leave.
  h.client.tableTimer.SwitchOn(duty::kContinueCountdown);
  // The leave notice ends with the clock time without zero padding, so after 5000 ms the seconds
  // read 5 and the minutes 0.
  h.Advance(5000);
  h.client.HandlePacket(PlayerLeavePacket(QStringLiteral("carol")));
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kContinueCountdown]);
  EXPECT_EQ(table().SeatedCount, 3);
  EXPECT_FALSE(table().TablePrepared);
  EXPECT_TRUE(table().Players[2].Name.isEmpty());
  EXPECT_TRUE(h.Main(mainform::Nid, 2).caption.isEmpty());
  EXPECT_TRUE(h.Main(mainform::Cash, 2).caption.isEmpty());
  EXPECT_EQ(h.Main(mainform::Tou, 2).picture, 0);
  EXPECT_FALSE(h.Main(mainform::OK, 2).visible);
  EXPECT_EQ(h.Main(mainform::Sysmsg, 0).lines,
            QStringList{QStringLiteral("carol退出了游戏 12:0:5")});
  // The display name is cleared but the account name stays in PlayerInfo.
  EXPECT_TRUE(table().PlayerInfo[2].DisplayName.isEmpty());
  EXPECT_EQ(table().PlayerInfo[2].AccountName, QStringLiteral("carol"));
  // The seat can be taken again.
  Join(4, Player(QStringLiteral("erin")));
  EXPECT_EQ(table().SeatedCount, 4);
}

TEST_F(Seats, SeatedAndReadyAreWhatTheTableShows) {
  Join(1, Player(QStringLiteral("alice")));
  Join(4, Player(QStringLiteral("carol")));
  // Seated takes a position, not a seat bit: position 1 is seat 2, which nobody has taken.
  EXPECT_TRUE(Seated(h.client, 0));
  EXPECT_FALSE(Seated(h.client, 1));
  EXPECT_TRUE(Seated(h.client, 2));
  h.client.HandlePacket(ReadyMarkPacket(QStringLiteral("carol")));
  EXPECT_TRUE(ReadyShown(h.client, 2));
  EXPECT_FALSE(ReadyShown(h.client, 0));
  h.client.HandlePacket(PlayerLeavePacket(QStringLiteral("carol")));
  EXPECT_FALSE(Seated(h.client, 2));
  EXPECT_FALSE(ReadyShown(h.client, 2));
  // Positions outside 0 to kSeats - 1 answer false for both.
  for (int outside : {-1, kSeats}) {
    EXPECT_FALSE(Seated(h.client, outside));
    EXPECT_FALSE(ReadyShown(h.client, outside));
  }
}

TEST_F(Seats, LeaveWithEmptyNameOnlyStopsTheContinueCountdown) {
  FillTable();
  h.client.tableTimer.SwitchOn(duty::kContinueCountdown);
  const QStringList notice = h.Main(mainform::Sysmsg, 0).lines;
  // An empty name matches no player, so only the countdown is stopped; the seats, the prepared
  // state and the notice stay.
  h.client.HandlePacket(PlayerLeavePacket(QString()));
  EXPECT_FALSE(h.client.tableTimer.DutyOn[duty::kContinueCountdown]);
  EXPECT_EQ(table().SeatedCount, 4);
  EXPECT_TRUE(table().TablePrepared);
  EXPECT_EQ(h.Main(mainform::Sysmsg, 0).lines, notice);
  EXPECT_FALSE(h.host.Ended());
}

TEST_F(Seats, OwnNameInLeaveEnds) {
  FillTable();
  h.client.HandlePacket(PlayerLeavePacket(QStringLiteral("alice")));
  EXPECT_TRUE(h.host.Ended());
}

TEST(WatchMode, AnyLeaveEndsTheWatch) {
  Harness h;
  // This start line sets watch mode, in which a leave of any name shows a box, and dismissing it
  // ends the client.
  h.Start(QStringLiteral("alice$k9$h$81$Room$77"));
  h.client.HandlePacket(PlayerLeavePacket(QStringLiteral("bob")));
  ASSERT_EQ(h.host.messages.size(), 1u);
  EXPECT_EQ(h.host.messages[0].text, QStringLiteral("有用户退出，旁观结束！"));
  h.host.DismissMessage();
  EXPECT_TRUE(h.host.Ended());
}

TEST_F(Seats, ReadyMarksOfTheOthersResetTheTable) {
  FillTable();
  // SeatVacated and DealStarted leave the table unprepared and in a deal, so the reset by ready
  // marks can be seen.
  phase::SeatVacated(table());
  table().DealCount = 3;
  table().Players[1].CardCount = 5;
  phase::DealStarted(table());
  h.client.HandlePacket(ReadyMarkPacket(QStringLiteral("bob")));
  h.client.HandlePacket(ReadyMarkPacket(QStringLiteral("carol")));
  // A mark naming no seated player changes nothing.
  h.client.HandlePacket(ReadyMarkPacket(QStringLiteral("nobody")));
  EXPECT_TRUE(h.Main(mainform::OK, 1).visible);
  EXPECT_TRUE(h.Main(mainform::OK, 2).visible);
  EXPECT_FALSE(table().TablePrepared);
  // A mark with false hides that player's mark and keeps the table unprepared.
  h.client.HandlePacket(ReadyMarkPacket(QStringLiteral("dave"), false));
  EXPECT_FALSE(h.Main(mainform::OK, 3).visible);
  EXPECT_FALSE(table().TablePrepared);
  // With all three other marks shown the table resets: the deal count, card counts and the hand
  // are cleared, and the table counts as prepared.
  h.client.HandlePacket(ReadyMarkPacket(QStringLiteral("dave")));
  EXPECT_TRUE(table().TablePrepared);
  EXPECT_EQ(table().DealCount, 0);
  EXPECT_EQ(table().Players[1].CardCount, 0);
  EXPECT_FALSE(table().HandInProgress);

  // Once all three are shown, even a mark that is not "ready" resets again.
  table().DealCount = 2;
  h.client.HandlePacket(ReadyMarkPacket(QStringLiteral("bob"), false));
  EXPECT_EQ(table().DealCount, 0);
}

}  // namespace
}  // namespace tarvel::testing
