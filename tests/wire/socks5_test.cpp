/*
 * Checks that the SOCKS5 request builders produce exact byte sequences and refuse what cannot be
 * encoded. Also checks that the reply readers give nothing until a whole reply is buffered, then
 * report its length so the bytes after it stay for the caller.
 */
#include "wire/socks5.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

// Each int is cut to one char, so 0x0A and 255 go in as single bytes.
QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

TEST(Socks5Requests, GreetingOffersNoAuthenticationAndUserPassword) {
  // Version 5, two methods offered: 0 (no authentication) and 2 (username/password).
  EXPECT_EQ(BuildSocksGreeting(), Bytes({5, 2, 0, 2}));
}

TEST(Socks5Requests, CredentialsCarryEachLengthInOneByte) {
  // Subnegotiation version 1, then each field after its one-byte length.
  EXPECT_EQ(BuildSocksCredentials(QStringLiteral("ab"), QStringLiteral("cde")),
            Bytes({1, 2, 'a', 'b', 3, 'c', 'd', 'e'}));
  const QString longest(255, QLatin1Char('u'));
  const auto request = BuildSocksCredentials(longest, QString());
  ASSERT_TRUE(request);
  // 1 version + 1 length + 255 name + 1 zero length for the empty password = 258.
  EXPECT_EQ(request->size(), 1 + 1 + 255 + 1);
  EXPECT_EQ(static_cast<std::uint8_t>(request->at(1)), 255);

  for (const auto& [user, password] : std::vector<std::pair<QString, QString>>{
           {QString(256, QLatin1Char('u')), QStringLiteral("p")},
           {QStringLiteral("u"), QString(256, QLatin1Char('p'))},
           {QStringLiteral("用户"), QStringLiteral("p")},
           {QStringLiteral("u"), QStringLiteral("pé")},
       }) {
    // More than 255 characters, or any non-ASCII character, is refused. Even the Latin-1 é is
    // refused.
    EXPECT_FALSE(BuildSocksCredentials(user, password)) << user.size() << " " << password.size();
  }
}

TEST(Socks5Requests, ConnectNamesAnIPv4AddressByItsBytesAndAnythingElseByName) {
  // CONNECT with address type 1. Port 3000 is 0x0BB8, sent high byte first.
  EXPECT_EQ(BuildSocksConnect(QStringLiteral("10.1.2.3"), 3000),
            Bytes({5, 1, 0, 1, 0x0A, 0x01, 0x02, 0x03, 0x0B, 0xB8}));
  // Address type 3, then length 12 for "game.example", then port 7000 = 0x1B58.
  QByteArray name = Bytes({5, 1, 0, 3, 12});
  name.append("game.example");
  name.append(Bytes({0x1B, 0x58}));
  EXPECT_EQ(BuildSocksConnect(QStringLiteral("game.example"), 7000), name);

  struct Case {
    const char* host;
    QByteArray sentName;  // empty: sent as an IPv4 address
  } cases[] = {
      {"1.2.3", "1.2.3"},          // not four numbers
      {"256.1.1.1", "256.1.1.1"},  // a number out of range
      {"1.2.3.4.", "1.2.3.4."},
      {"::1", "::1"},  // the proxy resolves a literal it is given as a name
      {"bücher.example", "xn--bcher-kva.example"},
  };
  for (const Case& c : cases) {
    const auto request = BuildSocksConnect(QString::fromUtf8(c.host), 1);
    ASSERT_TRUE(request) << c.host;
    EXPECT_EQ(request->at(3), socks5::kDomainName) << c.host;
    // Skips the 5 header bytes and drops the 2 port bytes to leave only the name.
    EXPECT_EQ(request->mid(5, request->size() - 7), c.sentName) << c.host;
    EXPECT_EQ(static_cast<std::uint8_t>(request->at(4)), c.sentName.size()) << c.host;
  }
  EXPECT_FALSE(BuildSocksConnect(QString(), 1));
  // 256 characters cannot fit the one-byte length, and an empty host is refused too.
  EXPECT_FALSE(BuildSocksConnect(QString(256, QLatin1Char('h')), 1));
}

TEST(Socks5Replies, AreReadOnlyOnceComplete) {
  EXPECT_FALSE(ReadSocksMethodChoice(Bytes({5})));
  const auto choice = ReadSocksMethodChoice(Bytes({5, 2}));
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->version, 5);
  EXPECT_EQ(choice->method, 2);
  EXPECT_FALSE(ReadSocksAuthResult(Bytes({1})));
  EXPECT_EQ(ReadSocksAuthResult(Bytes({1, 0}))->status, 0);

  struct Case {
    QByteArray head;
    std::size_t size;
  } cases[] = {
      {Bytes({5, 0, 0, 1}), 10},   {Bytes({5, 0, 0, 4}), 22}, {Bytes({5, 0, 0, 3, 5}), 12},
      {Bytes({5, 0, 0, 3, 0}), 7}, {Bytes({5, 1, 0, 9}), 4},  // no length to go by: taken as it
                                                              // stands
  };
  for (const Case& c : cases) {
    QByteArray reply = c.head;
    // Pads the head with 0x7f up to the full reply size.
    reply.append(QByteArray(static_cast<qsizetype>(c.size) - reply.size(), '\x7f'));
    for (qsizetype have = 0; have < reply.size(); ++have) {
      // Every shorter prefix, the empty one included, must read as incomplete.
      EXPECT_FALSE(ReadSocksConnectReply(reply.left(have))) << c.size << " at " << have;
    }
    // Trailing bytes must not count: size stays the reply's own length.
    const auto read = ReadSocksConnectReply(reply + QByteArray("next"));
    ASSERT_TRUE(read) << c.size;
    EXPECT_EQ(read->size, c.size);
    EXPECT_EQ(read->addressType, static_cast<std::uint8_t>(c.head[3]));
  }
}

}  // namespace
}  // namespace tarvel
