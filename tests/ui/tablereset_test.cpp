/*
 * Tests ResetTable on a client laid out for a screen size. A table is put into mid-deal state by
 * hand, reset, and checked field by field, then reset a second time to show that nothing more
 * changes. Snapshot renders every main-form control and the table's player and trick fields as
 * text lines, so two states can be compared as lists. A parameterised suite checks the play
 * anchors, hand base and own-card size that LayOut produces at two screen sizes.
 */
#include <gtest/gtest.h>

#include "tablesetup.h"

namespace tarvel::testing {
namespace {

// Everything a reset may touch, as text, so that two states can be compared.
QStringList Snapshot(Harness& h) {
  // One line per element of every control array, loaded or not, in the form's own iteration order,
  // so two snapshots of the same form line up entry by entry.
  QStringList out;
  for (const auto& [name, array] : h.Main().controls) {
    for (int i = 0; i < array.Size(); ++i) {
      const Control& c = array[i];
      // Only loaded, visible and enabled state, geometry, picture, caption and font size are
      // compared; any other control field is ignored.
      out << QStringLiteral("%1(%2) %3 %4 %5 %6,%7 %8x%9 #%10 %11 %12")
                 .arg(name)
                 .arg(i)
                 .arg(c.loaded)
                 .arg(c.visible)
                 .arg(c.enabled)
                 .arg(c.left)
                 .arg(c.top)
                 .arg(c.width)
                 .arg(c.height)
                 .arg(c.picture)
                 .arg(c.caption)
                 .arg(c.font.size);
    }
  }
  const Table& t = h.client.table;
  for (const PlayerRecord& p : t.Players) {
    out << QStringLiteral("play %1,%2 cards %3").arg(p.PlayLeft).arg(p.PlayTop).arg(p.CardCount);
  }
  // Only the trick count at index 1 is recorded, the entry that DirtyTheTable sets.
  out << QStringLiteral("base %1 tenth %2 aces %3 %4 trick %5")
             .arg(t.HandBaseTop)
             .arg(t.TenthSlotLoaded)
             .arg(t.RedAceASeat)
             .arg(t.RedAceBSeat)
             .arg(t.CurrentTrickTable[1][kTrickCountRow]);
  return out;
}

// A table in the middle of a deal of ten cards.
void DirtyTheTable(Harness& h) {
  MainFormWindow& f = h.Main();
  Table& t = h.client.table;
  // Loading element 9 of cardImage0 makes the tenth card slot. TenthSlotLoaded is set with it so
  // that table and form agree.
  Control& tenth = f.Load(mainform::cardImage0, 9);
  tenth.visible = true;
  t.TenthSlotLoaded = true;
  // The nine hand cards are shown, disabled and moved to top 541 at 80 by 108, so the reset has to
  // restore visibility, enabled state, position and size.
  for (int e = 0; e < 9; ++e) {
    Control& c = f(mainform::cardImage0, e);
    c.visible = true;
    c.enabled = false;
    c.Place(100 + 20 * e, 541, 80, 108);  // one picked, all resized as played cards
  }
  f(mainform::cardImage2, 4).visible = true;
  f(mainform::Speak, 3).visible = true;
  f(mainform::shanImage, 1).visible = true;
  f(mainform::Operation, 0).visible = true;
  f(mainform::Time_Img).visible = true;
  f(mainform::first, 2).visible = true;
  f(mainform::imgHongA, 1).visible = true;
  // A caption and a non-default font that the reset must clear, putting the font back to the
  // default at size 12.
  f(mainform::lblDu).caption = QStringLiteral("张三跟：");
  f(mainform::lblDu).font = {QStringLiteral("隶书"), 26, false};
  t.RedAceASeat = 1;
  t.CurrentTrickTable[1][kTrickCountRow] = 2;
  t.PlayMessageCount = 7;
  t.DeclareCountdownOn = true;
  t.Players[2].CardCount = 9;
  // Seat state that the reset must leave alone: a ready marker and a player label.
  f(mainform::OK, 1).visible = true;
  f(mainform::Nid, 1).caption = QStringLiteral("[侠客] 李四");
}

TEST(TableReset, HidesTheDealAndKeepsTheSeats) {
  Harness h;
  LayOut(h, {1024, 768});
  DirtyTheTable(h);
  ResetTable(h.client);
  MainFormWindow& f = h.Main();
  const Table& t = h.client.table;
  // The tenth slot is unloaded again, not merely hidden.
  EXPECT_FALSE(f[mainform::cardImage0].Loaded(9));
  EXPECT_FALSE(t.TenthSlotLoaded);
  for (int e = 0; e < 9; ++e) {
    const Control& c = f(mainform::cardImage0, e);
    EXPECT_FALSE(c.visible);
    EXPECT_TRUE(c.enabled);
    // At 1024 by 768 the hand sits at top 565 with own cards of 90 by 120; the left edges come
    // from the layout.
    EXPECT_EQ(QRectF(c.left, c.top, c.width, c.height),
              QRectF(h.client.layout.HandCardLeft(e), 565, 90, 120));
  }
  for (const mainform::Id& name :
       {mainform::cardImage2, mainform::Speak, mainform::shanImage, mainform::Operation,
        mainform::Time_Img, mainform::first, mainform::imgHongA}) {
    const ControlArray& a = f[name];
    for (int i = 0; i < a.Size(); ++i) EXPECT_FALSE(a[i].visible) << name.name << i;
  }
  EXPECT_TRUE(f(mainform::lblDu).caption.isEmpty());
  EXPECT_EQ(f(mainform::lblDu).font, (Font{QStringLiteral("宋体"), 12, false}));
  // No red-ace seat is marked with kNoSeat, not with zero.
  EXPECT_EQ(t.RedAceASeat, kNoSeat);
  EXPECT_EQ(t.CurrentTrickTable[1][kTrickCountRow], 0);
  EXPECT_EQ(t.PlayMessageCount, 0);
  EXPECT_FALSE(t.DeclareCountdownOn);
  EXPECT_EQ(t.Players[2].CardCount, 0);
  // Ready markers and player labels belong to the seats, not to the deal.
  EXPECT_TRUE(f(mainform::OK, 1).visible);
  EXPECT_EQ(f(mainform::Nid, 1).caption, QStringLiteral("[侠客] 李四"));
  // Revealed aces and cards, at three fifths of an own card.
  const Control& ace1 = f(mainform::imgHongA, 1);
  // Three fifths of 90 by 120 is 54 by 72.
  EXPECT_EQ(QRectF(ace1.left, ace1.top, ace1.width, ace1.height), QRectF(518, 385, 54, 72));
  const Control& right = f(mainform::imgLiangCard3, 0);
  EXPECT_EQ(QPointF(right.left, right.top), QPointF(488, 310));
}

// A reset on a table already reset must change nothing that a snapshot can see.
TEST(TableReset, TwiceIsTheSameAsOnce) {
  Harness h;
  LayOut(h, {1024, 768});
  DirtyTheTable(h);
  ResetTable(h.client);
  const QStringList once = Snapshot(h);
  ResetTable(h.client);
  EXPECT_EQ(Snapshot(h), once);
}

// Expected layout for one screen size: hand base top, the four players' play anchors and the
// own-card size.
struct AnchorCase {
  QSize screen;
  int handBaseTop;
  QPoint anchors[4];
  QSizeF ownCard;
};

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchors, PlayRowsAndHandBaseFollowTheScale) {
  const AnchorCase& c = GetParam();
  Harness h;
  LayOut(h, c.screen);
  const Table& t = h.client.table;
  EXPECT_EQ(t.HandBaseTop, c.handBaseTop);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(QPoint(t.Players[p].PlayLeft, t.Players[p].PlayTop), c.anchors[p]) << p;
  }
  const Control& card = h.Main(mainform::cardImage0, 0);
  EXPECT_EQ(QSizeF(card.width, card.height), c.ownCard);
  // lblXuan uses font size 12 at full scale and 9 at any other scale.
  EXPECT_EQ(h.Main(mainform::lblXuan).font.size, h.client.layout.TableScale == 1.0f ? 12 : 9);
}

// Both axes scale by 0.78125 (800/1024 and 600/768). The hand base 565 becomes 441.40625 and
// rounds to 441, while the own card keeps its fractional size.
INSTANTIATE_TEST_SUITE_P(
    Scales, Anchors,
    ::testing::Values(
        AnchorCase{{1024, 768}, 565, {{500, 430}, {240, 310}, {400, 205}, {650, 310}}, {90, 120}},
        // 390.625, 335.9375; 187.5 and 312.5 round to even; 160.15625; 507.8125, 242.1875.
        AnchorCase{
            {800, 600}, 441, {{391, 336}, {188, 242}, {312, 160}, {508, 242}}, {70.3125, 93.75}}));

}  // namespace
}  // namespace tarvel::testing
