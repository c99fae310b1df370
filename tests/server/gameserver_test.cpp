#include <gtest/gtest.h>

#include <QCoreApplication>
#include <set>

#include "fixtures.h"
#include "server/scoring.h"
#include "wire/login.h"
#include "wire/packettext.h"
#include "wire/playerdata.h"
#include "wire/seats.h"

namespace tarvel::server {
namespace {

using testing::Credential;
using testing::LoginPacket;
using testing::ScriptedClient;

class GameServerTest : public ::testing::Test {
 protected:
  void Start(int computers) {
    ServerConfig config;
    config.secret = testing::kSecret;
    config.seed = 11;
    config.table.room = testing::kRoom;
    config.table.computerPlayers = computers;
    config.table.turnSeconds = 12;
    config.table.missedTurnLimit = 2;
    server = std::make_unique<GameServer>(config, clock);
    ASSERT_TRUE(server->Listen());
  }

  std::unique_ptr<ScriptedClient> Login(const QString& name) {
    auto c = std::make_unique<ScriptedClient>(server->Port());
    c->Send(LoginPacket(name, Credential(name)));
    return c;
  }

  // Moves the clock to the next thing a table has to do, then lets the sockets catch up.
  bool Step() {
    const auto due = server->NextDue();
    if (!due) return false;
    clock.now = std::max(clock.now, *due);
    server->Poll();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    return true;
  }
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i) {
      if (!Step()) return done();
    }
    return done();
  }

  testing::ManualClock clock;
  std::unique_ptr<GameServer> server;
};

TEST_F(GameServerTest, LoginSeatsThePlayerWithComputers) {
  Start(3);
  auto c = Login("alice");
  ASSERT_TRUE(c->WaitFor([&] { return c->Received(MessageType::PlayerJoin).size() == 4; }));
  const Packet result = c->received.front();
  EXPECT_EQ(result.Type(), ToByte(MessageType::Login));
  EXPECT_EQ(result[15], login::kAccepted);
  EXPECT_EQ(result[11], 12);
  EXPECT_EQ(result[9], 2);
  EXPECT_NE(result.Tag(), ServerTag{});
  const auto joins = c->Received(MessageType::PlayerJoin);
  std::set<int> seats;
  for (const Packet& j : joins) {
    EXPECT_EQ(j.SeatBit(), joins[0][226] & 0x0F) << "byte 6 is always the own seat";
    EXPECT_EQ(j.Tag(), result.Tag());
    seats.insert(j[226] & 0x0F);
  }
  EXPECT_EQ(DecodeNameBytes(joins[0], 168, 16), "alice");
  EXPECT_EQ(seats, (std::set<int>{1, 2, 4, 8}));
}

TEST_F(GameServerTest, FourPlayersEachLearnFourSeats) {
  Start(0);
  std::vector<std::unique_ptr<ScriptedClient>> clients;
  for (const char* name : {"ann", "ben", "cy", "dee"}) clients.push_back(Login(name));
  for (auto& c : clients) {
    ASSERT_TRUE(c->WaitFor([&] { return c->Received(MessageType::PlayerJoin).size() == 4; }));
  }
  EXPECT_EQ(server->TableCount(), 1);
  auto fifth = Login("eve");
  ASSERT_TRUE(fifth->WaitFor([&] { return fifth->Received(MessageType::PlayerJoin).size() == 1; }));
  EXPECT_EQ(server->TableCount(), 2) << "a full table sends the next player to a new one";
}

TEST_F(GameServerTest, LoginRefusals) {
  Start(3);
  struct Case {
    const char* what;
    Packet login;
    std::uint8_t code;
  };
  server->Accounts()["poor"] = NewAccount("poor", 99);
  server->Accounts()["poor"].gold = MinimumGold(100) - 1;
  auto keep = Login("carol");
  ASSERT_TRUE(keep->WaitFor([&] { return !keep->Received(MessageType::PlayerJoin).empty(); }));
  const std::vector<Case> cases = {
      {"wrong credential", LoginPacket("bob", Credential("bobby")), login::kRejected},
      {"no credential", LoginPacket("bob", ""), login::kRejected},
      {"empty name", LoginPacket("", Credential("")), login::kRejected},
      {"too little gold", LoginPacket("poor", Credential("poor")), login::kCannotStart},
  };
  for (const Case& c : cases) {
    ScriptedClient client(server->Port());
    client.Send(c.login);
    ASSERT_TRUE(client.WaitFor([&] { return client.Disconnected(); })) << c.what;
    ASSERT_EQ(client.received.size(), 1u) << c.what;
    EXPECT_EQ(client.received[0].Type(), ToByte(MessageType::Login)) << c.what;
    EXPECT_EQ(client.received[0][15], c.code) << c.what;
  }
  EXPECT_FALSE(keep->Disconnected());

  // Between deals a second login of a seated name takes the seat over.
  auto again = Login("carol");
  ASSERT_TRUE(again->WaitFor([&] { return again->Received(MessageType::PlayerJoin).size() == 4; }));
  EXPECT_EQ(again->received.front()[15], login::kAccepted);
  EXPECT_TRUE(keep->WaitFor([&] { return keep->Disconnected(); }));
}

TEST_F(GameServerTest, BadInputIsCutOffWithoutHarmingOtherTables) {
  Start(3);
  auto good = Login("good");
  ASSERT_TRUE(good->WaitFor([&] { return good->Received(MessageType::PlayerJoin).size() == 4; }));

  ScriptedClient early(server->Port());
  early.Send(Packet(ToByte(MessageType::PlayRequest)));
  EXPECT_TRUE(early.WaitFor([&] { return early.Disconnected(); })) << "play before login";

  ScriptedClient garbage(server->Port());
  garbage.SendRaw(QByteArray(272 * 3, '\xFF'));
  EXPECT_TRUE(garbage.WaitFor([&] { return garbage.Disconnected(); })) << "garbage";

  auto odd = Login("odd");
  ASSERT_TRUE(odd->WaitFor([&] { return !odd->Received(MessageType::PlayerJoin).empty(); }));
  odd->Send(Packet(ToByte(MessageType::Deal)));
  EXPECT_TRUE(odd->WaitFor([&] { return odd->Disconnected(); }))
      << "a server message from a client";

  auto flood = Login("flood");
  ASSERT_TRUE(flood->WaitFor([&] { return !flood->Received(MessageType::PlayerJoin).empty(); }));
  QByteArray many;
  for (int i = 0; i < kMaxPacketsPerSecond + 5; ++i) {
    many += Packet(ToByte(MessageType::KeepAlive)).ToByteArray();
  }
  flood->SendRaw(many);
  EXPECT_TRUE(flood->WaitFor([&] { return flood->Disconnected(); })) << "flood";

  ScriptedClient partial(server->Port());
  partial.SendRaw(QByteArray(271, '\0'));
  clock.now += kLoginWaitMs + 1;
  server->Poll();
  EXPECT_TRUE(partial.WaitFor([&] { return partial.Disconnected(); })) << "silent half packet";

  EXPECT_FALSE(good->Disconnected());
  good->Send(Packet(ToByte(MessageType::KeepAlive), good->received.back().SeatBit()));
  ASSERT_TRUE(StepUntil([&] { return !good->Received(MessageType::Deal).empty(); }));
  EXPECT_FALSE(good->Disconnected());
}

TEST_F(GameServerTest, WholeDealWithComputerPlayers) {
  Start(3);
  auto c = Login("solo");
  ASSERT_TRUE(c->WaitFor([&] { return c->Received(MessageType::PlayerJoin).size() == 4; }));
  ASSERT_TRUE(StepUntil([&] { return c->Received(MessageType::Settlement).size() == 4; }));
  std::uint64_t won = 0;
  std::uint64_t lost = 0;
  const ServerTag tag = c->received.front().Tag();
  for (const Packet& p : c->Received(MessageType::Settlement)) {
    (p[62] == 1 ? won : lost) += ReadU64LE(p, 63);
    EXPECT_EQ(p.Tag(), tag);
  }
  EXPECT_EQ(won, lost);
  EXPECT_EQ(c->Received(MessageType::Deal).size(), 2u);
}

TEST_F(GameServerTest, DroppedSeatIsRestoredByReconnect) {
  Start(3);
  const QString name = QStringLiteral("rita");
  auto c = Login(name);
  ASSERT_TRUE(c->WaitFor([&] { return c->Received(MessageType::PlayerJoin).size() == 4; }));
  ASSERT_TRUE(StepUntil([&] { return c->Received(MessageType::PlayNotice).size() >= 2; }));
  const ServerTag tag = c->received.back().Tag();
  c->socket.abort();
  c.reset();
  for (int i = 0; i < 5; ++i) Step();  // the table goes on; the server answers for rita

  ScriptedClient fresh(server->Port());
  fresh.Send(LoginPacket(name, Credential(name)));
  ASSERT_TRUE(fresh.WaitFor([&] { return fresh.Disconnected(); }));
  ASSERT_EQ(fresh.received.size(), 1u);
  EXPECT_EQ(fresh.received[0][15], login::kCannotStart) << "during a deal only Reconnect";

  ScriptedClient wrongTag(server->Port());
  wrongTag.Send(LoginPacket(name, Credential(name), MessageType::Reconnect,
                            {static_cast<std::uint8_t>(tag.high ^ 1), tag.low}));
  ASSERT_TRUE(wrongTag.WaitFor([&] { return wrongTag.Disconnected(); }));
  ASSERT_EQ(wrongTag.received.size(), 1u);
  EXPECT_EQ(wrongTag.received[0].Type(), ToByte(MessageType::ReconnectResult));
  EXPECT_NE(wrongTag.received[0][15], 1);

  ScriptedClient back(server->Port());
  back.Send(LoginPacket(name, Credential(name), MessageType::Reconnect, tag));
  ASSERT_TRUE(back.WaitFor([&] { return back.received.size() >= 2; }));
  const Packet result = back.received.front();
  EXPECT_EQ(result.Type(), ToByte(MessageType::ReconnectResult));
  EXPECT_EQ(result[15], 1);
  EXPECT_EQ(result.Tag(), ServerTag{}) << "the one packet without a tag";
  EXPECT_EQ(back.received[1].Tag(), tag) << "what was kept follows, stamped";
  ASSERT_TRUE(StepUntil([&] { return back.Received(MessageType::Settlement).size() == 4; }));
  EXPECT_FALSE(back.Disconnected());
}

}  // namespace
}  // namespace tarvel::server

namespace tarvel::server {
namespace {

TEST_F(GameServerTest, RandomBytesFromManyLinksLeaveAGoodTablePlaying) {
  Start(3);
  auto good = Login("steady");
  ASSERT_TRUE(good->WaitFor([&] { return good->Received(MessageType::PlayerJoin).size() == 4; }));
  std::mt19937 rng(7);
  std::vector<std::unique_ptr<ScriptedClient>> noisy;
  for (int i = 0; i < 6; ++i) {
    auto c = i % 2 ? Login(QStringLiteral("noisy%1").arg(i))
                   : std::make_unique<ScriptedClient>(server->Port());
    QByteArray junk(static_cast<qsizetype>(rng() % 2000), '\0');
    for (char& b : junk) b = static_cast<char>(rng() % 32);  // small values look like types
    c->SendRaw(junk);
    noisy.push_back(std::move(c));
  }
  ASSERT_TRUE(StepUntil([&] { return good->Received(MessageType::Settlement).size() == 4; }));
  EXPECT_FALSE(good->Disconnected());
}

}  // namespace
}  // namespace tarvel::server
