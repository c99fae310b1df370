// A resize being dragged: every step paints from the pictures at hand, scaled as they are drawn,
// and the pictures are resampled for the window's scale only once its size has settled.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "client/client.h"
#include "client/ui/layout.h"
#include "scene.h"
#include "sharpness.h"
#include "shell/picturestore.h"
#include "shell/tablewindow.h"
#include "support/harness.h"

namespace tarvel::testing {
namespace {

const QString kFelt = QStringLiteral("table_green");

TEST(ResizeDrag, TheStoreNeitherResamplesNorDecodesWhileTheScaleChanges) {
  PictureStore store;
  const QPixmap& felt = store.FormPicture(kFelt, 1);
  const QSize settled(900, 700), dragged(880, 680);
  EXPECT_EQ(store.Resampled(felt, settled, 1, 0.9).size(), settled);

  store.SetScaling(true);
  // A scale of its own: the picture itself, for the painter to scale; the settled scale's size
  // is still at hand, and the @2x variant, not decoded yet, is not decoded now.
  EXPECT_EQ(store.Resampled(felt, dragged, 1, 0.88).cacheKey(), felt.cacheKey());
  EXPECT_EQ(store.Resampled(felt, settled, 1, 0.9).size(), settled);
  EXPECT_EQ(store.FormPicture(kFelt, 2).cacheKey(), felt.cacheKey());

  store.SetScaling(false);
  EXPECT_EQ(store.Resampled(felt, dragged, 1, 0.88).size(), dragged);
  EXPECT_EQ(store.FormPicture(kFelt, 2).devicePixelRatio(), 2.0);
}

TEST(ResizeDrag, AStepShowsTheTableAsTheSettledWindowDoes) {
  Harness h;
  PlayMidDealTable(h, {2560, 1440});
  TableWindow window(h.client);
  const QSize from(1700, 1300), to(1650, 1262);
  window.Render(from);
  ASSERT_FALSE(window.Pictures().Scaling());

  const qreal dpr = window.devicePixelRatioF();
  QImage dragged(to * dpr, QImage::Format_ARGB32_Premultiplied);
  dragged.setDevicePixelRatio(dpr);
  dragged.fill(Qt::black);
  window.resize(to);
  QCoreApplication::sendPostedEvents();
  window.render(&dragged);
  EXPECT_TRUE(window.Pictures().Scaling());

  // The settle timer's work, done at once.
  const QImage settled = window.Render(to);
  EXPECT_FALSE(window.Pictures().Scaling());
  // Scaled as it is drawn rather than resampled ahead: the same table, a shade softer.
  EXPECT_LT(MeanDifference(dragged, settled, dragged.rect()), 3.0);
}

}  // namespace
}  // namespace tarvel::testing
