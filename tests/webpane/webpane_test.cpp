#include "shell/webpane.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "client/client.h"
#include "lobby/demopage.h"
#include "shell/formview.h"
#include "shell/tablewindow.h"
#include "support/eventloop.h"
#include "support/harness.h"
#include "wire/login.h"

namespace tarvel::testing {
namespace {

WebPaneFactory* Plugin() {
  QString why;
  WebPaneFactory* factory = LoadWebPaneFactory(QCoreApplication::applicationDirPath(), &why);
  EXPECT_NE(factory, nullptr) << why.toStdString();
  return factory;
}

// A loopback port nobody listens on.
quint16 ClosedPort() {
  QTcpServer server;
  EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  const quint16 port = server.serverPort();
  server.close();
  return port;
}

// The engine's page inside a view: told whether the view is on screen.
bool PageVisible(QWidget* view) {
  for (QObject* child : view->findChildren<QObject*>()) {
    if (child->inherits("QWebEnginePage")) return child->property("visible").toBool();
  }
  ADD_FAILURE() << "no page in the view";
  return false;
}

// Whether the view shows the page itself: a blank pane is the page's background, one flat colour.
bool ShowsThePage(QWidget& window, const QWidget& view) {
  const QImage picture = window.grab(view.geometry()).toImage();
  if (picture.isNull()) return false;
  const QRgb first = picture.pixel(0, 0);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) != first) return true;
    }
  }
  return false;
}

bool LoadPage(WebPane* pane, const QUrl& url) {
  std::optional<bool> result;
  pane->Load(url, [&result](bool ok) { result = ok; });
  return WaitFor([&result] { return result.has_value(); }) && *result;
}

TEST(WebPanePlugin, AFolderWithoutThePluginGivesNoPaneAndSaysWhy) {
  QTemporaryDir empty;
  QString why;
  EXPECT_EQ(LoadWebPaneFactory(empty.path(), &why), nullptr);
  EXPECT_FALSE(why.isEmpty());
}

TEST(WebPanePlugin, ReportsLoadedAndFailedPages) {
  WebPaneFactory* factory = Plugin();
  ASSERT_NE(factory, nullptr);
  QWidget host;
  QString why;
  WebPane* pane = factory->CreatePane(&host, &why);
  ASSERT_NE(pane, nullptr) << why.toStdString();
  lobby::DemoPage page;
  ASSERT_TRUE(page.Listen());
  struct Case {
    QUrl url;
    bool ok;
  } cases[] = {
      {page.Address(), true},
      {QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort())), false},
      {QUrl(QStringLiteral("file:///etc/hostname")), false},
      {QUrl(QStringLiteral("javascript:alert(1)")), false},
  };
  for (const Case& c : cases) {
    std::optional<bool> result;
    pane->Load(c.url, [&result](bool ok) { result = ok; });
    ASSERT_TRUE(WaitFor([&result] { return result.has_value(); }))
        << c.url.toString().toStdString();
    EXPECT_EQ(*result, c.ok) << c.url.toString().toStdString();
  }
}

// The table minimises itself once its turns have run out. Where nothing takes a minimised window
// off the screen (an X server without a window manager, as here offscreen), it stays in sight,
// and so does the page in its pane, also after the page is loaded again.
TEST(WebPanePlugin, APaneOnAMinimisedWindowThatStaysOnScreenKeepsShowingThePage) {
  WebPaneFactory* factory = Plugin();
  ASSERT_NE(factory, nullptr);
  QWidget window;
  window.resize(120, 120);
  window.show();
  QString why;
  WebPane* pane = factory->CreatePane(&window, &why);
  ASSERT_NE(pane, nullptr) << why.toStdString();
  QWidget* view = pane->Widget();
  view->setGeometry(10, 10, 82, 80);
  view->show();
  lobby::DemoPage page;
  ASSERT_TRUE(page.Listen());
  ASSERT_TRUE(LoadPage(pane, page.Address()));
  ASSERT_TRUE(WaitFor([&] { return ShowsThePage(window, *view); }));

  window.showMinimized();
  ASSERT_TRUE(window.isMinimized());
  ASSERT_TRUE(window.windowHandle()->isExposed());
  EXPECT_TRUE(PageVisible(view));
  // A hidden page would draw nothing new: a fresh load shows only once the page is on screen.
  ASSERT_TRUE(LoadPage(pane, page.Address()));
  EXPECT_TRUE(WaitFor([&] { return ShowsThePage(window, *view); }));

  window.showNormal();
  EXPECT_TRUE(PageVisible(view));
  EXPECT_TRUE(WaitFor([&] { return ShowsThePage(window, *view); }));
}

TEST(WebPanePlugin, TheTableShowsThePaneOverTheLogoOnceThePageHasLoaded) {
  lobby::DemoPage page;
  ASSERT_TRUE(page.Listen());
  Harness h;
  h.StartDirect();
  TableWindow window(h.client);
  h.client.HandlePacket(LoginResultPacket(login::kAccepted, 15, 0, page.Address().toString()));
  const Control& pane = h.Main(mainform::WebBrowser1);
  ASSERT_TRUE(WaitFor([&] {
    window.Sync();
    return pane.visible;
  }));
  window.Sync();
  const Control& bird = h.Main(mainform::Bird);
  const QRect expected(static_cast<int>(bird.left + 2), static_cast<int>(bird.top + 2),
                       static_cast<int>(pane.width), static_cast<int>(pane.height));
  int shownViews = 0;
  for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    shownViews +=
        child->isVisibleTo(&window) && child->geometry().size() == expected.size() &&
        child->mapTo(&window, QPoint(0, 0)) == FormRect(h.Main(), pane).topLeft().toPoint();
  }
  EXPECT_EQ(shownViews, 1);
}

}  // namespace
}  // namespace tarvel::testing
