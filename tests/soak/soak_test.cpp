// Headless client cores in auto-play mode play whole deals at tables of the real server: the
// run fails on a stall, a crash, a client that ends, a table model that a person would see as
// wrong, or a seat that does not come back after its link was cut. The checks themselves are
// tested on a client broken by hand.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "bots/bot.h"
#include "bots/botrun.h"
#include "client/table/phase.h"
#include "client/ui/mainform.h"
#include "client/ui/picturetables.h"
#include "wire/cards.h"

namespace tarvel::bots {
namespace {

QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "test_soak";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

// A run at the server the build made, on clocks fast enough for CI and bounded well under a
// minute.
BotRunConfig CiRun(int tables, int deals) {
  App();
  BotRunConfig config;
  config.serverProgram = QStringLiteral(TARVEL_SERVER_PROGRAM);
  config.tables = tables;
  config.deals = deals;
  config.continues = true;
  config.speed = 20;
  config.limitSeconds = 45;
  return config;
}

TEST(Soak, TablesOfHeadlessClientsPlayDealsThroughAgainstTheServer) {
  const BotRunConfig config = CiRun(2, 3);
  const BotRunReport report = RunBots(config);
  EXPECT_TRUE(report.Passed()) << report.Summary().toStdString();
  EXPECT_EQ(report.deals, config.tables * config.deals) << report.Summary().toStdString();
}

// Two links cut during the deals, one table: both seats come back and the deals go on.
TEST(Soak, CutLinksComeBackToTheirSeats) {
  BotRunConfig config = CiRun(1, 1);
  config.cuts = 2;
  config.cutEverySeconds = 4;
  const BotRunReport report = RunBots(config);
  EXPECT_TRUE(report.Passed()) << report.Summary().toStdString();
  EXPECT_EQ(report.cuts, config.cuts) << report.Summary().toStdString();
  EXPECT_EQ(report.restored, config.cuts);
}

class BrokenTable : public ::testing::Test {
 protected:
  // A client as start-up leaves it: picture tables of the full-size table.
  BrokenTable() : clock((App(), 1)), bot(QStringLiteral("checked"), clock) {
    InitPictureTables(bot.Core().pictures, 1.0f);
  }
  Table& table() { return bot.Core().table; }
  TickClock clock;
  Bot bot;
};

TEST_F(BrokenTable, AnUntouchedTableHasNoFault) { EXPECT_TRUE(bot.CheckTable().isEmpty()); }

TEST_F(BrokenTable, CardCountsOutOfRangeAreFaults) {
  for (int count : {-1, kHandSlots + 1}) {
    table().Players[2].CardCount = static_cast<std::int16_t>(count);
    EXPECT_EQ(bot.CheckTable().size(), 1) << count;
  }
}

TEST_F(BrokenTable, ACardTwiceInTheHandIsAFaultOnceShownOrPlayable) {
  PlayerRecord& own = table().Players[0];
  own.CardCount = 3;
  own.Hand[0] = {MakeCardWord(suit::kHearts, rank::kAce, 5), 0};
  own.Hand[1] = {MakeCardWord(suit::kSpades, rank::kAce, 6), 1};
  own.Hand[2] = {MakeCardWord(suit::kHearts, rank::kAce, 5), 2};
  // Slots not shown yet, as between a deal's two messages: nothing to see.
  auto& main = bot.Core().screen.MainForm();
  for (int e = 0; e < 3; ++e) main.Load(mainform::cardImage0, e).visible = false;
  EXPECT_TRUE(bot.CheckTable().isEmpty());
  for (int e = 0; e < 3; ++e) main(mainform::cardImage0, e).visible = true;
  EXPECT_EQ(bot.CheckTable().size(), 1);
  own.Hand[2] = {MakeCardWord(suit::kClubs, rank::kTwo, 7), 1};  // a second slot on one image
  EXPECT_EQ(bot.CheckTable().size(), 1);
  // Hidden, but the player may play from the hand.
  for (int e = 0; e < 3; ++e) main(mainform::cardImage0, e).visible = false;
  phase::TurnOpened(table(), false);
  EXPECT_EQ(bot.CheckTable().size(), 1);
  // The turn flag left by a deal that ended naming the own seat next, once the next deal's
  // first message has closed the controls: the slots not shown are not dealt yet.
  phase::ControlsClosed(table());
  EXPECT_TRUE(bot.CheckTable().isEmpty());
}

TEST_F(BrokenTable, AFaceShownTwiceOnTheTableIsAFaultButBacksAreNot) {
  auto& main = bot.Core().screen.MainForm();
  const int ace = bot.Core().pictures.CardPictureIds[kRedAceHeartsCode];
  const int back = bot.Core().pictures.CardPictureIds[kCardBackCode];
  Control& own = main.Load(mainform::cardImage0, 3);
  Control& played = main.Load(mainform::cardImage2, 4);
  for (Control* c : {&own, &played}) {
    c->picture = back;
    c->visible = true;
  }
  EXPECT_TRUE(bot.CheckTable().isEmpty());
  own.picture = ace;
  played.picture = ace;
  EXPECT_EQ(bot.CheckTable().size(), 1);
  played.visible = false;
  EXPECT_TRUE(bot.CheckTable().isEmpty());
}

}  // namespace
}  // namespace tarvel::bots
