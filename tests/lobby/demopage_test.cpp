// The demo's pages: the rules page for its path, the advertising page for any other request.

#include "lobby/demopage.h"

#include <gtest/gtest.h>

namespace tarvel::lobby {
namespace {

// Response is checked on raw request heads with no server running. A query string after the rules
// path still gets the rules page, a longer path does not, and an empty head gets the advertising
// page.
TEST(DemoPage, ServesTheRulesPageForItsPathAndTheAdvertisingPageOtherwise) {
  struct Case {
    const char* head;
    bool rules;
  } cases[] = {
      {"GET /rules.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", true},
      {"GET /rules.html?lang=zh HTTP/1.0\r\n\r\n", true},
      {"GET / HTTP/1.1\r\n\r\n", false},
      {"GET /rules.htmlx HTTP/1.1\r\n\r\n", false},
      {"\r\n\r\n", false},
  };
  for (const Case& c : cases) {
    const QByteArray response = DemoPage::Response(c.head);
    EXPECT_TRUE(response.startsWith("HTTP/1.0 200 OK\r\n")) << c.head;
    // The body is whatever follows the first blank line; Content-Length must count exactly its
    // bytes.
    const QByteArray body = response.mid(response.indexOf("\r\n\r\n") + 4);
    EXPECT_TRUE(response.contains("Content-Length: " + QByteArray::number(body.size()) + "\r\n"))
        << c.head;
    EXPECT_EQ(body.contains("Tarvel 游戏规则"), c.rules) << c.head;
    EXPECT_EQ(body.contains("每日赛"), !c.rules) << c.head;
  }
  // Once listening, the rules address is the page's own port with the rules path.
  DemoPage page;
  ASSERT_TRUE(page.Listen());
  EXPECT_EQ(page.RulesAddress().path(), QStringLiteral("/rules.html"));
  EXPECT_EQ(page.RulesAddress().port(), page.Address().port());
}

}  // namespace
}  // namespace tarvel::lobby
