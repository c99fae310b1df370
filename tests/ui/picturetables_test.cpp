/*
 * Checks the picture-id tables that InitPictureTables fills at full scale (1.0) and at
 * kSmallTableScale, and the helpers that put those pictures on controls. Each test builds its
 * tables fresh and compares chosen entries against fixed ids. PictureSize serves as the test of
 * whether an id names a picture at all. SetPictureFromResource runs on a laid-out harness to show
 * that a failed lookup changes nothing, and SetPicture shows how a control's size follows its
 * picture unless it is stretched.
 */
#include <gtest/gtest.h>

#include "client/ui/picturecatalog.h"
#include "tablesetup.h"

namespace tarvel::testing {
namespace {

// One card code with the id expected in the full-scale table and in the small-scale table; zero in
// both columns means the slot is left empty.
struct CardCase {
  int code;
  int full;
  int small;
};

TEST(PictureTables, CardFacesByScale) {
  PictureTables full, small;
  InitPictureTables(full, 1.0f);
  InitPictureTables(small, kSmallTableScale);
  // Most codes keep their id at full scale and move to a separate id in the small table. Code 18
  // is the same in both, and 32, 34, 48 and 2 stay zero in both.
  const CardCase cases[] = {
      {3, 3, 303},   {13, 13, 313}, {14, 14, 301}, {15, 15, 302}, {16, 16, 353},
      {17, 17, 354}, {18, 18, 18},  {19, 19, 316}, {30, 30, 314}, {46, 46, 327},
      {63, 63, 341}, {32, 0, 0},    {34, 0, 0},    {48, 0, 0},    {2, 0, 0},
  };
  for (const CardCase& c : cases) {
    EXPECT_EQ(full.CardPictureIds[c.code], c.full) << c.code;
    EXPECT_EQ(small.CardPictureIds[c.code], c.small) << c.code;
  }
  // Every filled entry names an existing picture; the card back has one size.
  for (const PictureTables* t : {&full, &small}) {
    // Looping over the whole array covers every slot, not only the codes listed above.
    for (int id : t->CardPictureIds) {
      if (id != 0) {
        EXPECT_TRUE(PictureSize(id).has_value()) << id;
      }
    }
  }
  EXPECT_EQ(PictureSize(18), QSize(78, 103));
}

TEST(PictureTables, FansButtonsAndTheRest) {
  PictureTables full, small;
  InitPictureTables(full, 1.0f);
  InitPictureTables(small, kSmallTableScale);
  // Only the ends of each row are checked: index 0 holds 260 and index 9 holds 269.
  for (const auto& fan : full.FanPictureIds) {
    EXPECT_EQ(fan[0], 260);  // one card
    EXPECT_EQ(fan[9], 269);  // ten cards
  }
  EXPECT_EQ(full.ButtonPictureIds[19], 169);
  EXPECT_EQ(small.ButtonPictureIds[1], 151);  // send has one size
  EXPECT_EQ(small.ButtonPictureIds[2], 283);
  EXPECT_EQ(small.ButtonPictureIds[19], 300);
  EXPECT_EQ(full.ActionButtonPictureIds[14], 192);
  // The fourth ready marker repeats the first id.
  EXPECT_EQ(full.ReadyPictureIds, (std::array<int, 4>{280, 281, 282, 280}));
  EXPECT_EQ(full.PlacePictureIds, (std::array<int, 3>{360, 361, 362}));
  EXPECT_EQ(full.AvatarPictureIds[19], 259);
  // Past the eight declarations the tables name ids that have no picture.
  EXPECT_TRUE(PictureSize(full.DeclareButtonPictureIds[15]).has_value());
  // 16 is 2 * 8, the first button entry past eight declarations of two entries each. Bubbles take
  // three each, so their first unfilled entry is 3 * 8 = 24.
  EXPECT_FALSE(PictureSize(full.DeclareButtonPictureIds[16]).has_value());
  EXPECT_TRUE(PictureSize(full.DeclareBubblePictureIds[23]).has_value());
  EXPECT_FALSE(PictureSize(full.DeclareBubblePictureIds[24]).has_value());
}

TEST(SetPictureFromResource, MissingIdLeavesTheControlAsItWas) {
  Harness h;
  LayOut(h, {1024, 768});
  Control& button = h.Main(mainform::btnJiaofen, 1);
  // A valid id sets the picture, moves the left edge to 520 and records declaration code 2 in
  // DeclareButtonCode at the button's index 1.
  ASSERT_TRUE(SetPictureFromResource(h.client, 432, button, 2, 520.0));
  EXPECT_EQ(button.picture, 432);
  EXPECT_EQ(button.left, 520);
  EXPECT_EQ(h.client.table.DeclareButtonCode[1], 2);

  const int missing = h.client.pictures.DeclareButtonPictureIds[2 * 8];
  // The failed call leaves picture, left edge and recorded code as the first call set them.
  EXPECT_FALSE(SetPictureFromResource(h.client, missing, button, 5, 10.0));
  EXPECT_EQ(button.picture, 432);
  EXPECT_EQ(button.left, 520);
  EXPECT_EQ(h.client.table.DeclareButtonCode[1], 2);
}

TEST(SetPicture, ImageTakesThePictureSizeUnlessStretched) {
  Control plain;
  // An unstretched control takes the picture's own size, here 78 by 103.
  ASSERT_TRUE(SetPicture(plain, 260));
  EXPECT_EQ(QSizeF(plain.width, plain.height), QSizeF(78, 103));
  Control stretched;
  stretched.stretch = true;
  stretched.width = 200;
  stretched.height = 200;
  // A stretched control keeps its 200 by 200 whatever the picture's size.
  ASSERT_TRUE(SetPicture(stretched, 269));
  EXPECT_EQ(QSizeF(stretched.width, stretched.height), QSizeF(200, 200));
}

}  // namespace
}  // namespace tarvel::testing
