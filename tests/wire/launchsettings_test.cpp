/*
 * Tests the launch line, a '$'-separated record that ParseLaunchLine reads into LaunchSettings and
 * FormatLaunchLine writes back. A normal start has thirteen fields; a watch line has five plus a
 * player number. The parser counts a field only when a '$' follows it, so a line with fewer fields
 * is read as a watch line, and unparsable numbers make it fail. The formatter refuses settings it
 * could not write in a form that reads back. SecretFieldSpans locates the credential and proxy
 * password as byte ranges, and WipeText clears a string.
 */
#include "wire/launchsettings.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvel {
namespace {

// Expected settings for one line; playerNumber is set only for a watch line that carries one.
struct LineCase {
  const char* line;
  bool watch;
  const char* room;
  std::uint16_t port;
  int connectMode;
  bool autoPlay;
  std::optional<double> playerNumber;
};

class ParseLaunchLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParseLaunchLineTest, ReadsOnlyFieldsFollowedByDollar) {
  const LineCase& c = GetParam();
  const std::optional<LaunchSettings> s = ParseLaunchLine(QString::fromUtf8(c.line));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->WatchMode, c.watch);
  EXPECT_EQ(s->RoomName, QString::fromUtf8(c.room));
  EXPECT_EQ(s->ServerPort, c.port);
  EXPECT_EQ(s->ConnectMode, c.connectMode);
  EXPECT_EQ(s->AutoPlayMode, c.autoPlay);
  EXPECT_EQ(s->WatchPlayerNumber, c.playerNumber);
}

// In thirteen-field lines the sixth field is the connect mode. The eleventh turns auto-play on for
// 1 or 1.0 but not for 2, and anything after the thirteenth '$' is ignored.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseLaunchLineTest,
    ::testing::Values(
        // Four fields, then a room name without "$": a watch line whose fifth field is not read.
        LineCase{"bob$c$h$81$Room", true, "", 81, 0, false, std::nullopt},
        // The watch line proper: five fields and the player number.
        LineCase{"bob$c$h$81$Room$123456", true, "Room", 81, 0, false, 123456.0},
        LineCase{"bob$c$h$81$Room$5$ph$1080$u$p$1$Lobby$Cap$", false, "Room", 81, 5, true,
                 std::nullopt},
        LineCase{"bob$c$h$65535$R$7$$0$$$1.0$$$", false, "R", 65535, 7, true, std::nullopt},
        LineCase{"bob$c$h$81$R$0$$0$$$2$$$extra$", false, "R", 81, 0, false, std::nullopt},
        // Blanks around the line are not part of it.
        LineCase{"  bob$c$h$81$R$0$$0$$$1$$$ \t", false, "R", 81, 0, true, std::nullopt}));

// A direct-mode record; proxy, auto-play, lobby and caption fields keep their defaults.
LaunchSettings Settings() {
  LaunchSettings s;
  s.LoginName = "alice";
  s.SeatCredential = "c1";
  s.ServerHost = "127.0.0.1";
  s.ServerPort = 7000;
  s.RoomName = "新手房";
  return s;
}

LaunchSettings Proxied() {
  LaunchSettings s = Settings();
  s.ConnectMode = connectmode::kProxy;
  s.ProxyHost = "10.1.1.1";
  s.ProxyPort = 1080;
  s.ProxyUser = "u";
  s.ProxyPassword = "p";
  s.AutoPlayMode = true;
  s.LobbyWindowTitle = "大厅";
  s.WindowCaption = "T";
  return s;
}

// Fields in order: name, credential, host, port, room, mode (kProxy as 5), proxy host, proxy port,
// user, password, auto-play, lobby title, caption.
const QString kProxiedLine =
    QStringLiteral("alice$c1$127.0.0.1$7000$新手房$5$10.1.1.1$1080$u$p$1$大厅$T$");

TEST(ParseLaunchLine, EveryFieldLandsInItsSetting) {
  EXPECT_EQ(ParseLaunchLine(kProxiedLine), Proxied());

  // Each is rejected for one field: a non-number port, port 70000, a non-number mode, mode 40000,
  // a non-number proxy port, and a non-number watch player number.
  for (const char* bad :
       {"a$c$h$port$R$0$$0$$$0$$$", "a$c$h$70000$R$0$$0$$$0$$$", "a$c$h$81$R$direct$$0$$$0$$$",
        "a$c$h$81$R$40000$$0$$$0$$$", "a$c$h$81$R$0$$x$$$0$$$", "a$c$h$81$R$many"}) {
    EXPECT_FALSE(ParseLaunchLine(QString::fromLatin1(bad))) << bad;
  }
  const QString longPassword = QString(256, QLatin1Char('p'));
  // A 256-character proxy password also fails on reading, matching the 255-byte limit the
  // formatter enforces.
  EXPECT_FALSE(ParseLaunchLine(QStringLiteral("a$c$h$81$R$5$px$1$u$%1$0$$$").arg(longPassword)));
}

TEST(FormatLaunchLine, ThirteenFieldsEachFollowedByDollar) {
  // Default settings still write all thirteen fields, empty text as a bare '$' and numbers as 0.
  EXPECT_EQ(FormatLaunchLine(Settings()),
            QStringLiteral("alice$c1$127.0.0.1$7000$新手房$0$$0$$$0$$$"));
  EXPECT_EQ(FormatLaunchLine(Proxied()), kProxiedLine);

  struct Bad {
    const char* what;
    std::function<void(LaunchSettings&)> change;
  };
  const std::vector<Bad> bad = {
      {"dollar in a field", [](LaunchSettings& s) { s.RoomName = "a$b"; }},
      {"dollar in the last field", [](LaunchSettings& s) { s.WindowCaption = "a$"; }},
      {"double-byte name", [](LaunchSettings& s) { s.LoginName = "小明"; }},
      {"long name", [](LaunchSettings& s) { s.LoginName = QString(17, 'x'); }},
      {"empty name", [](LaunchSettings& s) { s.LoginName.clear(); }},
      {"name the client trims", [](LaunchSettings& s) { s.LoginName = " alice"; }},
      {"double-byte credential", [](LaunchSettings& s) { s.SeatCredential = "密码"; }},
      {"credential past the packet",
       [](LaunchSettings& s) { s.SeatCredential = QString(241, 'c'); }},
      {"password over 255 bytes", [](LaunchSettings& s) { s.ProxyPassword = QString(256, 'p'); }},
      {"proxy user the handshake cannot send",
       [](LaunchSettings& s) {
         s.ConnectMode = connectmode::kProxy;
         s.ProxyUser = "用户";
       }},
      {"connect mode over 16 bits", [](LaunchSettings& s) { s.ConnectMode = 40000; }},
      {"watch line", [](LaunchSettings& s) { s.WatchMode = true; }},
  };
  for (const Bad& b : bad) {
    // Each case starts from the valid Settings so that only its own change can cause the failure.
    LaunchSettings s = Settings();
    b.change(s);
    EXPECT_FALSE(FormatLaunchLine(s)) << b.what;
  }
}

TEST(SecretFieldSpans, CoverTheCredentialAndProxyPasswordFieldsTaken) {
  struct Case {
    const char* line;
    std::vector<const char*> secrets;
  } cases[] = {
      {"alice$k9$h$81$R$5$ph$1080$u$pw$0$$$", {"k9", "pw"}},
      {"alice$$h$81$R$0$$0$$$0$$$", {"", ""}},
      {"bob$c$h$81$Room$42", {"c"}},  // a watch line has no tenth field
      {"bob$secret", {}},             // not followed by "$": not a field
      {"小明$密码$h$81$房间$5$p$1$用户$口令$0$$$", {"密码", "口令"}},
      {"a$b$c$d$e$f$g$h$i$j$k$l$m$n$o$", {"b", "j"}},
  };
  // The second field is the credential and the tenth the proxy password, each only when followed
  // by '$'. Spans are byte offsets, so the multi-byte case checks that they land on the right
  // UTF-8 bytes.
  for (const Case& c : cases) {
    const QByteArray line(c.line);
    std::vector<QByteArray> found;
    for (const ByteSpan& span : SecretFieldSpans(line)) {
      // sliced takes a start and a length, hence end minus begin.
      found.push_back(line.sliced(span.begin, span.end - span.begin));
    }
    std::vector<QByteArray> expected(c.secrets.begin(), c.secrets.end());
    EXPECT_EQ(found, expected) << c.line;
  }
}

TEST(WipeText, EmptiesTheStringAndLeavesASharedCopyAlone) {
  QString secret = QStringLiteral("k9k9").repeated(4);
  QString shared = secret;
  // The copy sharing the same data is wiped first; the original must still hold its text
  // afterwards.
  WipeText(shared);
  EXPECT_TRUE(shared.isEmpty());
  EXPECT_EQ(secret, QStringLiteral("k9k9").repeated(4));
  WipeText(secret);
  EXPECT_TRUE(secret.isEmpty());
}

}  // namespace
}  // namespace tarvel
