// The table window's size: the fit rule of its first size, the transform of design pixels into
// a window of any size and back, and the size kept between runs.

#include <gtest/gtest.h>

#include "client/client.h"
#include "client/ui/layout.h"
#include "shell/viewscale.h"
#include "support/harness.h"

namespace tarvel::testing {
namespace {

constexpr QRectF kFramed(0, 0, kFramedWidth, kFramedHeight);

TEST(FirstWindowRect, DesignedScreensKeepTheirTableAndOthersFitTheAvailableArea) {
  const struct {
    QSize screen;
    QRect area;
    QRectF design;
    QRect expected;
  } cases[] = {
      // The designed screens: the table fills them at its own size, panels or not.
      {{1024, 768}, {0, 0, 1024, 740}, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
      {{800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}},
      // Any other: as large as the area takes it, centred in it (a panel at the top here).
      {{1366, 768}, {0, 28, 1366, 740}, {0, 0, 816, 628}, {202, 28, 962, 740}},
      {{1920, 1080}, {0, 0, 1920, 1080}, kFramed, {254, 0, 1411, 1080}},
      {{2560, 1440}, {0, 0, 2560, 1440}, kFramed, {339, 0, 1881, 1440}},
      // A host that cannot tell its area: the window as laid out.
      {{1920, 1080}, {}, kFramed, {0, 0, 1040, 796}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen.width());
    EXPECT_EQ(FirstWindowRect(c.screen, c.area, c.design, std::nullopt), c.expected);
  }
}

TEST(FirstWindowRect, ARememberedSizeOpensCentredAndNeverLargerThanTheArea) {
  const QRect area(0, 0, 1920, 1040);
  EXPECT_EQ(FirstWindowRect({1920, 1080}, area, kFramed, WindowMemory{{1200, 800}, false}),
            QRect(360, 120, 1200, 800));
  EXPECT_EQ(FirstWindowRect({1920, 1080}, area, kFramed, WindowMemory{{2560, 1440}, true}), area);
  // On a designed screen too: the player's choice wins.
  EXPECT_EQ(FirstWindowRect({1024, 768}, QRect(0, 0, 1024, 768), QRectF(0, 0, 1024, 768),
                            WindowMemory{{900, 700}, false}),
            QRect(62, 34, 900, 700));
}

TEST(ViewScale, FitsTheWholeFormCentredAndMapsTheMouseBack) {
  const struct {
    QSizeF window;
    double scale;
    QPointF offset;
  } cases[] = {
      {{1040, 796}, 1, {0, 0}},
      {{2080, 1592}, 2, {0, 0}},
      {{2560, 1440}, 1440.0 / 796, {339, 0}},  // wider: margins left and right
      {{1040, 1000}, 1, {0, 102}},             // taller: margins above and below
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window.width());
    const ViewScale view = FitView(kFramed.size(), c.window);
    EXPECT_DOUBLE_EQ(view.scale, c.scale);
    EXPECT_EQ(view.offset, c.offset);
    for (const QPointF design : {QPointF(0, 0), QPointF(573.5, 730), QPointF(1040, 796)}) {
      const QPointF window = view.ToWindow(design);
      EXPECT_EQ(window, view.Transform().map(design));
      EXPECT_NEAR(view.ToDesign(window).x(), design.x(), 1e-9);
      EXPECT_NEAR(view.ToDesign(window).y(), design.y(), 1e-9);
    }
  }
}

TEST(ViewScale, ResizeEdgesAreTheGripAlongTheWindowsBorder) {
  const QSizeF window(1000, 800);
  EXPECT_EQ(ResizeEdges({500, 400}, window, 6), Qt::Edges());
  EXPECT_EQ(ResizeEdges({2, 400}, window, 6), Qt::LeftEdge);
  EXPECT_EQ(ResizeEdges({998, 798}, window, 6), Qt::RightEdge | Qt::BottomEdge);
  EXPECT_EQ(ResizeEdges({500, 1}, window, 6), Qt::TopEdge);
  EXPECT_EQ(ResizeEdges({-1, 400}, window, 6), Qt::Edges());
}

TEST(RememberedWindow, SurvivesARunAndIgnoresWhatIsNoSize) {
  Harness h;
  EXPECT_EQ(h.client.layout.RememberedWindow(), std::nullopt);
  h.client.layout.RememberWindow({{1411, 1080}, true});
  EXPECT_EQ(h.host.settings[setting::kTableWindowSize], QStringLiteral("1411x1080"));
  // The next run, on the same host, opens it maximised at that size.
  Harness next;
  next.host.settings = h.host.settings;
  EXPECT_EQ(next.client.layout.RememberedWindow(), (WindowMemory{{1411, 1080}, true}));
  for (const char* text : {"", "1411", "0x600", "-5x600", "axb", "800x600x2"}) {
    EXPECT_EQ(ParseWindowSize(QString::fromLatin1(text)), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace tarvel::testing
