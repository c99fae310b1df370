// The table in a window of the screen's size: drawn with one transform at the largest scale that
// fits, from the @2x pictures, and clicked through the inverse transform. The suite runs in
// test_render (device pixel ratio 1) and again in test_render_hidpi (ratio 2).

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "client/client.h"
#include "client/ui/layout.h"
#include "scene.h"
#include "sharpness.h"
#include "shell/formview.h"
#include "shell/tablewindow.h"
#include "shell/viewscale.h"
#include "support/harness.h"

namespace tarvel::testing {
namespace {

constexpr QSize kScreens[] = {{1366, 768}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
// The corner index of a face: rank over suit, in this box of a 92-pixel-wide face.
constexpr double kFaceWidth = 92;
constexpr QRect kCornerIndex(2, 2, 22, 42);

struct ScaledTable {
  explicit ScaledTable(QSize screen) {
    PlayMidDealTable(h, screen);
    const Form& f = h.Main();
    const QRect area(QPoint(), screen);
    windowSize =
        FirstWindowRect(screen, area, QRectF(f.left, f.top, f.width, f.height), std::nullopt)
            .size();
    window = std::make_unique<TableWindow>(h.client);
    image = window->Render(windowSize);
    view = FitView(QSizeF(f.width, f.height), QSizeF(windowSize));
  }
  // A control's rectangle in device pixels of the image, as the renderer rounds it.
  QRect DeviceRect(const Control& c) {
    const double dpr = image.devicePixelRatio();
    const QRectF r = view.ToWindow(FormRect(h.Main(), c));
    const QPoint from((r.topLeft() * dpr).toPoint());
    const QPoint to((r.bottomRight() * dpr).toPoint());
    return QRect(from, QSize(to.x() - from.x(), to.y() - from.y()));
  }
  Harness h;
  QSize windowSize;
  std::unique_ptr<TableWindow> window;
  QImage image;
  ViewScale view;
};

// A picture resampled to a device rectangle, alone on an image of the window image's size.
QImage Alone(const QImage& window, const QRect& device, const QString& file) {
  QImage out(window.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter p(&out);
  QImage picture = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(1);  // a file named @2x says 2: here it is pixels to copy
  p.drawImage(device.topLeft(),
              picture.scaled(device.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return out;
}

TEST(HiDpiScaledTable, FillsTheWindowWithTheWholeTableInItsProportions) {
  for (const QSize screen : kScreens) {
    SCOPED_TRACE(ScreenName(screen));
    ScaledTable t(screen);
    const double dpr = t.image.devicePixelRatio();
    ASSERT_TRUE(t.image.save(QStringLiteral("%1/scaled_%2x%3@%4x.png")
                                 .arg(RenderDir())
                                 .arg(screen.width())
                                 .arg(screen.height())
                                 .arg(dpr)));
    EXPECT_EQ(t.image.size(), t.windowSize * dpr);
    // The window is the largest of the table's shape: the form reaches two opposite edges.
    const Form& f = t.h.Main();
    const QSizeF shown = QSizeF(f.width, f.height) * t.view.scale;
    EXPECT_GT(t.view.scale, 1);
    EXPECT_NEAR(
        std::max(shown.width() / t.windowSize.width(), shown.height() / t.windowSize.height()), 1.0,
        1e-9);
    // It fills most of the screen, and the table's bottom-right corner lies inside the window.
    EXPECT_GT(t.windowSize.width() * t.windowSize.height(), 0.7 * screen.width() * screen.height());
    const QPointF corner = t.view.ToWindow(QPointF(f.width, f.height));
    EXPECT_LE(corner.x(), t.windowSize.width() + 0.5);
    EXPECT_LE(corner.y(), t.windowSize.height() + 0.5);
    // Where the window is wider than the table, the margin shows the frame's colour, not black.
    if (t.view.offset.x() >= 2) {
      const QRgb margin = t.image.pixel(0, t.image.height() / 2);
      const QRgb frame = t.image.pixel(
          static_cast<int>((t.view.offset.x() + 2 * t.view.scale) * dpr), t.image.height() / 2);
      EXPECT_GT(qGray(margin), 0);
      EXPECT_LT(std::abs(qGray(margin) - qGray(frame)), 40);
    }
  }
}

TEST(HiDpiScaledTable, TheOwnCardsCornerIndicesAreSharp) {
  for (const QSize screen : kScreens) {
    SCOPED_TRACE(ScreenName(screen));
    ScaledTable t(screen);
    const PlayerRecord& own = t.h.client.table.Players[0];
    int checked = 0;
    for (int slot = 0; slot + 1 < own.CardCount; ++slot) {
      const Control& card = t.h.Main(mainform::cardImage0, own.Hand[slot].Picture);
      const Control& next = t.h.Main(mainform::cardImage0, own.Hand[slot + 1].Picture);
      ASSERT_LE(kCornerIndex.right() * card.width / kFaceWidth, next.left - card.left);
      SCOPED_TRACE(card.picture);
      const QRect device = t.DeviceRect(card);
      const double k = device.width() / kFaceWidth;
      const QRect corner(device.topLeft() + (QPointF(kCornerIndex.topLeft()) * k).toPoint(),
                         (QSizeF(kCornerIndex.size()) * k).toSize());
      const QImage sharp =
          Alone(t.image, device, QStringLiteral(":/pictures/%1@2x.png").arg(card.picture));
      const QImage enlarged =
          Alone(t.image, device, QStringLiteral(":/pictures/%1.gif").arg(card.picture));
      EXPECT_LT(MeanDifference(t.image, sharp, corner), 1.0);
      EXPECT_GT(EdgeSteps(t.image, corner), 1.2 * EdgeSteps(enlarged, corner));
      ++checked;
    }
    EXPECT_GE(checked, 8);
  }
}

void Press(QWidget& w, QPointF at, QEvent::Type type) {
  QMouseEvent e(type, at, w.mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

TEST(HiDpiScaledTable, AClickOnAScaledCardRaisesThatCard) {
  for (const QSize screen : kScreens) {
    SCOPED_TRACE(ScreenName(screen));
    ScaledTable t(screen);
    const PlayerRecord& own = t.h.client.table.Players[0];
    const double base = t.h.client.table.HandBaseTop;
    auto raised = [&](int s) {
      return t.h.Main(mainform::cardImage0, own.Hand[s].Picture).top < base;
    };
    // A card in the middle of the hand that is not picked yet.
    int slot = own.CardCount / 2;
    while (raised(slot)) ++slot;
    ASSERT_LT(slot + 1, own.CardCount);
    std::vector<bool> before;
    for (int s = 0; s < own.CardCount; ++s) before.push_back(raised(s));
    const Control& card = t.h.Main(mainform::cardImage0, own.Hand[slot].Picture);
    // On the card's left strip, which the next card leaves uncovered, in window pixels.
    const QRectF rect = FormRect(t.h.Main(), card);
    const QPointF at = t.view.ToWindow(QPointF(rect.left() + 6, rect.center().y()));
    Press(*t.window, at, QEvent::MouseButtonPress);
    Press(*t.window, at, QEvent::MouseButtonRelease);
    // That card rises; the others stay as they were.
    before[static_cast<std::size_t>(slot)] = true;
    for (int s = 0; s < own.CardCount; ++s)
      EXPECT_EQ(raised(s), before[static_cast<std::size_t>(s)]) << s;
  }
}

TEST(HiDpiScaledTable, ASatelliteWindowKeepsItsPlaceOverTheTableAndScalesWithIt) {
  ScaledTable t({1920, 1080});
  t.window->move(254, 0);
  const QPointF at =
      t.view.ToWindow(FormRect(t.h.Main(), t.h.Main(mainform::AnNiu, kSettingsButton)).center());
  Press(*t.window, at, QEvent::MouseButtonPress);
  Press(*t.window, at, QEvent::MouseButtonRelease);
  t.window->Sync();
  const Form& settings = t.h.Window(vosset::kForm);
  ASSERT_TRUE(settings.visible);
  const FormWindow* shown = nullptr;
  for (const FormWindow* w : t.window->findChildren<FormWindow*>()) {
    if (w->FormName() == settings.name) shown = w;
  }
  ASSERT_NE(shown, nullptr);
  // Where the model puts it over the table, in the table's scale: the table's own place in the
  // model stays where the layout put it, however the window moves.
  const Form& f = t.h.Main();
  EXPECT_EQ(QPointF(f.left, f.top), QPointF(0, 0));
  const QRectF expected(
      QPointF(t.window->pos()) + t.view.offset +
          (QPointF(settings.left, settings.top) - QPointF(f.left, f.top)) * t.view.scale,
      QSizeF(settings.width, settings.height) * t.view.scale);
  EXPECT_LE((QPointF(shown->pos()) - expected.topLeft()).manhattanLength(), 2);
  EXPECT_LE(std::abs(shown->width() - expected.width()), 1);
  EXPECT_LE(std::abs(shown->height() - expected.height()), 1);
  EXPECT_TRUE(t.window->geometry().contains(shown->geometry()));
}

}  // namespace
}  // namespace tarvel::testing
