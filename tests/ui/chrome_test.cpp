#include <gtest/gtest.h>

#include "tablesetup.h"

namespace tarvel::testing {
namespace {

class TitleBar : public ::testing::Test {
 protected:
  void SetUp() override { LayOut(h, {1280, 1024}); }

  void On(const char* control, int index, ControlEvent kind, int button = 0) {
    h.Act(control ? QString::fromLatin1(control) : QString(), index, kind, button);
  }
  int Close() { return h.Main(QStringLiteral("ImgClose"), 0).picture; }
  int Min() { return h.Main(QStringLiteral("ImgMin"), 0).picture; }

  Harness h;
};

TEST_F(TitleBar, ButtonsShowHoverPressedAndNormalPictures) {
  const int normal = h.Main(QStringLiteral("ImgClose"), 1).picture;
  const int hover = h.Main(QStringLiteral("ImgClose"), 2).picture;
  const int pressed = h.Main(QStringLiteral("ImgClose"), 3).picture;
  EXPECT_EQ(Close(), normal);
  On("ImgClose", 0, ControlEvent::MouseMove);
  EXPECT_EQ(Close(), hover);
  EXPECT_FALSE(h.client.chrome.ChromeIdle);
  // The other button only lights up once the pointer has been over the frame.
  On("ImgMin", 0, ControlEvent::MouseMove);
  EXPECT_EQ(Min(), h.Main(QStringLiteral("ImgMin"), 1).picture);
  On("ImgClose", 0, ControlEvent::MouseDown, mousebutton::kLeft);
  EXPECT_EQ(Close(), pressed);
  On("ImgClose", 0, ControlEvent::MouseUp, mousebutton::kLeft);
  EXPECT_EQ(Close(), hover);
  On(nullptr, 0, ControlEvent::MouseMove);
  EXPECT_EQ(Close(), normal);
  EXPECT_TRUE(h.client.chrome.ChromeIdle);
  // Events on the elements that only hold pictures are ignored.
  On("ImgClose", 2, ControlEvent::MouseMove);
  EXPECT_EQ(Close(), normal);
}

TEST_F(TitleBar, MinimiseAndCloseClicks) {
  int exitClicks = 0;
  h.client.input.On(QStringLiteral("MainForm"), QStringLiteral("AnNiu"), ControlEvent::Click,
                    [&](int index, const InputEvent&) { exitClicks += index == 8; });
  h.Click(QStringLiteral("ImgClose"));
  EXPECT_EQ(exitClicks, 1);
  EXPECT_EQ(h.Main().state, WindowState::Normal);
  h.Click(QStringLiteral("ImgMin"));
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
}

TEST_F(TitleBar, LeftDragOnTheStripMovesTheWindow) {
  h.client.screen[QStringLiteral("Talk")].visible = true;
  On("LbMove", 0, ControlEvent::MouseDown, mousebutton::kRight);
  EXPECT_FALSE(h.Main().systemMovePending);
  EXPECT_TRUE(h.client.screen[QStringLiteral("Talk")].visible);
  On("LbMove", 0, ControlEvent::MouseDown, mousebutton::kLeft);
  EXPECT_TRUE(h.Main().systemMovePending);
  EXPECT_EQ(h.Main(QStringLiteral("LbMove")).cursor, cursor::kSizeAll);
  EXPECT_FALSE(h.client.screen[QStringLiteral("Talk")].visible);
  On("LbMove", 0, ControlEvent::MouseMove);
  EXPECT_EQ(h.Main(QStringLiteral("LbMove")).cursor, cursor::kDefault);
  // Where the window went is the model's too.
  InputEvent moved;
  moved.kind = ControlEvent::Move;
  moved.x = 120;
  moved.y = 45;
  h.client.OnControlEvent(QStringLiteral("MainForm"), QString(), 0, moved);
  EXPECT_EQ(QPointF(h.Main().left, h.Main().top), QPointF(120, 45));
}

TEST(Input, EventsForUnknownOrUnloadedControlsAreDropped) {
  Harness h;
  LayOut(h, {1024, 768});
  int calls = 0;
  h.client.input.On(QStringLiteral("MainForm"), QStringLiteral("cardImage0"),
                    ControlEvent::MouseDown, [&](int, const InputEvent&) { ++calls; });
  InputEvent down;
  down.kind = ControlEvent::MouseDown;
  h.client.OnControlEvent(QStringLiteral("MainForm"), QStringLiteral("cardImage0"), 9, down);
  h.client.OnControlEvent(QStringLiteral("MainForm"), QStringLiteral("nothing"), 0, down);
  h.client.OnControlEvent(QStringLiteral("NoSuchForm"), QStringLiteral("cardImage0"), 0, down);
  h.client.OnControlEvent(QStringLiteral("MainForm"), QStringLiteral("cardImage0"), 99, down);
  EXPECT_EQ(calls, 0);
  h.client.OnControlEvent(QStringLiteral("MainForm"), QStringLiteral("cardImage0"), 8, down);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tarvel::testing
