// Pictures on screens of a higher pixel density. Every picture has an @2x variant at exactly
// twice its size; at a device pixel ratio of 2 the table draws those, in the places the screen
// model gives in design pixels. The HiDpi renders need such a screen: ctest runs them as
// test_render_hidpi under QT_SCALE_FACTOR=2, and they skip themselves at ratio 1.

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "client/client.h"
#include "client/ui/picturecatalog.h"
#include "picturecheck.h"
#include "scene.h"
#include "sharpness.h"
#include "shell/formview.h"
#include "shell/picturestore.h"
#include "shell/tablewindow.h"
#include "support/harness.h"
#include "tablesetup.h"

namespace tarvel::testing {
namespace {

constexpr int kHighestPictureId = 1000;
// The corner index of a full-size face: rank over suit, in this box of the picture's pixels.
constexpr double kFaceWidth = 92;
constexpr QRect kCornerIndex(2, 2, 22, 42);

TEST(PictureVariants, EveryPictureHasOneOfTwiceItsSize) {
  PictureStore store;
  int pictures = 0;
  for (int id = 0; id <= kHighestPictureId; ++id) {
    const std::optional<QSize> size = PictureSize(id);
    if (!size) continue;
    ++pictures;
    SCOPED_TRACE(id);
    const QPixmap& one = store.Picture(id, 1);
    const QPixmap& two = store.Picture(id, 2);
    ASSERT_FALSE(two.isNull());
    EXPECT_EQ(one.size(), *size);
    EXPECT_EQ(two.size(), *size * 2);
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
    EXPECT_EQ(two.deviceIndependentSize(), QSizeF(*size));
    // A ratio between takes the finer picture and lets the painter reduce it.
    EXPECT_EQ(store.Picture(id, 1.5).cacheKey(), two.cacheKey());
  }
  EXPECT_GT(pictures, 250);

  const QStringList forms = QDir(QStringLiteral(":/forms")).entryList();
  ASSERT_FALSE(forms.isEmpty());
  for (const QString& file : forms) {
    if (file.contains(QLatin1Char('@'))) continue;
    const QString name = file.section(QLatin1Char('.'), 0, 0);
    SCOPED_TRACE(name.toStdString());
    const QPixmap& one = store.FormPicture(name, 1);
    const QPixmap& two = store.FormPicture(name, 2);
    ASSERT_FALSE(one.isNull());
    EXPECT_EQ(two.size(), one.size() * 2);
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
  }
}

TEST(PictureVariants, PrefetchedPicturesAreTheOnesDecodedOnDemand) {
  Harness h;
  LayOut(h, {1024, 768});
  const ShownPictureSet shown = ShownPictures(h.Main());
  ASSERT_GT(shown.pictures.size(), 10);
  ASSERT_TRUE(shown.formPictures.contains(QStringLiteral("table_green")));
  for (const qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    PictureStore prefetched;
    PictureStore onDemand;
    prefetched.Prefetch(shown.formPictures, shown.pictures, ratio);
    for (const int id : shown.pictures) {
      const QPixmap& a = prefetched.Picture(id, ratio);
      const QPixmap& b = onDemand.Picture(id, ratio);
      ASSERT_FALSE(a.isNull()) << id;
      EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio()) << id;
      EXPECT_EQ(a.toImage(), b.toImage()) << id;
    }
    for (const QString& name : shown.formPictures) {
      const QPixmap& a = prefetched.FormPicture(name, ratio);
      ASSERT_FALSE(a.isNull()) << name.toStdString();
      EXPECT_EQ(a.toImage(), onDemand.FormPicture(name, ratio).toImage()) << name.toStdString();
    }
  }
}

TEST(PictureVariants, AMissingPictureStaysMissingAtEveryRatio) {
  PictureStore store;
  EXPECT_TRUE(store.Picture(kHighestPictureId + 1, 2).isNull());
  EXPECT_TRUE(store.FormPicture(QStringLiteral("no_such_form"), 2).isNull());
}

class HiDpiRender : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qGuiApp->devicePixelRatio() < 2)
      GTEST_SKIP() << "needs a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2)";
  }
};

TEST_F(HiDpiRender, TheTableDrawsThe2xPicturesInDesignPixels) {
  // A framed table: the frame's pieces are cut from the @2x skin too.
  for (const QSize screen : {QSize(1024, 768), QSize(1280, 1024)}) {
    SCOPED_TRACE(ScreenName(screen));
    Harness h;
    PlayMidDealTable(h, screen);
    TableWindow window(h.client);
    const QImage image = window.Render();
    ASSERT_TRUE(image.save(QStringLiteral("%1/table_%2x%3@2x.png")
                               .arg(RenderDir())
                               .arg(screen.width())
                               .arg(screen.height())));
    const Form& f = h.Main();
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_EQ(image.size(), QSizeF(f.width * 2, f.height * 2).toSize());

    using namespace mainform;
    ExpectUncovered(h, window, image,
                    {{Bird, 0},
                     {cardImage0, 9},
                     {cardImage2, 0},
                     {Speak, 3},
                     {Operation, 0},
                     {AnNiu, 0},
                     {Tou, 0},
                     {Tou, 2}},
                    4.0);
    // The frame's bottom corners, cut from the skin, are the skin's own @2x pixels.
    int corners = 0;
    for (const PaintOp& op : f.painted) {
      if (op.source.size() != op.target.size() || op.target.top() < f.height / 2) continue;
      ++corners;
      const QImage skin = window.Pictures().FormPicture(op.formPicture, 2).toImage();
      const QSize area = (op.target.size() * 2).toSize();
      EXPECT_LT(MeanDifference(image, (op.target.topLeft() * 2).toPoint(), skin,
                               (op.source.topLeft() * 2).toPoint(), area),
                2.0)
          << op.target.x() << "," << op.target.y();
    }
    EXPECT_EQ(corners, f.painted.empty() ? 0 : 2);
  }
}

TEST_F(HiDpiRender, ACardsCornerIndexIsTheSharp2xPicture) {
  Harness h;
  PlayMidDealTable(h, QSize(1024, 768));
  TableWindow window(h.client);
  const QImage image = window.Render();
  const Form& f = h.Main();
  const PlayerRecord& own = h.client.table.Players[0];

  int checked = 0;
  for (int slot = 0; slot + 1 < own.CardCount; ++slot) {
    const Control& card = h.Main(mainform::cardImage0, own.Hand[slot].Picture);
    const Control& next = h.Main(mainform::cardImage0, own.Hand[slot + 1].Picture);
    const double k = card.width / kFaceWidth;
    ASSERT_LE(kCornerIndex.right() * k, next.left - card.left) << "the next card covers it";
    SCOPED_TRACE(card.picture);
    // The card's picture as the renderer would draw it from the 2x file, and from the 1x one.
    const QRectF rect = FormRect(f, card);
    const QPixmap sharpPicture(QStringLiteral(":/pictures/%1@2x.png").arg(card.picture));
    const QPixmap enlargedPicture(QStringLiteral(":/pictures/%1.gif").arg(card.picture));
    ASSERT_EQ(sharpPicture.size(), enlargedPicture.size() * 2);
    const QImage sharp = DrawnAlone(image, rect, sharpPicture, card.stretch);
    const QImage enlarged = DrawnAlone(image, rect, enlargedPicture, card.stretch);
    const QRect corner = QRectF((rect.topLeft() + QPointF(kCornerIndex.topLeft()) * k) * 2,
                                QSizeF(kCornerIndex.size()) * k * 2)
                             .toRect();
    EXPECT_LT(MeanDifference(image, corner.topLeft(), sharp, corner.topLeft(), corner.size()), 0.5);
    EXPECT_GT(MeanDifference(image, corner.topLeft(), enlarged, corner.topLeft(), corner.size()),
              4.0);
    EXPECT_GT(EdgeSteps(image, corner), 1.3 * EdgeSteps(enlarged, corner));
    ++checked;
  }
  EXPECT_GE(checked, 8);
}

}  // namespace
}  // namespace tarvel::testing
