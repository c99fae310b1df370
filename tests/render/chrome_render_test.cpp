// The table's picture buttons under the pointer, drawn offscreen at both scales: a sheet of the
// panel with each button lit in turn.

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

INSTANTIATE_TEST_SUITE_P(Scales, ChromeRender,
                         ::testing::Values(QSize(1280, 1024), QSize(1280, 720)));

}  // namespace
}  // namespace tarvel::testing
