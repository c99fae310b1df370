/*
 * Checks the table window's title bar and the client's input routing. The title-bar tests drive
 * close, minimise and the drag strip through the harness and read back pictures, cursors, window
 * state and the exit window. The input tests show that events naming an unknown form, control or
 * element reach no watcher. They also show that each pair of control and event kind accepts a
 * single handler, rejecting later ones with DuplicateHandler. Every test lays the table out
 * through LayOut before sending events.
 */
#include <gtest/gtest.h>

#include "tablesetup.h"

namespace tarvel::testing {
namespace {

// Uses a 1280 x 1024 screen, which the layout tests show gives a framed window, so the title-bar
// controls are laid out on the window itself.
class TitleBar : public ::testing::Test {
 protected:
  void SetUp() override { LayOut(h, {1280, 1024}); }

  // Sends one event to an element of a main-form control; the button defaults to 0 for events that
  // carry none, such as moves.
  void On(const mainform::Id& control, int index, ControlEvent kind, int button = 0) {
    h.Act(control, index, kind, button);
  }
  // Element 0 is the shown picture; elements 1 to 3 hold the normal, hover and pressed pictures
  // that element 0 copies.
  int Close() { return h.Main(mainform::ImgClose, 0).picture; }
  int Min() { return h.Main(mainform::ImgMin, 0).picture; }

  Harness h;
};

// Traces normal to hover on a move, pressed on a left down, hover again on the up, and normal once
// the pointer moves onto the bare form.
TEST_F(TitleBar, ButtonsShowHoverPressedAndNormalPictures) {
  const int normal = h.Main(mainform::ImgClose, 1).picture;
  const int hover = h.Main(mainform::ImgClose, 2).picture;
  const int pressed = h.Main(mainform::ImgClose, 3).picture;
  EXPECT_EQ(Close(), normal);
  On(mainform::ImgClose, 0, ControlEvent::MouseMove);
  EXPECT_EQ(Close(), hover);
  // ChromeIdle is false while the pointer is on a title-bar button and true again after a move
  // over the form.
  EXPECT_FALSE(h.client.chrome.ChromeIdle);
  // The other button only lights up once the pointer has been over the frame.
  On(mainform::ImgMin, 0, ControlEvent::MouseMove);
  EXPECT_EQ(Min(), h.Main(mainform::ImgMin, 1).picture);
  On(mainform::ImgClose, 0, ControlEvent::MouseDown, mousebutton::kLeft);
  EXPECT_EQ(Close(), pressed);
  On(mainform::ImgClose, 0, ControlEvent::MouseUp, mousebutton::kLeft);
  EXPECT_EQ(Close(), hover);
  h.Act(mainform::kForm, ControlEvent::MouseMove);
  EXPECT_EQ(Close(), normal);
  EXPECT_TRUE(h.client.chrome.ChromeIdle);
  // Events on the elements that only hold pictures are ignored.
  On(mainform::ImgClose, 2, ControlEvent::MouseMove);
  EXPECT_EQ(Close(), normal);
}

TEST_F(TitleBar, MinimiseAndCloseClicks) {
  int exitClicks = 0;
  h.client.input.Watch(
      [&](const QString& form, const QString& control, int index, const InputEvent& e) {
        // The boolean adds 1 only for a click on the exit element of AnNiu on the main form, so a
        // close click must arrive as exactly one such click.
        exitClicks += form == mainform::kForm.Name() && control == mainform::AnNiu.Name() &&
                      index == kExitButton && e.kind == ControlEvent::Click;
      });
  h.Click(mainform::ImgClose);
  EXPECT_EQ(exitClicks, 1);
  EXPECT_TRUE(h.Window(frmexit::kForm).visible) << "the exit button's action";
  // Closing only opens the exit window; the table window keeps its Normal state.
  EXPECT_EQ(h.Main().state, WindowState::Normal);
  h.Click(mainform::ImgMin);
  EXPECT_EQ(h.Main().state, WindowState::Minimized);
}

TEST_F(TitleBar, LeftDragOnTheStripMovesTheWindow) {
  h.Window(talk::kForm).visible = true;
  // A right press on the strip starts no move and leaves the chat window open.
  On(mainform::LbMove, 0, ControlEvent::MouseDown, mousebutton::kRight);
  EXPECT_FALSE(h.Main().systemMovePending);
  EXPECT_TRUE(h.Window(talk::kForm).visible);
  // A left press asks for a system move, shows the size-all cursor and hides the chat window; the
  // next move restores the default cursor.
  On(mainform::LbMove, 0, ControlEvent::MouseDown, mousebutton::kLeft);
  EXPECT_TRUE(h.Main().systemMovePending);
  EXPECT_EQ(h.Main(mainform::LbMove).cursor, cursor::kSizeAll);
  EXPECT_FALSE(h.Window(talk::kForm).visible);
  On(mainform::LbMove, 0, ControlEvent::MouseMove);
  EXPECT_EQ(h.Main(mainform::LbMove).cursor, cursor::kDefault);
  // Where the window went is the model's too.
  InputEvent moved;
  moved.kind = ControlEvent::Move;
  moved.x = 120;
  moved.y = 45;
  // A Move event on the form with an empty control name writes the new position into the model's
  // left and top.
  h.client.OnControlEvent(mainform::kForm.Name(), QString(), 0, moved);
  EXPECT_EQ(QPointF(h.Main().left, h.Main().top), QPointF(120, 45));
}

TEST(Input, EventsForUnknownOrUnloadedControlsAreDropped) {
  Harness h;
  LayOut(h, {1024, 768});
  int calls = 0;
  h.client.input.Watch([&](const QString&, const QString&, int, const InputEvent&) { ++calls; });
  // The shell names form and control.
  const QString main = mainform::kForm.Name();
  const QString cards = mainform::cardImage0.Name();
  InputEvent down;
  down.kind = ControlEvent::MouseDown;
  // Element 9, element 99, an unknown control name and an unknown form name are all dropped before
  // any watcher sees them; element 8 of the same control is delivered, so the count ends at 1.
  h.client.OnControlEvent(main, cards, 9, down);
  h.client.OnControlEvent(main, QStringLiteral("nothing"), 0, down);
  h.client.OnControlEvent(QStringLiteral("NoSuchForm"), cards, 0, down);
  h.client.OnControlEvent(main, cards, 99, down);
  EXPECT_EQ(calls, 0);
  h.client.OnControlEvent(main, cards, 8, down);
  EXPECT_EQ(calls, 1);
}

// A handler is owned per form, control and event kind, and the table's own registrations already
// hold Click on AnNiu, Resize on the form and Click on the exit window's close button.
TEST(Input, EachEventHasOneOwner) {
  Harness h;
  LayOut(h, {1024, 768});
  const auto handler = [](int, const InputEvent&) {};
  // The table's own handlers are registered with the client; none may be registered again.
  EXPECT_THROW(h.client.input.On(mainform::AnNiu, ControlEvent::Click, handler),
               Input::DuplicateHandler);
  EXPECT_THROW(h.client.input.On(mainform::kForm, ControlEvent::Resize, handler),
               Input::DuplicateHandler);
  EXPECT_THROW(h.client.input.On(frmexit::pbCloseMe, ControlEvent::Click, handler),
               Input::DuplicateHandler);
  // Another event of the same control, or the same name on another form, is another owner.
  h.client.input.On(mainform::AnNiu, ControlEvent::DblClick, handler);
  // Label1 on the chat form already has a Click owner, but the same name on frmotherexit is free
  // until the first registration there.
  EXPECT_THROW(h.client.input.On(talk::Label1, ControlEvent::Click, handler),
               Input::DuplicateHandler);
  h.client.input.On(frmotherexit::Label1, ControlEvent::Click, handler);
  EXPECT_THROW(h.client.input.On(frmotherexit::Label1, ControlEvent::Click, handler),
               Input::DuplicateHandler);
  // The first owner keeps the event.
  int exitToggles = 0;
  // The rejected handler is never installed: the exit click still opens the exit window and the
  // counter stays 0.
  EXPECT_THROW(h.client.input.On(mainform::AnNiu, ControlEvent::Click,
                                 [&](int, const InputEvent&) { ++exitToggles; }),
               Input::DuplicateHandler);
  h.Click(mainform::AnNiu, kExitButton);
  EXPECT_EQ(exitToggles, 0);
  EXPECT_TRUE(h.Window(frmexit::kForm).visible);
}

}  // namespace
}  // namespace tarvel::testing
