#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <functional>

#include "client/client.h"
#include "scene.h"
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

// A double click as the window system delivers it: press, release, double click, release.
void DoubleClick(QWidget& w, QPointF at) {
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    Press(w, at, type, Qt::LeftButton);
  }
}

// A double click acts once, as its first click does, and never undoes itself: a panel toggle
// stays open, a picked card stays up. The control gets press, release, click, double click and
// release, as picture controls of a classic desktop toolkit do.
TEST(TableWindowInput, ADoubleClickIsOneClickThenADoubleClick) {
  struct Case {
    const char* name;
    mainform::Id control;
    int index;  // -1: the element of the first card of the own hand
    std::function<bool(Harness&)> done;
  };
  const auto shown = [](auto form) {
    return [form](Harness& h) {
      const auto& f = h.Window(form);
      return f.loaded && f.visible;
    };
  };
  const Case cases[] = {
      {"chat", mainform::AnNiu, kChatButton, shown(talk::kForm)},
      {"settings", mainform::AnNiu, kSettingsButton, shown(vosset::kForm)},
      {"record", mainform::AnNiu, kRecordButton, shown(score::kForm)},
      {"history", mainform::AnNiu, kHistoryButton, shown(hero::kForm)},
      {"exit", mainform::AnNiu, kExitButton, shown(frmexit::kForm)},
      {"quick phrases", mainform::imgword1, 0, shown(huifu::kForm)},
      {"a hand card", mainform::cardImage0, -1,
       [](Harness& h) {
         const int e = h.client.table.Players[0].Hand[0].Picture;
         return h.Main(mainform::cardImage0, e).top < h.client.table.HandBaseTop;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    PlayMidDealTable(h, {1280, 1024});
    TableWindow window(h.client);
    window.Sync();
    const int index = c.index >= 0 ? c.index : h.client.table.Players[0].Hand[0].Picture;
    // On the card's left strip, which the next card leaves uncovered.
    const QRectF rect = FormRect(h.Main(), h.Main(c.control, index));
    const QPointF at = c.index >= 0 ? rect.center() : QPointF(rect.left() + 4, rect.center().y());
    ASSERT_EQ(HitTest(h.Main(), at).control, c.control.Name());
    ASSERT_FALSE(c.done(h));
    std::vector<ControlEvent> events;
    h.client.input.Watch([&](const QString&, const QString& control, int i, const InputEvent& e) {
      if (control == c.control.Name() && i == index && e.kind != ControlEvent::MouseMove) {
        events.push_back(e.kind);
      }
    });
    DoubleClick(window, at);
    EXPECT_TRUE(c.done(h));
    EXPECT_EQ(events, (std::vector<ControlEvent>{ControlEvent::MouseDown, ControlEvent::MouseUp,
                                                 ControlEvent::Click, ControlEvent::DblClick,
                                                 ControlEvent::MouseUp}));
  }
}

// A second press that Qt calls a double click lands on what the first click uncovered: it is a
// press of its own there.
TEST(TableWindowInput, ADoubleClickOnAnotherControlIsAPressAndClickThere) {
  Harness h;
  LayOut(h, {1280, 1024});
  TableWindow window(h.client);
  window.Sync();
  std::vector<std::pair<QString, ControlEvent>> events;
  h.client.input.Watch([&](const QString&, const QString& control, int, const InputEvent& e) {
    if (e.kind != ControlEvent::MouseMove) events.emplace_back(control, e.kind);
  });
  const QPointF first = Centre(h, mainform::AnNiu, kHistoryButton);
  const QPointF second = Centre(h, mainform::AnNiu, kRecordButton);
  Press(window, first, QEvent::MouseButtonPress, Qt::LeftButton);
  Press(window, first, QEvent::MouseButtonRelease, Qt::LeftButton);
  Press(window, second, QEvent::MouseButtonDblClick, Qt::LeftButton);
  Press(window, second, QEvent::MouseButtonRelease, Qt::LeftButton);
  const QString panel = mainform::AnNiu.Name();
  EXPECT_EQ(events, (std::vector<std::pair<QString, ControlEvent>>{{panel, ControlEvent::MouseDown},
                                                                   {panel, ControlEvent::MouseUp},
                                                                   {panel, ControlEvent::Click},
                                                                   {panel, ControlEvent::MouseDown},
                                                                   {panel, ControlEvent::MouseUp},
                                                                   {panel, ControlEvent::Click}}));
  EXPECT_TRUE(h.Window(hero::kForm).visible);
  EXPECT_TRUE(h.Window(score::kForm).visible);
}

// Typing on the table after a click on it: the first character takes the chat box and the
// focus, the rest of the line follows there; no key of the line reaches the table surface.
TEST(TableWindowInput, TypingOnTheTableGoesToTheChatBox) {
  Harness h;
  PlayMidDealTable(h, {1280, 1024});
  TableWindow window(h.client);
  window.Sync();
  auto* edit = window.findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  const QString before = h.Main(mainform::Chat).text;
  // A point of the bare felt, clear of every picture on the table.
  QPointF felt;
  for (int y = 200; y < 600 && felt.isNull(); y += 20) {
    for (int x = 100; x < 1000 && felt.isNull(); x += 20) {
      if (HitTest(h.Main(), QPointF(x, y)).control == mainform::Pic1.Name()) felt = QPointF(x, y);
    }
  }
  ASSERT_FALSE(felt.isNull());
  Press(window, felt, QEvent::MouseButtonPress, Qt::LeftButton);
  Press(window, felt, QEvent::MouseButtonRelease, Qt::LeftButton);
  ASSERT_EQ(window.focusWidget(), &window);

  std::vector<int> surfaceKeys;
  h.client.input.Watch([&](const QString&, const QString& control, int, const InputEvent& e) {
    if (control == mainform::Pic1.Name() && e.kind == ControlEvent::KeyDown) {
      surfaceKeys.push_back(e.key);
    }
  });
  const auto type = [&](Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QApplication::sendEvent(target, &down);
  };
  type(Qt::Key_H, QStringLiteral("h"));
  EXPECT_EQ(window.focusWidget(), edit);
  EXPECT_EQ(edit->text(), before + QStringLiteral("h"));
  EXPECT_EQ(edit->cursorPosition(), edit->text().size());
  type(Qt::Key_P, QStringLiteral("p"));
  type(Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(h.Main(mainform::Chat).text, before + QStringLiteral("hp "));
  EXPECT_EQ(surfaceKeys, std::vector<int>{'H'});  // the first key only, as typing

  // Back on the table, keys that type nothing are the table's: Ctrl and a letter among them.
  Press(window, felt, QEvent::MouseButtonPress, Qt::LeftButton);
  Press(window, felt, QEvent::MouseButtonRelease, Qt::LeftButton);
  surfaceKeys.clear();
  std::vector<int> shifts;
  h.client.input.Watch([&](const QString&, const QString& control, int, const InputEvent& e) {
    if (control == mainform::Pic1.Name() && e.kind == ControlEvent::KeyDown) {
      shifts.push_back(e.shift);
    }
  });
  type(Qt::Key_Left, QString());
  type(Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
  EXPECT_EQ(window.focusWidget(), &window);
  EXPECT_EQ(surfaceKeys, (std::vector<int>{vk::kLeft, vk::kReturn}));
  EXPECT_EQ(shifts, (std::vector<int>{0, shiftkey::kCtrl}));
  EXPECT_EQ(h.Main(mainform::Chat).text, before + QStringLiteral("hp "));
}

// Whatever a click had given the focus, the chat box takes it whenever the table window is
// activated.
TEST(TableWindowInput, ActivatingTheTableFocusesTheChatBox) {
  Harness h;
  LayOut(h, {1280, 1024});
  TableWindow window(h.client);
  window.Sync();
  QWidget other;
  other.show();
  other.activateWindow();
  QApplication::processEvents();
  if (!other.isActiveWindow()) GTEST_SKIP() << "the platform activates no window";
  auto* edit = window.findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  const QPointF felt = Centre(h, mainform::Pic1);
  ASSERT_EQ(HitTest(h.Main(), felt).control, mainform::Pic1.Name());
  Press(window, felt, QEvent::MouseButtonPress, Qt::LeftButton);
  Press(window, felt, QEvent::MouseButtonRelease, Qt::LeftButton);
  ASSERT_EQ(window.focusWidget(), &window);
  window.activateWindow();
  QApplication::processEvents();
  ASSERT_TRUE(window.isActiveWindow());
  EXPECT_TRUE(h.Main().active);
  EXPECT_EQ(window.focusWidget(), edit);
  EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST(TableWindowInput, ListsAppendGrowingLinesAndPassLineClicksOn) {
  Harness h;
  LayOut(h, {1024, 768});
  TableWindow window(h.client);
  h.Main(mainform::Sysmsg, 0).lines = {QStringLiteral("一")};
  window.Sync();
  QListWidget* list = nullptr;
  for (auto* each : window.findChildren<QListWidget*>()) {
    if (each->geometry() == FormRect(h.Main(), h.Main(mainform::Sysmsg, 0)).toRect()) list = each;
  }
  ASSERT_NE(list, nullptr);
  // A mark on the shown line tells whether it is still the same item.
  list->item(0)->setData(Qt::UserRole, 1);

  // A line added at the end is appended; other changes fill the list anew.
  h.Main(mainform::Sysmsg, 0).lines << QStringLiteral("二");
  window.Sync();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->data(Qt::UserRole), 1);
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("二"));
  h.Main(mainform::Sysmsg, 0).lines = {QStringLiteral("三")};
  window.Sync();
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("三"));

  // A click on a line selects it in the model and reaches the client as the list's click.
  std::vector<ControlEvent> events;
  h.client.input.Watch([&](const QString&, const QString& control, int index, const InputEvent& e) {
    if (control == mainform::Sysmsg.Name() && index == 0) events.push_back(e.kind);
  });
  const QPointF line = list->visualItemRect(list->item(0)).center();
  Press(*list->viewport(), line, QEvent::MouseButtonPress, Qt::LeftButton);
  Press(*list->viewport(), line, QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_EQ(events, std::vector<ControlEvent>{ControlEvent::Click});
  EXPECT_EQ(h.Main(mainform::Sysmsg, 0).selected, 0);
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

namespace tarvel::testing {
namespace {

// Runs the event loop for `turns` turns: until it has been about to wait for events that many
// times. Each turn but the last leaves an empty event behind, so the loop never waits long.
void RunTurns(int turns) {
  QEventLoop loop;
  int seen = 0;
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   &loop, [&] {
                     if (++seen == turns) {
                       loop.quit();
                     } else {
                       QMetaObject::invokeMethod(
                           &loop, [] {}, Qt::QueuedConnection);
                     }
                   });
  loop.exec();
}

class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    return false;
  }
};

TEST(TableWindowSync, ShowsEachTurnsChangesWithoutBeingAsked) {
  Harness h;
  LayOut(h, {1024, 768});
  TableWindow window(h.client);
  PaintCounter counter;
  window.installEventFilter(&counter);
  RunTurns(3);
  ASSERT_TRUE(window.isVisible());
  QListWidget* sysmsg = nullptr;
  for (auto* list : window.findChildren<QListWidget*>()) {
    if (list->geometry() == FormRect(h.Main(), h.Main(mainform::Sysmsg, 0)).toRect()) sysmsg = list;
  }
  ASSERT_NE(sysmsg, nullptr);

  // A turn that changed nothing draws nothing.
  counter.paints = 0;
  RunTurns(2);
  EXPECT_EQ(counter.paints, 0);

  // A change to a widget's control and to a painted one: the widget follows in the turn, the
  // window repaints in the next.
  h.client.screen.SystemNotice(QStringLiteral("欢迎"));
  h.Main(mainform::Nid, 2).caption = QStringLiteral("张三");
  RunTurns(1);
  ASSERT_EQ(sysmsg->count(), 1);
  EXPECT_EQ(sysmsg->item(0)->text(), QStringLiteral("欢迎"));
  RunTurns(1);
  EXPECT_GT(counter.paints, 0);

  // Looking at a control without changing it repaints nothing.
  counter.paints = 0;
  const QString same = h.Main(mainform::Nid, 2).caption;
  h.Main(mainform::Nid, 2).caption = same;
  RunTurns(2);
  EXPECT_EQ(counter.paints, 0);
}

}  // namespace
}  // namespace tarvel::testing
