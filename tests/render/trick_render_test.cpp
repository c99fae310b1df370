// A trick played through the notices and the player's clicks, drawn offscreen at both scales:
// the played rows, the shrunk fans, a place marker and the clock at the seat whose turn it is.

#include <gtest/gtest.h>

#include <QImage>

#include "client/client.h"
#include "scene.h"
#include "shell/formview.h"
#include "shell/tablewindow.h"
#include "support/cardtext.h"
#include "support/harness.h"
#include "wire/dealmessages.h"

namespace tarvel::testing {
namespace {

using namespace scene;

class TrickRender : public ::testing::TestWithParam<QSize> {};

TEST_P(TrickRender, ShowsThePlaysOfATrick) {
  const QSize screen = GetParam();
  Harness h;
  DealtTable(h, screen);
  Table& table = h.client.table;
  table.Players[3].CardCount = 2;  // the right seat is about to go out
  auto notice = [&h](std::uint8_t actor, std::uint8_t next, const char* cards) {
    h.client.HandlePacket(PlayNoticePacket(actor, next, trick::kGoesOn, Cards(cards, 60)));
  };
  h.client.HandlePacket(PlayNoticePacket(kLeft, kLeft, trick::kLastPlayerLeads));
  notice(kLeft, kTop, "8s 8h");
  notice(kTop, kRight, "Ts Th");
  notice(kRight, kOwn, "Ks Kd");
  // The player picks the two twos and plays them with the right button.
  for (int slot : {1, 2}) h.Click(mainform::cardImage0, table.Players[0].Hand[slot].Picture);
  h.Act(mainform::Pic1, 0, ControlEvent::MouseDown, mousebutton::kRight);
  ASSERT_EQ(table.CurrentTrickTable[0][kTrickCountRow], 2);
  notice(kOwn, kLeft, "2c 2d");

  TableWindow window(h.client);
  const QImage image = SaveRender(window, QStringLiteral("trick"), screen);
  using namespace mainform;
  ExpectUncovered(h, window, image,
                  {{cardImage0, table.CurrentTrickTable[0][1]},
                   {cardImage1, 1},
                   {cardImage2, 1},
                   {cardImage3, 1},
                   {first, 3}});
  const MainFormWindow& f = h.Main();
  EXPECT_FALSE(IsShown(f, h.Main(shanImage, 2)));  // the right seat is out
  EXPECT_EQ(table.Players[0].CardCount, 8);
  // The clock counts at the left seat, whose turn it is.
  EXPECT_TRUE(IsShown(f, h.Main(Time_Img)));
  EXPECT_DOUBLE_EQ(h.Main(Time_Img).top, 210 * h.client.layout.TableScale);
  EXPECT_GT(h.Main(Number).z, h.Main(Time_Img).z);
  EXPECT_EQ(h.Main(Number).caption, QString::number(table.TurnSeconds));
  // Two digits fit the clock's window whole.
  ASSERT_EQ(table.TurnSeconds, 10);
  EXPECT_EQ(OneLineCaption(h.Main(Number)), QStringLiteral("10"));
}

INSTANTIATE_TEST_SUITE_P(Screens, TrickRender, ::testing::Values(QSize(1024, 768), QSize(800, 600)),
                         [](const auto& info) { return ScreenName(info.param); });

}  // namespace
}  // namespace tarvel::testing
