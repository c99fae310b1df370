#include "server/linkgate.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <set>

#include "fixtures.h"
#include "wire/login.h"

namespace tarvel::server {
namespace {

using testing::Credential;
using testing::LoginPacket;
using testing::ScriptedClient;

QString Loopback(int host) { return QStringLiteral("127.0.0.%1").arg(host); }

// A gate driven as the server drives it: newcomers with growing ids, the links it lets go
// closed, a login reported at the next prune.
class Gate {
 public:
  explicit Gate(const LinkLimits& limits) : gate_(limits) {}

  std::uint64_t Open(const QString& address) {
    const std::uint64_t id = next_++;
    open_.insert(id);
    for (std::uint64_t gone : gate_.Admit(id, address, 0)) open_.erase(gone);
    return id;
  }
  bool IsOpen(std::uint64_t id) const { return open_.contains(id); }
  void LogIn(std::uint64_t id) {
    gate_.Prune([&](std::uint64_t link) {
      if (link == id) return WaitingLinks::Fate::LoggedIn;
      return open_.contains(link) ? WaitingLinks::Fate::Waiting : WaitingLinks::Fate::Gone;
    });
  }
  int Waiting() const { return gate_.Count(); }

 private:
  WaitingLinks gate_;
  std::uint64_t next_ = 1;
  std::set<std::uint64_t> open_;
};

// A flood of idle links from 127.0.0.2 onwards, one address after another.
struct Flood {
  int addresses;
  int sent = 0;
  void Send(Gate& gate, int links) {
    for (int i = 0; i < links; ++i) gate.Open(Loopback(2 + sent++ % addresses));
  }
};

TEST(LinkGate, AFloodFromManyAddressesLetsEveryPlayersLoginThrough) {
  struct Case {
    int floodAddresses;
    int linksBeforeLogin;  // what the flood opens while a player's login is on its way
  };
  // 1,500 links a second against logins that take 100 ms, and a third of a second.
  for (const Case& c : {Case{253, 150}, Case{1, 150}, Case{253, 500}}) {
    SCOPED_TRACE(::testing::Message() << c.floodAddresses << " addresses, " << c.linksBeforeLogin
                                      << " links before a login");
    const LinkLimits limits;
    Gate gate(limits);
    Flood flood{c.floodAddresses};
    flood.Send(gate, 1000);
    int accepted = 0;
    for (int player = 0; player < 20; ++player) {
      const std::uint64_t link = gate.Open(Loopback(1));
      flood.Send(gate, c.linksBeforeLogin);
      if (gate.IsOpen(link)) {
        ++accepted;
        gate.LogIn(link);
      }
      EXPECT_LE(gate.Waiting(), limits.waitingTotal);
    }
    EXPECT_EQ(accepted, 20);
  }
}

// The same over real loopback sockets: a player's link that has been waiting while idle links
// came in from twenty addresses still logs in.
TEST(LinkGate, APlayerWhoseLoginComesAfterAFloodIsSeated) {
  testing::ManualClock clock;
  ServerConfig config;
  config.secret = testing::kSecret;
  config.seed = 5;
  config.table.room = testing::kRoom;
  config.table.computerPlayers = 3;
  config.limits.waitingTotal = 16;
  GameServer server(config, clock);
  ASSERT_TRUE(server.Listen());

  std::vector<std::unique_ptr<ScriptedClient>> flood;
  auto floodRound = [&] {
    for (int host = 2; host <= 21; ++host) {
      flood.push_back(
          std::make_unique<ScriptedClient>(server.Port(), QHostAddress(Loopback(host))));
    }
  };
  auto acceptedAll = [&](ScriptedClient& by) {
    const std::uint64_t opened = flood.size() + 1;
    return by.WaitFor([&] { return server.LinksAccepted() >= opened; });
  };
  floodRound();
  floodRound();
  ScriptedClient player(server.Port(), QHostAddress(Loopback(1)));
  floodRound();
  floodRound();
  ASSERT_TRUE(acceptedAll(player));

  player.Send(LoginPacket(QStringLiteral("steady"), Credential(QStringLiteral("steady"))));
  ASSERT_TRUE(player.WaitFor([&] { return player.Received(MessageType::PlayerJoin).size() == 4; }));
  EXPECT_EQ(ReadLoginResult(player.received.front())->Result, login::kAccepted);
  EXPECT_LE(server.WaitingLinkCount(), config.limits.waitingTotal);
}

}  // namespace
}  // namespace tarvel::server
