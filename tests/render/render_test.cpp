#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <cmath>

#include "client/client.h"
#include "client/ui/picturecatalog.h"
#include "picturecheck.h"
#include "scene.h"
#include "shell/formview.h"
#include "shell/tablewindow.h"
#include "tablesetup.h"

namespace tarvel::testing {
namespace {

QString RenderDir() {
  const QString dir =
      qEnvironmentVariable("TARVEL_RENDER_DIR", QStringLiteral(TARVEL_RENDER_DEFAULT_DIR));
  QDir().mkpath(dir);
  return dir;
}

class TableRender : public ::testing::TestWithParam<QSize> {};

TEST_P(TableRender, ShowsTheControlsWhereTheModelPutsThem) {
  const QSize screen = GetParam();
  Harness h;
  LayOut(h, screen);
  FillMidDealTable(h.client);
  TableWindow window(h.client);
  const QImage image = window.Render();
  const QString path = QStringLiteral("%1/table_%2x%3.png")
                           .arg(RenderDir())
                           .arg(screen.width())
                           .arg(screen.height());
  ASSERT_TRUE(image.save(path)) << path.toStdString();

  MainFormWindow& f = h.Main();
  ASSERT_EQ(image.size(), QSize(static_cast<int>(f.width), static_cast<int>(f.height)));
  // Not blank: a real picture has thousands of colours.
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 2000);

  // Pictures that nothing covers are found exactly where the model says.
  using namespace mainform;
  std::vector<std::pair<Id, int>> uncovered = {{Bird, 0},       {cardImage0, 9}, {cardImage2, 1},
                                               {cardImage3, 0}, {Speak, 1},      {Operation, 0},
                                               {Operation, 1},  {Operation, 2},  {Operation, 5}};
  for (int i = 0; i < kPanelButtons; ++i) uncovered.emplace_back(AnNiu, i);
  for (int p = 0; p < 4; ++p) uncovered.emplace_back(Tou, p);
  if (!f.painted.empty()) {
    uncovered.emplace_back(ImgClose, 0);
    uncovered.emplace_back(ImgMin, 0);
  }
  for (const auto& [name, index] : uncovered) {
    const Control& c = h.Main(name, index);
    ASSERT_TRUE(IsShown(f, c)) << name.name << index;
    EXPECT_LT(PictureMismatch(image, FormRect(f, c), c, window.Pictures()), 8.0)
        << name.name << "(" << index << ")";
  }
  // The frame is painted only around a surface smaller than the screen, piece by piece.
  const bool framed = screen.width() > 1024 && screen.height() > 768;
  EXPECT_EQ(!f.painted.empty(), framed);
  for (const PaintOp& op : f.painted) {
    if (op.target.top() < kFrameTop) continue;  // the title bar's controls sit on the band
    const QImage skin = window.Pictures().FormPicture(op.formPicture).toImage();
    const QImage expected = skin.copy(op.source.toRect()).scaled(op.target.size().toSize());
    double total = 0;
    const QRect target = op.target.toRect();
    for (int y = target.top(); y <= target.bottom(); ++y) {
      for (int x = target.left(); x <= target.right(); ++x) {
        const QRgb e = expected.pixel(x - target.left(), y - target.top());
        total += std::abs(qGray(e) - qGray(image.pixel(x, y)));
      }
    }
    EXPECT_LT(total / (target.width() * target.height()), 8.0)
        << op.target.x() << "," << op.target.y();
  }

  // Labels carry their text: the name fields differ from the empty bar.
  const Control& name = h.Main(mainform::Nid, 2);
  const QRect field = FormRect(f, name).toAlignedRect();
  int dark = 0;
  for (int y = field.top(); y <= field.bottom(); ++y) {
    for (int x = field.left(); x < field.left() + 60; ++x) {
      if (qGray(image.pixel(x, y)) < 100) ++dark;
    }
  }
  EXPECT_GT(dark, 20);
}

INSTANTIATE_TEST_SUITE_P(Screens, TableRender,
                         ::testing::Values(QSize(1024, 768), QSize(800, 600), QSize(1280, 1024)),
                         [](const auto& info) {
                           return QStringLiteral("w%1h%2")
                               .arg(info.param.width())
                               .arg(info.param.height())
                               .toStdString();
                         });

TEST(TableRender, EmptyTableAfterLayout) {
  Harness h;
  LayOut(h, {1024, 768});
  TableWindow window(h.client);
  const QImage image = window.Render();
  ASSERT_TRUE(image.save(RenderDir() + QStringLiteral("/table_empty_1024x768.png")));
  // The green felt shows in the middle of an empty table.
  const QRgb centre = image.pixel(512, 384);
  EXPECT_GT(qGreen(centre), qRed(centre) + 20);
}

}  // namespace
}  // namespace tarvel::testing
