#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

#include "client/client.h"
#include "shell/formview.h"
#include "shell/tablewindow.h"
#include "tablesetup.h"

namespace tarvel::testing {
namespace {

QPointF Centre(Harness& h, const mainform::Id& control, int index = 0) {
  return FormRect(h.Main(), h.Main(control, index)).center();
}

void Press(QWidget& w, QPointF at, QEvent::Type type, Qt::MouseButton button) {
  QMouseEvent e(type, at, w.mapToGlobal(at), button,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
  QApplication::sendEvent(&w, &e);
}

TEST(HitTest, FindsTheTopmostShownEnabledControl) {
  Harness h;
  LayOut(h, {1280, 1024});
  MainFormWindow& f = h.Main();
  const Hit button = HitTest(f, Centre(h, mainform::AnNiu, 3));
  EXPECT_EQ(button.control, mainform::AnNiu.Name());
  EXPECT_EQ(button.index, 3);
  EXPECT_NEAR(button.local.x(), 30, 0.5);
  // Hidden and disabled controls let the surface take the event.
  EXPECT_EQ(HitTest(f, Centre(h, mainform::Operation, 0)).control, mainform::Pic1.Name());
  EXPECT_EQ(HitTest(f, {8 + 512, 20 + 300}).control, mainform::Pic1.Name());
  // The title band: the drag strip lies over the caption; the buttons at the right.
  EXPECT_EQ(HitTest(f, {100, 5}).control, mainform::LbMove.Name());
  EXPECT_EQ(HitTest(f, Centre(h, mainform::ImgClose)).control, mainform::ImgClose.Name());
  EXPECT_EQ(HitTest(f, {2, 500}).control, QString());  // the frame itself
}

TEST(HitTest, TitleBarIsCoveredByAFullScreenSurface) {
  Harness h;
  LayOut(h, {1024, 768});
  // Full screen, the surface (here its top bar) lies over the whole title band.
  const Hit hit = HitTest(h.Main(), {1000, 8});
  EXPECT_EQ(hit.control, mainform::imgDinglan.Name());
}

TEST(TableWindowInput, MouseAndKeysReachTheClient) {
  Harness h;
  LayOut(h, {1280, 1024});
  TableWindow window(h.client);
  window.Sync();

  Press(window, Centre(h, mainform::ImgMin), QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_EQ(h.Main(mainform::ImgMin, 0).picture, h.Main(mainform::ImgMin, 3).picture);
  Press(window, Centre(h, mainform::ImgMin), QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_EQ(h.Main().state, WindowState::Minimized);

  std::vector<int> keys;
  h.client.input.Watch([&](const QString&, const QString& control, int, const InputEvent& e) {
    if (control == mainform::Pic1.Name() && e.kind == ControlEvent::KeyDown) keys.push_back(e.key);
  });
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&window, &esc);
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(&window, &f1);
  EXPECT_EQ(keys, (std::vector<int>{vk::kEscape, vk::kF1}));

  std::vector<std::pair<QString, int>> clicks;
  h.client.input.Watch([&](const QString&, const QString& control, int index, const InputEvent& e) {
    if (e.kind != ControlEvent::Click || control != mainform::AnNiu.Name()) return;
    clicks.emplace_back(control, index);
    EXPECT_EQ(e.button, mousebutton::kLeft);
  });
  Press(window, Centre(h, mainform::AnNiu, 6), QEvent::MouseButtonPress, Qt::LeftButton);
  Press(window, Centre(h, mainform::AnNiu, 6), QEvent::MouseButtonRelease, Qt::LeftButton);
  // Pressed on one button and released on another: no click.
  Press(window, Centre(h, mainform::AnNiu, 5), QEvent::MouseButtonPress, Qt::LeftButton);
  Press(window, Centre(h, mainform::AnNiu, 7), QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_EQ(clicks, (std::vector<std::pair<QString, int>>{{mainform::AnNiu.Name(), 6}}));
}

TEST(TableWindowInput, ChatBoxIsARealTextBoxKeptInTheModel) {
  Harness h;
  LayOut(h, {1024, 768});
  TableWindow window(h.client);
  h.Main(mainform::Chat).text = QStringLiteral("你好");
  h.Main(mainform::Sysmsg, 0).lines = {QStringLiteral("欢迎")};
  window.Sync();
  auto* edit = window.findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QStringLiteral("你好"));
  EXPECT_EQ(edit->geometry(), QRect(312, 732, 250, 33));
  int returns = 0;
  int surfaceKeys = 0;
  h.client.input.Watch([&](const QString&, const QString& control, int, const InputEvent& e) {
    returns += control == mainform::Chat.Name() && e.kind == ControlEvent::KeyPress &&
               e.key == vk::kReturn;
    surfaceKeys += control == mainform::Pic1.Name();
  });
  edit->setFocus();
  QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(edit, &a);
  EXPECT_EQ(h.Main(mainform::Chat).text, QStringLiteral("你好a"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(edit, &enter);
  EXPECT_EQ(returns, 1);
  // What the box passes on (it leaves Enter and Esc to its window) is the box's alone: typing
  // never plays cards or opens the exit window.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(edit, &esc);
  EXPECT_EQ(surfaceKeys, 0);
}

}  // namespace
}  // namespace tarvel::testing

namespace tarvel::testing {
namespace {

TEST(PaintDigest, ChangesWithWhatIsDrawnOnly) {
  Harness h;
  LayOut(h, {1024, 768});
  const std::size_t before = PaintDigest(h.Main());
  h.Main(mainform::cardImage1, 3).left += 10;         // hidden
  h.Main(mainform::Chat).text = QStringLiteral("x");  // a widget, not painted
  EXPECT_EQ(PaintDigest(h.Main()), before);
  h.Main(mainform::Nid, 2).caption = QStringLiteral("张三");
  EXPECT_NE(PaintDigest(h.Main()), before);
}

}  // namespace
}  // namespace tarvel::testing

namespace tarvel::testing {
namespace {

TEST(TableWindowForms, EveryLoadedFormGetsItsWindow) {
  Harness h;
  LayOut(h, {1280, 1024});
  auto& talk = h.Window(talk::kForm);
  talk(talk::Text1).Place(4, 4, 200, 100);
  talk(talk::Text1).lines = {QStringLiteral("一"), QStringLiteral("二")};
  talk.width = 210;
  talk.height = 110;
  TableWindow window(h.client);
  window.Sync();
  EXPECT_TRUE(window.findChildren<FormWindow*>().isEmpty());  // not loaded yet
  talk.loaded = true;
  talk.visible = true;
  talk.topmost = true;
  window.Sync();
  const auto windows = window.findChildren<FormWindow*>();
  ASSERT_EQ(windows.size(), 1);
  EXPECT_EQ(windows[0]->FormName(), talk::kForm.Name());
  EXPECT_TRUE(windows[0]->isVisible());
  EXPECT_TRUE(windows[0]->windowFlags() & Qt::WindowStaysOnTopHint);
  auto* list = windows[0]->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 2);
  talk.visible = false;
  window.Sync();
  EXPECT_FALSE(windows[0]->isVisible());
}

}  // namespace
}  // namespace tarvel::testing
