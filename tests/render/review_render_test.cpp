// The review window after a real deal, drawn offscreen at both table scales: alone, and over the
// table where the client puts it (opened from the score board, then with the table's key).

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "client/client.h"
#include "play/reviewdeal.h"
#include "scene.h"
#include "shell/formview.h"
#include "shell/formwindow.h"
#include "shell/tablewindow.h"
#include "tablesetup.h"

namespace tarvel::testing {
namespace {

// Pixels of image within rect that pass the test.
template <class Test>
int Count(const QImage& image, const QRect& rect, Test test) {
  int n = 0;
  const QRect r = rect & image.rect();
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += test(image.pixel(x, y));
  return n;
}

bool Light(QRgb c) { return qGray(c) > 215; }
bool Felt(QRgb c) { return qGreen(c) > qRed(c) + 30 && qGreen(c) > qBlue(c) + 20; }

QImage RenderOf(TableWindow& window, const QString& formName) {
  for (FormWindow* w : window.findChildren<FormWindow*>())
    if (w->FormName() == formName) return w->Render();
  return {};
}

class ReviewRender : public ::testing::TestWithParam<QSize> {};

TEST_P(ReviewRender, TricksOnTheSmallTableOverTheTable) {
  const QSize screen = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  Harness h;
  h.host.programFolder = folder.path();
  LayOut(h, screen);
  h.StartDirect();
  reviewdeal::Play(h);
  h.Click(score::Review);
  h.Click(review::Step, 2);  // trick 2: bob's pair, dave's pair, carol and alice passed

  TableWindow window(h.client);
  window.Sync();
  const Form& main = h.Main();
  auto& f = h.Window(review::kForm);
  ASSERT_TRUE(f.visible);
  // Over the table, whole.
  EXPECT_TRUE(QRectF(main.left, main.top, main.width, main.height)
                  .contains(QRectF(f.left, f.top, f.width, f.height)));
  const QImage image = RenderOf(window, f.name);
  ASSERT_EQ(image.size(), QSize(static_cast<int>(f.width), static_cast<int>(f.height)));
  const QString size = QString::fromStdString(ScreenName(screen));
  ASSERT_TRUE(image.save(QStringLiteral("%1/review_%2.png").arg(RenderDir(), size)));

  // The cards shown are card faces, light on the felt; an empty place is felt.
  int shown = 0;
  for (int i = 0; i < 4 * review::kCardsPerSeat; ++i) {
    const Control& card = f(review::Card, i);
    const QRect rect = FormRect(f, card).toAlignedRect();
    if (!card.visible) continue;
    ++shown;
    EXPECT_GT(Count(image, rect.adjusted(2, 2, -2, -2), Light), rect.width() * rect.height() / 3)
        << i;
  }
  EXPECT_EQ(shown, 4);
  const Control& topPass = f(review::Pass, 2);
  ASSERT_TRUE(topPass.visible);
  // The title bar's caption is white on the dark band, the felt green under the top seat's row.
  EXPECT_GT(Count(image, FormRect(f, f(review::lcaption)).toAlignedRect(), Light), 20);
  EXPECT_GT(Count(image, QRect(250, 100, 60, 50), Felt), 2000);
  // Every line above and below the table carries its text.
  for (const review::Id& line : {review::DealLine, review::Declared, review::Plays})
    EXPECT_GT(Count(image, FormRect(f, f(line)).toAlignedRect(), Light), 40) << line.name;

  // Over the table as the player sees it, and opened with the key over the table's middle.
  QImage desktop = window.Render();
  {
    QPainter painter(&desktop);
    painter.drawImage(QPointF(f.left - main.left, f.top - main.top), image);
  }
  ASSERT_TRUE(desktop.save(QStringLiteral("%1/review_table_%2.png").arg(RenderDir(), size)));
  h.KeyDown('R', shiftkey::kCtrl);
  h.KeyDown('R', shiftkey::kCtrl);
  EXPECT_TRUE(f.visible);
  EXPECT_DOUBLE_EQ(f.left + f.width / 2, main.left + main.width / 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, ReviewRender,
                         ::testing::Values(QSize(1024, 768), QSize(800, 600)),
                         [](const auto& info) { return ScreenName(info.param); });

}  // namespace
}  // namespace tarvel::testing
