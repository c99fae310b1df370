/*
 * Checks how the table window is sized and laid out from the screen size. A screen that holds the
 * 1024 x 768 surface plus its frame gets the full table at scale 1. Otherwise the client uses the
 * 800 x 600 table at scale 0.78125, which is 800 / 1024 and 600 / 768. Every control on the
 * surface is placed by multiplying its full-scale position by that scale. The frame is painted in
 * eight pieces around the surface, and the close, minimise and drag controls sit on the window's
 * title band. Further tests cover the button panel, the action bar, the seats, the message area,
 * and what restoring or minimising the window does to hidden mode.
 */
#include <gtest/gtest.h>

#include "client/ui/picturecatalog.h"
#include "tablesetup.h"

namespace tarvel::testing {
namespace {

// One screen size and the expected layout: the window and Pic1 surface rectangles, TableScale,
// whether frame pieces were painted, and the surface background picture.
struct ScreenCase {
  QSize screen;
  QRectF window;
  QRectF surface;
  float scale;
  bool framed;
  QString background;
};

class WindowSizing : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(WindowSizing, SizesWindowSurfaceAndScale) {
  const ScreenCase& c = GetParam();
  Harness h;
  LayOut(h, c.screen);
  MainFormWindow& f = h.Main();
  EXPECT_EQ(QRectF(f.left, f.top, f.width, f.height), c.window);
  const Control& pic1 = h.Main(mainform::Pic1);
  EXPECT_EQ(QRectF(pic1.left, pic1.top, pic1.width, pic1.height), c.surface);
  EXPECT_EQ(h.client.layout.TableScale, c.scale);
  EXPECT_EQ(!f.painted.empty(), c.framed);
  EXPECT_EQ(pic1.formPicture, c.background);
  // The bottom bar sits on the bottom edge of the surface, the top bar in its corner.
  const Control& bottom = h.Main(mainform::imgDilan);
  EXPECT_DOUBLE_EQ(bottom.Bottom(), pic1.height);
  EXPECT_DOUBLE_EQ(h.Main(mainform::imgDinglan).top, 0);
}

// A frame adds an 8-pixel border on each side, a 20-pixel title band and an 8-pixel bottom border.
// At 1280 x 1024 the window is 1024 + 16 = 1040 wide and 768 + 28 = 796 high, with the surface at
// (8, 20). At 1024 x 800 only the height fits, so the side borders are dropped: the window is 1024
// wide and the surface sits at x 0. At 1024 x 600 even the small table's 628-pixel height does not
// fit, so it stays unframed.
INSTANTIATE_TEST_SUITE_P(
    Screens, WindowSizing,
    ::testing::Values(
        ScreenCase{{1024, 768}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, 1.0f, false, "table_green"},
        ScreenCase{{800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}, 0.78125f, false, "table_small"},
        ScreenCase{{1280, 1024}, {0, 0, 1040, 796}, {8, 20, 1024, 768}, 1.0f, true, "table_green"},
        // Screens that cannot take the full table with its title bar get the small one, whole,
        // framed where there is room for the title band.
        ScreenCase{{1024, 700}, {0, 0, 816, 628}, {8, 20, 800, 600}, 0.78125f, true, "table_small"},
        ScreenCase{{1366, 768}, {0, 0, 816, 628}, {8, 20, 800, 600}, 0.78125f, true, "table_small"},
        ScreenCase{{1024, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}, 0.78125f, false, "table_small"},
        ScreenCase{{810, 640}, {0, 0, 800, 628}, {0, 20, 800, 600}, 0.78125f, true, "table_small"},
        ScreenCase{{1024, 800}, {0, 0, 1024, 796}, {0, 20, 1024, 768}, 1.0f, true, "table_green"}));

TEST(Layout, FullScreenTableAtFullScale) {
  Harness h;
  LayOut(h, {1024, 768});
  // The bottom bar starts at 651, so it is 768 - 651 = 117 high, the height the small-screen test
  // scales.
  EXPECT_DOUBLE_EQ(h.Main(mainform::imgDilan).top, 651);
  EXPECT_EQ(h.Main(mainform::imgDilan).width, 1024);
  const Control& send = h.Main(mainform::AnNiu, 0);
  EXPECT_EQ(QRectF(send.left, send.top, send.width, send.height), QRectF(573, 730, 50, 30));
  EXPECT_EQ(send.picture, 150);
}

TEST(Layout, SmallScreenScalesEverything) {
  Harness h;
  LayOut(h, {800, 600});
  const Control& send = h.Main(mainform::AnNiu, 0);
  // The full-scale send button at (573, 730) times 0.78125 gives 447.656 and 570.3125.
  EXPECT_NEAR(send.left, 447.66, 0.005);
  EXPECT_NEAR(send.top, 570.31, 0.005);
  // The bars are stretched to the small table.
  const Control& bottom = h.Main(mainform::imgDilan);
  EXPECT_EQ(QRectF(bottom.left, bottom.top, bottom.width, bottom.height),
            QRectF(0, 600 - 117 * 0.78125, 800, 117 * 0.78125));
  EXPECT_TRUE(bottom.stretch);
  EXPECT_EQ(h.Main(mainform::Sysmsg, 0).font.size, 8);
  // At full scale the first message line sits at 696; the small table puts it at 696 * 0.78125 - 2
  // = 541.75 and uses a size-8 font.
  EXPECT_EQ(h.Main(mainform::Sysmsg, 0).top, 696 * 0.78125 - 2);
  // The small button pictures from chat on.
  EXPECT_EQ(h.Main(mainform::AnNiu, 1).picture, 283);
  EXPECT_EQ(h.Main(mainform::Number).font.size, 12);
  // The action buttons at the right edge of the narrower surface.
  EXPECT_DOUBLE_EQ(h.Main(mainform::Operation, 3).left, 800 - 62 * 0.78125 - 10);
}

TEST(Layout, ButtonPanelAndActionBar) {
  Harness h;
  LayOut(h, {1280, 1024});
  // At 1280 x 1024 the surface is at full scale, so these are the same surface coordinates a 1024
  // x 768 screen gives; the send button is 50 wide and the other eight form two rows of four.
  const QRectF panel[] = {{573, 730, 50, 30}, {648, 699, 60, 30}, {718, 699, 60, 30},
                          {788, 699, 60, 30}, {858, 699, 60, 30}, {648, 731, 60, 30},
                          {718, 731, 60, 30}, {788, 731, 60, 30}, {858, 731, 60, 30}};
  const int normal[] = {150, 152, 154, 158, 160, 162, 164, 166, 168};
  for (int i = 0; i < 9; ++i) {
    const Control& b = h.Main(mainform::AnNiu, i);
    EXPECT_EQ(QRectF(b.left, b.top, b.width, b.height), panel[i]) << i;
    EXPECT_EQ(b.picture, normal[i]) << i;
    EXPECT_TRUE(b.loaded && b.visible) << i;
  }
  // Button 2 starts out inactive.
  EXPECT_TRUE(h.client.table.ButtonInactive[2]);
  // The first three action buttons stand in a row above the hand. The last three form a column
  // stepping up by 25 from 629. All six start hidden and disabled.
  const QRectF bar[] = {{400, 470, 60, 40}, {478, 470, 60, 40}, {556, 470, 60, 40},
                        {952, 629, 62, 25}, {952, 604, 62, 25}, {952, 579, 62, 25}};
  const int pictures[] = {178, 181, 184, 187, 189, 191};
  for (int i = 0; i < 6; ++i) {
    const Control& b = h.Main(mainform::Operation, i);
    // The exact left is checked within 1e-9 and the whole rectangle after rounding with toRect.
    EXPECT_NEAR(b.left, bar[i].left(), 1e-9) << i;
    EXPECT_EQ(QRectF(b.left, b.top, b.width, b.height).toRect(), bar[i].toRect()) << i;
    EXPECT_EQ(b.picture, pictures[i]) << i;
    EXPECT_FALSE(b.visible || b.enabled) << i;
  }
}

TEST(Layout, SeatsByScreenPosition) {
  Harness h;
  LayOut(h, {1024, 768});
  struct Seat {
    QRectF tou;
    double labelLeft, nameTop;
    QPointF marker, bubble;
  };
  // Seat 0 is the own seat at the bottom; for seat 3 the bubble is checked by its right edge at
  // 1016, because that seat's bubble is anchored on the right.
  const Seat seats[] = {
      {{10, 668, 85, 90}, 181, 700, {460, 630}, {94, 513}},
      {{7, 15, 70, 62}, 165, 15, {60, 280}, {8, 280}},
      {{350, 15, 70, 62}, 509, 15, {460, 88}, {406, 64.6}},
      {{693, 15, 70, 62}, 852, 15, {900, 280}, {1016, 280}},  // the bubble's right edge
  };
  for (int p = 0; p < 4; ++p) {
    const Control& tou = h.Main(mainform::Tou, p);
    EXPECT_EQ(QRectF(tou.left, tou.top, tou.width, tou.height), seats[p].tou) << p;
    EXPECT_TRUE(tou.visible && tou.stretch) << p;
    const Control& nid = h.Main(mainform::Nid, p);
    EXPECT_EQ(QPointF(nid.left, nid.top), QPointF(seats[p].labelLeft, seats[p].nameTop)) << p;
    EXPECT_TRUE(nid.visible && h.Main(mainform::Level, p).visible) << p;
    const Control& ok = h.Main(mainform::OK, p);
    EXPECT_EQ(QPointF(ok.left, ok.top), seats[p].marker) << p;
    EXPECT_FALSE(ok.visible) << p;
    const Control& speak = h.Main(mainform::Speak, p);
    EXPECT_NEAR(p == 3 ? speak.Right() : speak.left, seats[p].bubble.x(), 1e-9) << p;
    EXPECT_NEAR(speak.top, seats[p].bubble.y(), 1e-9) << p;
  }
  EXPECT_EQ(h.Main(mainform::Level, 1).font.size, 10.5);
}

TEST(Layout, FramePiecesAndTitleBar) {
  Harness h;
  LayOut(h, {1280, 1024});
  MainFormWindow& f = h.Main();
  ASSERT_EQ(f.painted.size(), 8u);
  // Corners copied, edges stretched from the 46 x 220 skin.
  EXPECT_EQ(f.painted[2].target, QRectF(1032, 0, 8, 20));
  EXPECT_EQ(f.painted[2].source, QRectF(38, 0, 8, 20));
  EXPECT_EQ(f.painted[1].target, QRectF(8, 0, 1024, 20));
  EXPECT_EQ(f.painted[4].target, QRectF(1032, 20, 8, 768));
  // The right edge stretches the skin's middle 220 - 20 - 8 = 192 rows over the surface's 768, and
  // the bottom-right corner copies the last 8 rows from 212.
  EXPECT_EQ(f.painted[4].source, QRectF(38, 20, 8, 192));
  EXPECT_EQ(f.painted[7].target, QRectF(1032, 788, 8, 8));
  EXPECT_EQ(f.painted[7].source, QRectF(38, 212, 8, 8));
  const Control& close = h.Main(mainform::ImgClose, 0);
  const Control& min = h.Main(mainform::ImgMin, 0);
  // Close ends 70 / 15 pixels inside the window's right edge, minimise ends 2 pixels left of
  // close, and the drag strip fills up to minimise.
  EXPECT_NEAR(close.Right(), 1040 - 70.0 / 15, 1e-9);
  EXPECT_NEAR(min.Right(), close.left - 2, 1e-9);
  EXPECT_EQ(close.picture, h.Main(mainform::ImgClose, 1).picture);
  const Control& drag = h.Main(mainform::LbMove);
  EXPECT_NEAR(drag.Right(), min.left, 1e-9);
  EXPECT_NEAR(drag.height, close.height + 50.0 / 15, 1e-9);
  EXPECT_EQ(h.Main(mainform::lcaption).color, 0xFFFFFFu);
  // Title-bar controls live on the window, everything else on the surface.
  EXPECT_TRUE(close.container.isEmpty());
  EXPECT_EQ(h.Main(mainform::AnNiu, 3).container, mainform::Pic1.Name());
}

TEST(Layout, FrameFitsTheWindowOnceBothSidesAreKnown) {
  Harness h;
  // The 1000-pixel width cannot take the 1040-pixel full window, so the framed small table is 816
  // x 628: right corner at 816 - 8 = 808, bottom corner at 628 - 8 = 620.
  LayOut(h, {1000, 900});
  const Form& f = h.Main();
  ASSERT_EQ(f.painted.size(), 8u);
  EXPECT_EQ(f.painted[2].target, QRectF(808, 0, 8, 20));
  EXPECT_EQ(f.painted[7].target, QRectF(808, 620, 8, 8));
  const Control& close = h.Main(mainform::ImgClose, 0);
  EXPECT_NEAR(close.Right(), 816 - 70.0 / 15, 1e-9);
}

TEST(Layout, BarsShrinkWithTheTable) {
  for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
    Harness h;
    LayOut(h, screen);
    const double s = h.client.layout.TableScale;
    for (const mainform::Id& id : {mainform::imgDinglan, mainform::imgDilan}) {
      const Control& bar = h.Main(id);
      const QSize picture = *FormPictureSize(bar.formPicture);
      // Both ways alike, so that the bars' fields stay under the scaled labels.
      EXPECT_DOUBLE_EQ(bar.width, picture.width() * s) << id.name;
      EXPECT_DOUBLE_EQ(bar.height, picture.height() * s) << id.name;
    }
  }
}

TEST(Layout, RightSeatPicturesGrowTowardsTheTable) {
  // Every bubble and fan a seat can show stays on the surface, at both scales.
  for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
    Harness h;
    LayOut(h, screen);
    Client& c = h.client;
    const Control& pic1 = h.Main(mainform::Pic1);
    const QRectF surface(0, 0, pic1.width, pic1.height);
    auto expectOnSurface = [&](const Control& image, int id) {
      EXPECT_TRUE(surface.contains(QRectF(image.left, image.top, image.width, image.height)))
          << image.name.toStdString() << "(" << image.index << ") picture " << id << " at "
          << image.left << " scale " << c.layout.TableScale;
    };
    // Each fan picture a seat can show is loaded into its fan control and must lie wholly inside
    // the surface rectangle.
    for (int i = 0; i < 3; ++i) {
      Control& fan = h.Main(mainform::shanImage, i);
      for (int id : c.pictures.FanPictureIds[static_cast<std::size_t>(i)]) {
        ASSERT_TRUE(SetPictureFromResource(c, id, fan));
        expectOnSurface(fan, id);
      }
    }
    for (int p = 0; p < 4; ++p) {
      Control& bubble = h.Main(mainform::Speak, p);
      const double right = bubble.Right();
      // The bubble picture set is chosen per seat: 0 for seat 0, 2 for seat 3 and 1 otherwise. For
      // declaration d at seat 3, the index is d * 3 + 2, so d = 1 gives 5.
      const int form = p == 0 ? 0 : p == 3 ? 2 : 1;
      std::vector<int> ids = {235, 238};
      for (int d = 0; d < 8; ++d) ids.push_back(c.pictures.DeclareBubblePictureIds[d * 3 + form]);
      for (int id : ids) {
        ASSERT_TRUE(SetPictureFromResource(c, id, bubble));
        expectOnSurface(bubble, id);
      }
      // Seat 3's bubble keeps the same right edge whatever picture it shows, so wider pictures
      // grow leftwards over the table.
      if (p == 3) {
        EXPECT_DOUBLE_EQ(bubble.Right(), right);
      }
    }
  }
}

TEST(Layout, MessageAreaAndCorner) {
  Harness h;
  LayOut(h, {1024, 768});
  const Control& line0 = h.Main(mainform::Sysmsg, 0);
  const Control& line1 = h.Main(mainform::Sysmsg, 1);
  // The lines are 13 high, so the second line starts at 696 + 13 = 709.
  EXPECT_EQ(QRectF(line0.left, line0.top, line0.width, line0.height), QRectF(312, 696, 281, 13));
  EXPECT_EQ(line1.top, 709);
  const Control& chat = h.Main(mainform::Chat);
  EXPECT_EQ(QRectF(chat.left, chat.top, chat.width, chat.height), QRectF(312, 732, 250, 33));
  const Control& web = h.Main(mainform::WebBrowser1);
  EXPECT_EQ(QPointF(web.left, web.top), QPointF(938, 682));
  EXPECT_FALSE(web.visible);
  const Control& clock = h.Main(mainform::Time_Img);
  EXPECT_EQ(clock.top, 778);
  EXPECT_EQ(h.Main(mainform::Number).left, 968);
}

// Restoring the window asks for it to be raised, clears all three hide flags, gives turns ten
// seconds again and resets MissedTurns to 0.
TEST(Layout, RestoringTheWindowRaisesItAndEndsHiding) {
  Harness h;
  LayOut(h, {1024, 768});
  Table& t = h.client.table;
  hidemode::Entered(t);
  t.MissedTurns = 2;
  InputEvent restored;
  restored.kind = ControlEvent::Resize;
  restored.state = static_cast<int>(WindowState::Normal);
  h.client.OnControlEvent(mainform::kForm.Name(), QString(), 0, restored);
  EXPECT_TRUE(h.Main().raisePending);
  // After the restore the lobby holds exactly one kMinimize system command.
  EXPECT_EQ(h.lobby.SysCommands(), std::vector<std::uint32_t>{lobbymsg::kMinimize});
  EXPECT_FALSE(t.HideKeyPressed || t.HiddenMode || t.QuickAnswers);
  EXPECT_EQ(t.TurnSeconds, 10);
  EXPECT_EQ(t.MissedTurns, 0);
}

// A minimise leaves the lobby without system commands and HideKeyPressed still set, and only
// resets MissedTurns.
TEST(Layout, MinimisingOnlyClearsTheMissedTurns) {
  Harness h;
  LayOut(h, {1024, 768});
  Table& t = h.client.table;
  hidemode::Entered(t);
  t.MissedTurns = 2;
  InputEvent minimised;
  minimised.kind = ControlEvent::Resize;
  minimised.state = static_cast<int>(WindowState::Minimized);
  h.client.OnControlEvent(mainform::kForm.Name(), QString(), 0, minimised);
  EXPECT_TRUE(h.lobby.SysCommands().empty());
  EXPECT_TRUE(t.HideKeyPressed);
  EXPECT_EQ(t.MissedTurns, 0);
}

}  // namespace
}  // namespace tarvel::testing
