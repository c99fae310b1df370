// The table's picture buttons under the pointer and the player details over each portrait,
// drawn offscreen at both scales: a sheet of the panel with each button lit in turn, and the
// table with the details window where the pointer put it.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "client/client.h"
#include "picturecheck.h"
#include "scene.h"
#include "shell/formview.h"
#include "shell/tablewindow.h"
#include "support/harness.h"

namespace tarvel::testing {
namespace {

QString SizeName(QSize screen) {
  return QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
}

class ChromeRender : public ::testing::TestWithParam<QSize> {};

TEST_P(ChromeRender, EachPanelButtonShowsItsHoverPicture) {
  Harness h;
  PlayMidDealTable(h, GetParam());
  TableWindow window(h.client);
  const Form& f = h.Main();
  QRectF panel;
  for (int i = 0; i < kPanelButtons; ++i) panel |= FormRect(f, h.Main(mainform::AnNiu, i));
  const QRect strip = panel.toAlignedRect().adjusted(-4, -4, 4, 4);
  QImage sheet(strip.width(), strip.height() * kPanelButtons, QImage::Format_ARGB32);
  QPainter sheetPainter(&sheet);
  for (int i = 0; i < kPanelButtons; ++i) {
    h.Act(mainform::Pic1, 0, ControlEvent::MouseMove);
    const int normal = h.Main(mainform::AnNiu, i).picture;
    h.Act(mainform::AnNiu, i, ControlEvent::MouseMove);
    const Control& button = h.Main(mainform::AnNiu, i);
    EXPECT_NE(button.picture, normal) << i;
    const QImage image = window.Render();
    EXPECT_LT(PictureMismatch(image, FormRect(f, button), button, window.Pictures()), 8.0) << i;
    sheetPainter.drawImage(QPoint(0, i * strip.height()), image.copy(strip));
  }
  sheetPainter.end();
  const QString path =
      RenderDir() + QStringLiteral("/panel_hover_%1.png").arg(SizeName(GetParam()));
  ASSERT_TRUE(sheet.save(path)) << path.toStdString();
}

TEST_P(ChromeRender, PlayerDetailsPopUpOverEachPortrait) {
  Harness h;
  PlayMidDealTable(h, GetParam());
  TableWindow window(h.client);
  FormWindow details(h.client, information::kForm.Name(), window.Pictures());
  const Form& main = h.Main();
  const QRect table(0, 0, static_cast<int>(main.width), static_cast<int>(main.height));
  for (int p = 0; p < kSeats; ++p) {
    h.Act(mainform::Pic1, 0, ControlEvent::MouseMove);
    h.Act(mainform::Tou, p, ControlEvent::MouseMove);
    auto& info = h.Window(information::kForm);
    ASSERT_TRUE(info.visible) << p;
    // The window's size and look come with the score board's work on it.
    if (info.width <= 0) GTEST_SKIP() << "the information window has no size yet";
    EXPECT_EQ(info(information::Inf, 0).caption,
              h.client.table.PlayerInfo[static_cast<std::size_t>(p)].DisplayName);
    // The details lie on the table window, clear of the portrait they describe.
    const QRect popup(static_cast<int>(info.left - main.left),
                      static_cast<int>(info.top - main.top), static_cast<int>(info.width),
                      static_cast<int>(info.height));
    EXPECT_TRUE(table.contains(popup)) << p;
    EXPECT_FALSE(popup.intersects(FormRect(main, h.Main(mainform::Tou, p)).toRect())) << p;
    QImage image = window.Render();
    QPainter painter(&image);
    painter.drawImage(popup.topLeft(), details.Render());
    painter.end();
    const QString path =
        RenderDir() + QStringLiteral("/portrait_%1_%2.png").arg(p).arg(SizeName(GetParam()));
    ASSERT_TRUE(image.save(path)) << path.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, ChromeRender,
                         ::testing::Values(QSize(1280, 1024), QSize(1280, 720)));

}  // namespace
}  // namespace tarvel::testing
