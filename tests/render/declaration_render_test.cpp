// The declaration round drawn offscreen at both scales: the own offer's two buttons and the
// running clock, the other seats' captions, revealed aces and speech bubbles (the right seat's
// bubble included).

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
constexpr std::uint16_t kDeclareOffer = 5;  // 宣 or keep silent
constexpr std::uint16_t kSilent = 1, kFollow = 2, kDeclare = 4;

class DeclarationRender : public ::testing::TestWithParam<QSize> {};

TEST_P(DeclarationRender, ShowsTheRoundAsThePlayerSeesIt) {
  const QSize screen = GetParam();
  Harness h;
  DealtTable(h, screen);
  h.client.HandlePacket(BuildDeclarePrompt({kOwn, kDeclareOffer, 0}));
  h.Ticks(3 * kTicksPerSecond / 2);  // the clock has counted down a second
  // The others speak meanwhile; the right seat's bubble is the last one, still up.
  h.client.HandlePacket(BuildDeclaration({kLeft, kDeclare, redace::kDiamonds}));
  h.client.HandlePacket(BuildDeclaration({kTop, kFollow, redace::kHearts}));
  h.client.HandlePacket(BuildDeclaration({kRight, kSilent, 0}));

  TableWindow window(h.client);
  const QImage image = SaveRender(window, QStringLiteral("declaration"), screen);
  using namespace mainform;
  ExpectUncovered(
      h, window, image,
      {{btnJiaofen, 0}, {btnJiaofen, 1}, {imgLiangCard1, 0}, {imgLiangCard2, 0}, {Speak, 3}});
  const MainFormWindow& f = h.Main();
  // The right seat's bubble stays on the table, left of the seat's portrait.
  const Control& bubble = h.Main(Speak, 3);
  EXPECT_LE(bubble.Right(), h.Main(Pic1).width);
  EXPECT_TRUE(IsShown(f, h.Main(Number)));
  EXPECT_GT(h.Main(Number).z, h.Main(Time_Img).z);
  EXPECT_EQ(h.Main(Number).caption, QStringLiteral("9"));
  EXPECT_EQ(h.Main(lblDu).caption, h.SeatName(kLeft) + QStringLiteral("宣："));
  EXPECT_EQ(h.Main(lblXuan).caption, h.SeatName(kTop) + QStringLiteral("跟："));
  for (const Id& label : {lblDu, lblXuan}) EXPECT_TRUE(IsShown(f, h.Main(label))) << label.name;

  // Left alone, the player keeps silent when the clock runs out; the buttons and clock go.
  h.Ticks(10 * kTicksPerSecond);
  ASSERT_EQ(h.Sent(MessageType::Declaration).size(), 1u);
  EXPECT_EQ(ReadDeclarationAnswer(h.Sent(MessageType::Declaration)[0])->Value, 1);
  EXPECT_FALSE(IsShown(f, h.Main(btnJiaofen, 0)));
  EXPECT_FALSE(IsShown(f, h.Main(Time_Img)));
  SaveRender(window, QStringLiteral("declaration_answered"), screen);
}

INSTANTIATE_TEST_SUITE_P(Screens, DeclarationRender,
                         ::testing::Values(QSize(1024, 768), QSize(800, 600)),
                         [](const auto& info) { return ScreenName(info.param); });

}  // namespace
}  // namespace tarvel::testing
