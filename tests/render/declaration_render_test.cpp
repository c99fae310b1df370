// The declaration round drawn offscreen at both scales: the own offer's two buttons and the
// running clock, the other seats' captions, revealed aces and speech bubbles (the right seat's
// bubble included).

#include <gtest/gtest.h>

#include <QImage>

#include "client/client.h"
#include "picturecheck.h"
#include "scene.h"
#include "shell/formview.h"
#include "shell/tablewindow.h"
#include "support/cardtext.h"
#include "support/harness.h"
#include "wire/dealmessages.h"

namespace tarvel::testing {
namespace {

// The own seat is 2: seat 4 sits left, 8 top, 1 right.
constexpr std::uint8_t kOwn = 2, kLeft = 4, kTop = 8, kRight = 1;
constexpr std::uint16_t kDeclareOffer = 5;  // 宣 or keep silent
constexpr std::uint16_t kSilent = 1, kFollow = 2, kDeclare = 4;

class DeclarationRender : public ::testing::TestWithParam<QSize> {};

QImage Save(TableWindow& window, const QString& name, QSize screen) {
  const QImage image = window.Render();
  EXPECT_TRUE(image.save(QStringLiteral("%1/%2_%3x%4.png")
                             .arg(RenderDir(), name)
                             .arg(screen.width())
                             .arg(screen.height())));
  return image;
}

TEST_P(DeclarationRender, ShowsTheRoundAsThePlayerSeesIt) {
  const QSize screen = GetParam();
  Harness h;
  h.host.screenSize = screen;
  h.StartDirect();
  h.Main().visible = true;
  h.SeatFour(kOwn);
  h.DealHand(Cards("Qs Qh 7c bj 9d Js 2c 2d 9s Ad"), kOwn, kTop);
  h.client.HandlePacket(BuildDeclarePrompt({kOwn, kDeclareOffer, 0}));
  h.Ticks(3 * kTicksPerSecond / 2);  // the clock has counted down a second
  // The others speak meanwhile; the right seat's bubble is the last one, still up.
  h.client.HandlePacket(BuildDeclaration({kLeft, kDeclare, redace::kDiamonds}));
  h.client.HandlePacket(BuildDeclaration({kTop, kFollow, redace::kHearts}));
  h.client.HandlePacket(BuildDeclaration({kRight, kSilent, 0}));

  TableWindow window(h.client);
  const QImage image = Save(window, QStringLiteral("declaration"), screen);
  MainFormWindow& f = h.Main();
  using namespace mainform;
  const std::pair<Id, int> uncovered[] = {
      {btnJiaofen, 0}, {btnJiaofen, 1}, {imgLiangCard1, 0}, {imgLiangCard2, 0}, {Speak, 3}};
  for (const auto& [name, index] : uncovered) {
    const Control& c = h.Main(name, index);
    ASSERT_TRUE(IsShown(f, c)) << name.name << index;
    EXPECT_LT(PictureMismatch(image, FormRect(f, c), c, window.Pictures()), 8.0)
        << name.name << "(" << index << ")";
  }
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
  Save(window, QStringLiteral("declaration_answered"), screen);
}

INSTANTIATE_TEST_SUITE_P(Screens, DeclarationRender,
                         ::testing::Values(QSize(1024, 768), QSize(800, 600)),
                         [](const auto& info) { return ScreenName(info.param); });

}  // namespace
}  // namespace tarvel::testing
