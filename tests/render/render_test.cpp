#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QSet>
#include <cmath>

#include "client/client.h"
#include "client/sound/soundsettings.h"
#include "client/ui/picturecatalog.h"
#include "picturecheck.h"
#include "scene.h"
#include "shell/fonts.h"
#include "shell/formview.h"
#include "shell/picturestore.h"
#include "shell/tablewindow.h"
#include "tablesetup.h"

namespace tarvel::testing {
namespace {

struct ScreenCase {
  QSize screen;
  float scale;
  QSize window;
  bool framed;
};

class TableRender : public ::testing::TestWithParam<ScreenCase> {};

// Every control the player can see lies on the table surface, and the title bar's controls
// lie in the window, clear of the surface.
void ExpectWholeTable(const Form& f) {
  const Control& pic1 = f.controls.at(mainform::Pic1.Name())[0];
  const QRectF surface(0, 0, pic1.width, pic1.height);
  const QRectF window(0, 0, f.width, f.height);
  constexpr double kSlack = 1e-6;
  for (const auto& [name, array] : f.controls) {
    for (int i = 0; i < array.Size(); ++i) {
      const Control& c = array[i];
      const QRectF rect(c.left, c.top, c.width, c.height);
      if (!IsShown(f, c) || &c == &pic1 || rect.isEmpty()) continue;
      const QRectF area = c.container.isEmpty() ? window : surface;
      EXPECT_TRUE(area.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(rect))
          << name.toStdString() << "(" << i << ") at " << c.left << "," << c.top << " " << c.width
          << "x" << c.height;
      if (c.container.isEmpty() && !f.painted.empty()) {
        EXPECT_FALSE(FormRect(f, pic1).intersects(rect)) << name.toStdString() << " covered";
      }
    }
  }
}

TEST_P(TableRender, ShowsAWholeTableWhereTheModelPutsIt) {
  const ScreenCase& sc = GetParam();
  Harness h;
  PlayMidDealTable(h, sc.screen);
  TableWindow window(h.client);
  const QImage image = window.Render();
  const QString path = QStringLiteral("%1/table_%2x%3.png")
                           .arg(RenderDir())
                           .arg(sc.screen.width())
                           .arg(sc.screen.height());
  ASSERT_TRUE(image.save(path)) << path.toStdString();

  const Form& f = h.Main();
  EXPECT_EQ(h.client.layout.TableScale, sc.scale);
  EXPECT_EQ(QSizeF(f.width, f.height), QSizeF(sc.window));
  EXPECT_EQ(!f.painted.empty(), sc.framed);
  ASSERT_EQ(image.size(), sc.window);
  // The surface is the designed table at its scale, with its picture and bars.
  const Control& pic1 = h.Main(mainform::Pic1);
  EXPECT_EQ(QSizeF(pic1.width, pic1.height), QSizeF(1024, 768) * sc.scale);
  EXPECT_EQ(FormPictureSize(pic1.formPicture), QSize(1024, 768) * sc.scale);
  EXPECT_DOUBLE_EQ(h.Main(mainform::imgDilan).Bottom(), pic1.height);
  ExpectWholeTable(f);
  if (sc.framed) {
    for (const mainform::Id& id :
         {mainform::ImgClose, mainform::ImgMin, mainform::LbMove, mainform::lcaption}) {
      EXPECT_TRUE(IsShown(f, h.Main(id))) << id.name;
    }
  }

  // Not blank: a real picture has thousands of colours.
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 2000);

  // Pictures that nothing covers are found exactly where the model says.
  using namespace mainform;
  std::vector<std::pair<Id, int>> uncovered = {{Bird, 0},      {cardImage0, 9}, {cardImage2, 0},
                                               {Speak, 3},     {Operation, 0},  {Operation, 1},
                                               {Operation, 2}, {Operation, 5}};
  for (int i = 0; i < kPanelButtons; ++i) uncovered.emplace_back(AnNiu, i);
  for (int p = 0; p < 4; ++p) uncovered.emplace_back(Tou, p);
  if (sc.framed) {
    uncovered.emplace_back(ImgClose, 0);
    uncovered.emplace_back(ImgMin, 0);
  }
  ExpectUncovered(h, window, image, uncovered);
  // The frame's pieces, where the surface does not cover them.
  for (const PaintOp& op : f.painted) {
    if (op.target.top() < kFrameTop) continue;  // the title bar's controls sit on the band
    const QRect target = op.target.toRect() & window.rect();
    if (FormRect(f, pic1).contains(op.target)) continue;
    const QImage skin = window.Pictures().FormPicture(op.formPicture).toImage();
    const QImage expected = skin.copy(op.source.toRect()).scaled(op.target.size().toSize());
    double total = 0;
    for (int y = target.top(); y <= target.bottom(); ++y) {
      for (int x = target.left(); x <= target.right(); ++x) {
        const QRgb e = expected.pixel(x - target.left(), y - target.top());
        total += std::abs(qGray(e) - qGray(image.pixel(x, y)));
      }
    }
    EXPECT_LT(total / (target.width() * target.height()), 8.0)
        << op.target.x() << "," << op.target.y();
  }

  // Labels carry their text, on one line: the name fields differ from the empty bar.
  for (int p = 0; p < 4; ++p) {
    for (const mainform::Id& label : {mainform::Nid, mainform::Cash, mainform::Level}) {
      const Control& c = h.Main(label, p);
      EXPECT_FALSE(OneLineCaption(c).isEmpty()) << label.name << p;
    }
  }
  EXPECT_TRUE(OneLineCaption(h.Main(mainform::Nid, 2)).endsWith(QChar(0x2026)));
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

// The two designed sizes, screens between them, and screens around them.
INSTANTIATE_TEST_SUITE_P(Screens, TableRender,
                         ::testing::Values(ScreenCase{{1024, 768}, 1.0f, {1024, 768}, false},
                                           ScreenCase{{800, 600}, 0.78125f, {800, 600}, false},
                                           ScreenCase{{1280, 1024}, 1.0f, {1040, 796}, true},
                                           ScreenCase{{1280, 720}, 0.78125f, {816, 628}, true},
                                           ScreenCase{{1280, 700}, 0.78125f, {816, 628}, true},
                                           ScreenCase{{1024, 600}, 0.78125f, {800, 600}, false},
                                           ScreenCase{{1000, 900}, 0.78125f, {816, 628}, true},
                                           ScreenCase{{1366, 768}, 0.78125f, {816, 628}, true}),
                         [](const auto& info) { return ScreenName(info.param.screen); });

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

// The sound settings window as a person sees it, with system sounds switched off and the table
// turned blue; the table window behind it shows the blue felt.
TEST(SoundSettingsRender, ShowsTheRowsAndTogglesWhereTheModelPutsThem) {
  Harness h;
  LayOut(h, {1024, 768});
  SoundSettings& settings = h.client.sound.settings;
  settings.Toggle();
  settings.ToggleClick(vosset::kSystemSoundRow);
  settings.ToggleClick(vosset::kTableColourRow);
  TableWindow window(h.client);
  FormOf<vosset::Tag>& f = h.Window(vosset::kForm);
  ASSERT_TRUE(f.loaded && f.visible);
  QImage image(static_cast<int>(f.width), static_cast<int>(f.height),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  {
    QPainter p(&image);
    FontStore fonts;
    PaintForm(p, f, window.Pictures(), fonts);
  }
  ASSERT_TRUE(image.save(RenderDir() + QStringLiteral("/vosset.png")));
  for (const vosset::Id& id : {vosset::Image1, vosset::Command2}) {
    for (int r = 0; r < vosset::kRows; ++r) {
      const Control& c = f(id, r);
      ASSERT_TRUE(IsShown(f, c)) << id.name << r;
      EXPECT_LT(PictureMismatch(image, FormRect(f, c), c, window.Pictures()), 8.0)
          << id.name << "(" << r << ")";
    }
  }
  for (int e : {vosset::kOkButton, vosset::kCancelButton}) {
    const Control& c = f(vosset::Command1, e);
    EXPECT_LT(PictureMismatch(image, FormRect(f, c), c, window.Pictures()), 8.0) << e;
  }
  // The panel fills the window: the corner between the rows is wood, not the black fill.
  const QRgb corner = image.pixel(4, 160);
  EXPECT_GT(qRed(corner), qBlue(corner) + 20);

  const QImage table = window.Render();
  ASSERT_TRUE(table.save(RenderDir() + QStringLiteral("/table_blue_1024x768.png")));
  const QRgb centre = table.pixel(512, 384);
  EXPECT_GT(qBlue(centre), qGreen(centre) + 20);
}

}  // namespace
}  // namespace tarvel::testing

namespace tarvel::testing {
namespace {

// The rows with ink (dark pixels) of an image painted on white: first and last.
std::pair<int, int> InkRows(const QImage& image, const QRect& area) {
  int first = -1, last = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

TEST(LabelPainting, ALongCaptionShowsOneElidedLineUnlessTheLabelHoldsTwo) {
  InstallFontSubstitutions();
  PictureStore pictures;
  MainFormWindow f;
  f.width = 300;
  f.height = 120;
  f.Add(mainform::Nid);
  Control& label = f(mainform::Nid);
  label.caption = QStringLiteral("[江湖无敌大侠客] 慕容云海天涯孤客行千里");
  for (const double size : {9.0, 8.0}) {
    for (const double height : {16.0, 12.5, 80.0}) {
      SCOPED_TRACE(::testing::Message() << size << "pt in " << height << " px");
      label.font.size = size;
      label.Place(20, 20, 120, height);
      QImage image(300, 120, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      {
        QPainter p(&image);
        FontStore fonts;
        PaintForm(p, f, pictures, fonts);
      }
      const auto [first, last] = InkRows(image, image.rect());
      ASSERT_GE(first, 0);
      const int em = ToQFont(label.font).pixelSize();
      if (height < 2 * em) {
        // One whole line: no taller than an ideograph, inside the label's row.
        EXPECT_LE(last - first + 1, em + 1);
        EXPECT_GE(first, label.top - 2);
        EXPECT_LE(last, label.Bottom() + 2);
        EXPECT_TRUE(OneLineCaption(label).endsWith(QChar(0x2026)));
      } else {
        EXPECT_GT(last - first + 1, 2 * em);  // wrapped
        EXPECT_TRUE(OneLineCaption(label).isEmpty());
      }
    }
  }
  label.caption = QStringLiteral("[新手] 林风");
  label.Place(20, 20, 120, 16);
  EXPECT_EQ(OneLineCaption(label), label.caption);
}

TEST(MessageLines, ShowWholeGlyphsAtBothScales) {
  for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
    SCOPED_TRACE(screen.width());
    Harness h;
    LayOut(h, screen);
    Control& line = h.Main(mainform::Sysmsg, 1);
    line.lines = {QStringLiteral("苏小梅：快点出牌啊，等得花儿都谢了")};
    TableWindow window(h.client);
    const QImage image = window.Render();
    QListWidget* list = nullptr;
    for (auto* candidate : window.findChildren<QListWidget*>()) {
      if (candidate->count() == 1) list = candidate;
    }
    ASSERT_NE(list, nullptr);
    const QRect rect = list->geometry();
    // Ink of one pixel row of the line: how much darker than the field it is.
    const int field = qGray(image.pixel(rect.right() - 2, rect.center().y()));
    auto ink = [&](int y) {
      long total = 0;
      for (int x = rect.left(); x <= rect.right(); ++x)
        total += std::max(0, field - qGray(image.pixel(x, y)));
      return total;
    };
    long busiest = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) busiest = std::max(busiest, ink(y));
    ASSERT_GT(busiest, 1000);
    // Whole glyphs end above the line's last row: only their soft edges reach it, where cut
    // glyphs show their bottom strokes.
    EXPECT_LT(ink(rect.bottom()), busiest / 6);
  }
}

}  // namespace
}  // namespace tarvel::testing
