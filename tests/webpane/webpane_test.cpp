#include "shell/webpane.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWidget>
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
