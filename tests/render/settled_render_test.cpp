// The score board and the rankings after real settlements, drawn offscreen at both table scales,
// alone and over the table where the client places them.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "client/client.h"
#include "scene.h"
#include "shell/formview.h"
#include "shell/formwindow.h"
#include "shell/tablewindow.h"
#include "tablesetup.h"
#include "wire/dealmessages.h"

namespace tarvel::testing {
namespace {

// Own seat 1: bob (2) left, carol (4) top, dave (8) right.
void Settle(Harness& h, int deal) {
  // Odd deals are won by the own side: deals 1 and 3 are won and deal 2 is lost.
  const bool ownWins = deal % 2 == 1;
  for (int p = 0; p < 4; ++p) {
    msg::Settlement s;
    // p = 0..3 gives seat bits 1, 2, 4 and 8, with bit 1 as the own seat.
    s.SeatBit = static_cast<std::uint8_t>(1 << p);
    s.RoomFigure = 100;
    // Seats with even p (bits 1 and 4) share one result and the odd seats share the other, so each
    // deal has two winners and two losers.
    const bool won = (p % 2 == 0) == ownWins;
    s.Result = won ? settlement::kWon : settlement::kLost;
    s.Place = static_cast<std::uint8_t>(p + 1);
    s.Multiplier = 2;
    s.Gross = 200;
    s.Final = won ? 194 : 200;
    s.Level = 2;
    s.HeartsAce = p == 0;
    s.DiamondsAce = p == 2;
    s.Declare = p == 0;
    s.Follow = p == 2;
    // Only the last seat (bit 8) reports cards left in its hand: three of them.
    if (p == 3) {
      s.CardCount = 3;
      s.Cards = {MakeCardWord(suit::kSpades, 9, 20), MakeCardWord(suit::kHearts, 12, 21),
                 MakeCardWord(suit::kClubs, rank::kTwo, 22)};
    }
    // Four settlement messages per deal, one per seat, each through the client's own handler.
    h.client.HandlePacket(BuildSettlement(s));
  }
}

// Dark text pixels inside rect of image.
int DarkPixels(const QImage& image, const QRect& rect, int below = 90) {
  int n = 0;
  // The rect is clipped to the image first, so a rect partly outside counts only the pixels that
  // exist, and one wholly outside counts 0.
  const QRect r = rect & image.rect();
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += qGray(image.pixel(x, y)) < below;
  return n;
}

int RedPixels(const QImage& image, const QRect& rect) {
  int n = 0;
  const QRect r = rect & image.rect();
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb c = image.pixel(x, y);
      // A pixel counts as red when its red channel is above 150 and both green and blue are below
      // 90.
      n += qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90;
    }
  }
  return n;
}

class SettledRender : public ::testing::TestWithParam<QSize> {};

TEST_P(SettledRender, ScoreBoardAndRankingsShowTheDeals) {
  const QSize screen = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  Harness h;
  h.host.programFolder = folder.path();
  LayOut(h, screen);
  h.StartDirect();
  h.SeatTable(1, 50000);
  for (int deal = 1; deal <= 3; ++deal) Settle(h, deal);
  // After three deals the rankings are shown alongside the score board.
  h.client.scoreBoard.ShowHero();

  TableWindow window(h.client);
  window.Sync();
  const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
  // The table is rendered without its form windows, saved, and then used as the canvas each form's
  // own render is painted onto at the form's position, which gives the composite settled_ image.
  QImage desktop = window.Render();
  ASSERT_TRUE(desktop.save(QStringLiteral("%1/settled_table_%2.png").arg(RenderDir(), size)));
  QPainter painter(&desktop);
  for (FormWindow* w : window.findChildren<FormWindow*>()) {
    const Form& form = *h.client.screen.Forms().at(w->FormName());
    const QImage image = w->Render();
    // Each form window renders at exactly its form's size, so the painted image fits where the
    // form sits.
    ASSERT_EQ(image.size(), QSize(static_cast<int>(form.width), static_cast<int>(form.height)));
    ASSERT_TRUE(image.save(QStringLiteral("%1/%2_%3.png").arg(RenderDir(), form.name, size)));
    painter.drawImage(QPointF(form.left, form.top), image);
    if (&form == &h.Window(score::kForm)) {
      // Each sheet and result line carries its text on the paper.
      for (int i = 0; i < 8; ++i) {
        const Control& list = h.Window(score::kForm)(score::State, i);
        EXPECT_GT(DarkPixels(image, FormRect(form, list).toAlignedRect()), 150) << i;
      }
    } else if (&form == &h.Window(hero::kForm)) {
      // For each of the four ranking rows, the grade must show dark text and the total must show
      // red figures.
      for (int p = 0; p < 4; ++p) {
        const Control& grade = h.Window(hero::kForm)(hero::Grade, p);
        EXPECT_GT(DarkPixels(image, FormRect(form, grade).toAlignedRect()), 60) << p;
        const Control& total = h.Window(hero::kForm)(hero::sunScore, p);
        EXPECT_GT(RedPixels(image, FormRect(form, total).toAlignedRect()), 20) << p;
      }
      EXPECT_GT(DarkPixels(image, FormRect(form, h.Window(hero::kForm)(hero::Num)).toAlignedRect()),
                30);
    }
  }
  painter.end();
  ASSERT_TRUE(desktop.save(QStringLiteral("%1/settled_%2.png").arg(RenderDir(), size)));
  // Exactly two form windows are open: the score board and the rankings.
  EXPECT_EQ(window.findChildren<FormWindow*>().size(), 2);
}

// The two screen sizes give the two table scales; ScreenName turns each size into a valid test
// name.
INSTANTIATE_TEST_SUITE_P(Screens, SettledRender,
                         ::testing::Values(QSize(1024, 768), QSize(800, 600)),
                         [](const auto& info) { return ScreenName(info.param); });

}  // namespace
}  // namespace tarvel::testing
