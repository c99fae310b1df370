/*
 * Runs a real GameServer on loopback against scripted clients, with a manual clock that only the
 * test moves. Start must come before any Login, and the limits must be set before Start because
 * they are copied into the config there. Tables move only when Step sets the clock to the server's
 * next due time, polls, and pumps events so that socket traffic flows. The tests cover seating and
 * login refusals, cutting off bad input, whole deals, reconnection with replay, and how waiting
 * links and descriptor limits are handled.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <cerrno>
#include <set>

#include "fixtures.h"
#include "server/scoring.h"
#include "wire/dealmessages.h"
#include "wire/login.h"
#include "wire/packettext.h"
#include "wire/playerdata.h"
#include "wire/seatmessages.h"
#include "wire/seats.h"

namespace tarvel::server {
namespace {

using testing::Credential;
using testing::LoginPacket;
using testing::ScriptedClient;

class GameServerTest : public ::testing::Test {
 protected:
  // Computer players fill the seats that humans do not take; turnSeconds and missedTurnLimit come
  // back in the Login result.
  void Start(int computers, const QString& pageAddress = {}) {
    ServerConfig config;
    config.pageAddress = pageAddress;
    config.secret = testing::kSecret;
    config.seed = 11;
    config.table.room = testing::kRoom;
    config.table.computerPlayers = computers;
    config.table.turnSeconds = 12;
    config.table.missedTurnLimit = 2;
    config.limits = limits;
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
    // With nothing due anywhere, Step returns false so StepUntil can stop at once.
    const auto due = server->NextDue();
    if (!due) return false;
    clock.now = std::max(clock.now, *due);
    server->Poll();
    // Three passes of events let the server's writes reach the clients and their replies come
    // back.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    return true;
  }
  bool StepUntil(const std::function<bool()>& done) {
    // At most 20000 steps, so a deal that never ends fails the test instead of hanging it.
    for (int i = 0; i < 20000 && !done(); ++i) {
      if (!Step()) return done();
    }
    return done();
  }

  testing::ManualClock clock;
  LinkLimits limits;
  std::unique_ptr<GameServer> server;
};

TEST_F(GameServerTest, LoginSeatsThePlayerWithComputers) {
  Start(3);
  auto c = Login("alice");
  // Four joins, one per seat including the player's own; the Login result arrives before all of
  // them.
  ASSERT_TRUE(c->WaitFor([&] { return c->Received(MessageType::PlayerJoin).size() == 4; }));
  const Packet result = c->received.front();
  EXPECT_EQ(result.Type(), ToByte(MessageType::Login));
  const auto accepted = ReadLoginResult(result);
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->Result, login::kAccepted);
  EXPECT_EQ(accepted->TurnSeconds, 12);
  EXPECT_EQ(accepted->MissedTurnLimit, 2);
  EXPECT_NE(result.Tag(), ServerTag{});
  const auto joins = c->Received(MessageType::PlayerJoin);
  std::set<int> seats;
  // The first join is the player's own, so its joiner bit is the player's seat.
  const std::uint8_t own = ReadPlayerJoin(joins[0])->JoinerSeatBit;
  for (const Packet& j : joins) {
    EXPECT_EQ(j.SeatBit(), own) << "byte 6 is always the own seat";
    EXPECT_EQ(j.Tag(), result.Tag());
    seats.insert(ReadPlayerJoin(j)->JoinerSeatBit);
  }
  EXPECT_EQ(DecodeNameBytes(joins[0], 168, 16), "alice");
  EXPECT_EQ(seats, (std::set<int>{1, 2, 4, 8}));
}

TEST_F(GameServerTest, AcceptedLoginsNameTheConfiguredPage) {
  // Checked both without a page address and with one, each on a freshly started server.
  for (const QString& page : {QString(), QStringLiteral("http://127.0.0.1:8080/ad.html")}) {
    Start(3, page);
    auto c = Login("alice");
    ASSERT_TRUE(c->WaitFor([&] { return !c->received.empty(); }));
    const auto result = ReadLoginResult(c->received.front());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->PageAddress, page);
  }
}

TEST_F(GameServerTest, FourPlayersEachLearnFourSeats) {
  // No computers, so the four humans fill one table and the fifth player starts a new table where
  // only its own join is sent.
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
  // One gold below the minimum for a figure of 100, so the login is refused with kCannotStart.
  server->Accounts()["poor"].gold = MinimumGold(100) - 1;
  // The player is seated first, so the test can check that refused logins leave this player's link
  // alone.
  auto keep = Login("carol");
  ASSERT_TRUE(keep->WaitFor([&] { return !keep->Received(MessageType::PlayerJoin).empty(); }));
  const std::vector<Case> cases = {
      {"wrong credential", LoginPacket("bob", Credential("bobby")), login::kRejected},
      {"no credential", LoginPacket("bob", ""), login::kRejected},
      {"empty name", LoginPacket("", Credential("")), login::kRejected},
      {"too little gold", LoginPacket("poor", Credential("poor")), login::kCannotStart},
  };
  for (const Case& c : cases) {
    // Each refusal runs on a fresh link, which must get exactly one Login answer and then be
    // closed.
    ScriptedClient client(server->Port());
    client.Send(c.login);
    ASSERT_TRUE(client.WaitFor([&] { return client.Disconnected(); })) << c.what;
    ASSERT_EQ(client.received.size(), 1u) << c.what;
    EXPECT_EQ(client.received[0].Type(), ToByte(MessageType::Login)) << c.what;
    EXPECT_EQ(ReadLoginResult(client.received[0])->Result, c.code) << c.what;
  }
  EXPECT_FALSE(keep->Disconnected());

  // Between deals a second login of a seated name takes the seat over.
  auto again = Login("carol");
  ASSERT_TRUE(again->WaitFor([&] { return again->Received(MessageType::PlayerJoin).size() == 4; }));
  EXPECT_EQ(ReadLoginResult(again->received.front())->Result, login::kAccepted);
  EXPECT_TRUE(keep->WaitFor([&] { return keep->Disconnected(); }));
}

TEST_F(GameServerTest, BadInputIsCutOffWithoutHarmingOtherTables) {
  Start(3);
  auto good = Login("good");
  ASSERT_TRUE(good->WaitFor([&] { return good->Received(MessageType::PlayerJoin).size() == 4; }));

  ScriptedClient early(server->Port());
  // A play request before any login.
  early.Send(Packet(ToByte(MessageType::PlayRequest)));
  EXPECT_TRUE(early.WaitFor([&] { return early.Disconnected(); })) << "play before login";

  ScriptedClient garbage(server->Port());
  // Bytes of 0xFF that form no valid packet.
  garbage.SendRaw(QByteArray(272 * 3, '\xFF'));
  EXPECT_TRUE(garbage.WaitFor([&] { return garbage.Disconnected(); })) << "garbage";

  auto odd = Login("odd");
  ASSERT_TRUE(odd->WaitFor([&] { return !odd->Received(MessageType::PlayerJoin).empty(); }));
  // Deal is a message only the server sends, so a client sending it is cut off.
  odd->Send(Packet(ToByte(MessageType::Deal)));
  EXPECT_TRUE(odd->WaitFor([&] { return odd->Disconnected(); }))
      << "a server message from a client";

  auto flood = Login("flood");
  ASSERT_TRUE(flood->WaitFor([&] { return !flood->Received(MessageType::PlayerJoin).empty(); }));
  QByteArray many;
  // Five more KeepAlives than kMaxPacketsPerSecond, all in one write.
  for (int i = 0; i < kMaxPacketsPerSecond + 5; ++i) {
    many += Packet(ToByte(MessageType::KeepAlive)).ToByteArray();
  }
  flood->SendRaw(many);
  EXPECT_TRUE(flood->WaitFor([&] { return flood->Disconnected(); })) << "flood";

  ScriptedClient partial(server->Port());
  // A packet that is never finished: once the clock passes kLoginWaitMs and the server polls, the
  // link is closed.
  partial.SendRaw(QByteArray(271, '\0'));
  clock.now += kLoginWaitMs + 1;
  server->Poll();
  EXPECT_TRUE(partial.WaitFor([&] { return partial.Disconnected(); })) << "silent half packet";

  EXPECT_FALSE(good->Disconnected());
  // The good player still plays afterwards: a KeepAlive stamped with the player's seat bit, then
  // the deal begins.
  good->Send(Packet(ToByte(MessageType::KeepAlive), good->received.back().SeatBit()));
  ASSERT_TRUE(StepUntil([&] { return !good->Received(MessageType::Deal).empty(); }));
  EXPECT_FALSE(good->Disconnected());
}

TEST_F(GameServerTest, WholeDealWithComputerPlayers) {
  Start(3);
  auto c = Login("solo");
  ASSERT_TRUE(c->WaitFor([&] { return c->Received(MessageType::PlayerJoin).size() == 4; }));
  // Four settlement sheets, one per seat; the gross amounts won must equal the gross amounts lost.
  ASSERT_TRUE(StepUntil([&] { return c->Received(MessageType::Settlement).size() == 4; }));
  std::uint64_t won = 0;
  std::uint64_t lost = 0;
  const ServerTag tag = c->received.front().Tag();
  for (const Packet& p : c->Received(MessageType::Settlement)) {
    const auto sheet = ReadSettlement(p);
    ASSERT_TRUE(sheet);
    (sheet->Result == settlement::kWon ? won : lost) += sheet->Gross;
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
  // Two play notices mean the deal is under way.
  ASSERT_TRUE(StepUntil([&] { return c->Received(MessageType::PlayNotice).size() >= 2; }));
  // The tag stamped on the seat's packets, which proves the seat at reconnection.
  const ServerTag tag = c->received.back().Tag();
  // abort drops the link without an orderly close, as a lost connection would.
  c->socket.abort();
  c.reset();
  // Five steps of play while the seat is offline.
  for (int i = 0; i < 5; ++i) Step();  // the table goes on; the server answers for rita

  ScriptedClient fresh(server->Port());
  fresh.Send(LoginPacket(name, Credential(name)));
  ASSERT_TRUE(fresh.WaitFor([&] { return fresh.Disconnected(); }));
  ASSERT_EQ(fresh.received.size(), 1u);
  EXPECT_EQ(ReadLoginResult(fresh.received[0])->Result, login::kCannotStart)
      << "during a deal only Reconnect";

  ScriptedClient wrongTag(server->Port());
  wrongTag.Send(LoginPacket(name, Credential(name), MessageType::Reconnect,
                            {static_cast<std::uint8_t>(tag.high ^ 1), tag.low}));
  ASSERT_TRUE(wrongTag.WaitFor([&] { return wrongTag.Disconnected(); }));
  ASSERT_EQ(wrongTag.received.size(), 1u);
  EXPECT_EQ(wrongTag.received[0].Type(), ToByte(MessageType::ReconnectResult));
  EXPECT_NE(ReadReconnectResult(wrongTag.received[0])->Result, 1);

  ScriptedClient back(server->Port());
  back.Send(LoginPacket(name, Credential(name), MessageType::Reconnect, tag));
  // The result plus at least one replayed packet.
  ASSERT_TRUE(back.WaitFor([&] { return back.received.size() >= 2; }));
  const Packet result = back.received.front();
  EXPECT_EQ(result.Type(), ToByte(MessageType::ReconnectResult));
  EXPECT_EQ(ReadReconnectResult(result)->Result, 1);
  EXPECT_EQ(result.Tag(), ServerTag{}) << "the one packet without a tag";
  EXPECT_EQ(back.received[1].Tag(), tag) << "what was kept follows, stamped";
  ASSERT_TRUE(StepUntil([&] { return back.Received(MessageType::Settlement).size() == 4; }));
  EXPECT_FALSE(back.Disconnected());
}

// A seat's replay goes at its reader's pace: the server never has more than kWriteAheadBytes in
// the link's socket; the rest waits and follows as the socket drains.
TEST_F(GameServerTest, AReplayIsWrittenAsTheSocketDrains) {
  Start(3);
  const QString name = QStringLiteral("rita");
  auto c = Login(name);
  ASSERT_TRUE(c->WaitFor([&] { return c->Received(MessageType::PlayerJoin).size() == 4; }));
  ASSERT_TRUE(StepUntil([&] { return c->Received(MessageType::PlayNotice).size() >= 1; }));
  const ServerTag tag = c->received.back().Tag();
  // The seat's index, worked out from its bit.
  const int seat = BitIndex(c->received.back().SeatBit());
  c->socket.abort();
  c.reset();
  const Table* table = server->TableAt(1);
  // First the server must see the seat go offline; then up to 40 more steps let the kept replay
  // grow while the deal is still running.
  ASSERT_TRUE(StepUntil([&] { return !table->IsOnline(seat); }));
  for (int i = 0; i < 40 && table->DealInProgress(); ++i) Step();
  ASSERT_TRUE(table->DealInProgress());

  ScriptedClient back(server->Port());
  QTcpSocket* link = nullptr;
  // The server-side socket is the one whose peer port is this client's local port.
  ASSERT_TRUE(back.WaitFor([&] {
    for (QTcpSocket* s : server->findChildren<QTcpSocket*>()) {
      if (s->peerPort() == back.socket.localPort()) link = s;
    }
    return link != nullptr;
  }));
  // Looked at right after the server has written, and after every write that drained.
  qint64 mostAhead = 0;
  // The most bytes ever waiting in the server's socket, sampled whenever the server reads or a
  // write drains.
  const auto look = [&] { mostAhead = std::max(mostAhead, link->bytesToWrite()); };
  QObject::connect(link, &QTcpSocket::readyRead, look);
  QObject::connect(link, &QTcpSocket::bytesWritten, look);
  back.Send(LoginPacket(name, Credential(name), MessageType::Reconnect, tag));
  ASSERT_TRUE(back.WaitFor([&] {
    return table->IsOnline(seat) && link->bytesToWrite() == 0 && back.received.size() > 1;
  }));
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  // kWriteAheadBytes / kPacketSize is the number of whole packets the socket may hold; the replay
  // must be longer than that, plus the result, for the limit to have mattered.
  ASSERT_GT(back.received.size(), 1 + static_cast<std::size_t>(kWriteAheadBytes / kPacketSize))
      << "a replay longer than the socket may hold";
  EXPECT_EQ(back.received.front().Type(), ToByte(MessageType::ReconnectResult));
  EXPECT_LE(mostAhead, kWriteAheadBytes);
}

// A client that has once reconnected sends its login as a Reconnect ever after: one whose
// name holds no seat is a login (checked as one, answered with a Login result); a credential
// that does not check out is still refused as a reconnection.
TEST_F(GameServerTest, AReconnectHoldingNoSeatIsALogin) {
  Start(3);
  server->Accounts()["poor"] = NewAccount("poor", 99);
  server->Accounts()["poor"].gold = MinimumGold(100) - 1;
  // An arbitrary stale tag from an earlier run.
  const ServerTag oldTag{0x12, 0x34};
  struct Case {
    const char* what;
    Packet packet;
    MessageType answer;
    std::uint8_t result;
  };
  const std::vector<Case> cases = {
      {"seated again", LoginPacket("ria", Credential("ria"), MessageType::Reconnect, oldTag),
       MessageType::Login, login::kAccepted},
      {"wrong credential", LoginPacket("bob", Credential("bobby"), MessageType::Reconnect, oldTag),
       MessageType::ReconnectResult, 0},
      {"no credential", LoginPacket("bob", "", MessageType::Reconnect, oldTag),
       MessageType::ReconnectResult, 0},
      {"too little gold", LoginPacket("poor", Credential("poor"), MessageType::Reconnect, oldTag),
       MessageType::Login, login::kCannotStart},
  };
  for (const Case& c : cases) {
    ScriptedClient client(server->Port());
    client.Send(c.packet);
    // Cases that seat the player wait for four joins; the others wait for the link to close.
    const bool seated = c.result == login::kAccepted;
    ASSERT_TRUE(client.WaitFor([&] {
      return seated ? client.Received(MessageType::PlayerJoin).size() == 4 : client.Disconnected();
    })) << c.what;
    const Packet answer = client.received.front();
    EXPECT_EQ(answer.Type(), ToByte(c.answer)) << c.what;
    // SubCode carries the result for both kinds of answer.
    EXPECT_EQ(answer.SubCode(), c.result) << c.what;  // a Login or a ReconnectResult
    if (!seated) {
      EXPECT_EQ(client.received.size(), 1u) << c.what;
      continue;
    }
    EXPECT_NE(answer.Tag(), ServerTag{}) << "a fresh tag";
    EXPECT_NE(answer.Tag(), oldTag) << "a fresh tag";
    EXPECT_EQ(client.received.back().Tag(), answer.Tag());
    ASSERT_TRUE(StepUntil([&] { return client.Received(MessageType::Settlement).size() == 4; }))
        << "a whole deal at the seat";
    EXPECT_FALSE(client.Disconnected());
  }
}

// A link reset as the table sends to it, before the server has seen it go: what the server had
// written and not yet sent is not lost with the socket but kept for the seat, so that after its
// reconnection the seat has seen every play the other human saw, in order.
TEST_F(GameServerTest, WhatALostLinkNeverSentIsKeptForTheSeat) {
  // Two computers, so the two humans share one table.
  Start(2);
  auto sam = Login(QStringLiteral("sam"));
  auto olga = Login(QStringLiteral("olga"));
  for (auto* c : {sam.get(), olga.get()}) {
    ASSERT_TRUE(c->WaitFor([&] { return c->Received(MessageType::PlayerJoin).size() == 4; }));
  }
  ASSERT_TRUE(StepUntil([&] { return sam->Received(MessageType::PlayNotice).size() >= 2; }));
  // Let every packet sent so far arrive before the link is broken.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();  // all sent so far is in
  const int seat = BitIndex(sam->Received(MessageType::PlayerJoin).front().SeatBit());
  const ServerTag tag = sam->received.back().Tag();
  const std::size_t seen = olga->Received(MessageType::PlayNotice).size();
  // SO_LINGER turned on with a zero timeout makes the close that follows reset the connection
  // instead of ending it in an orderly way.
  const linger reset{1, 0};
  ::setsockopt(static_cast<int>(sam->socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset,
               sizeof reset);
  sam->socket.abort();
  // The next play goes to every seat before the server has looked at sam's socket.
  clock.now = *server->NextDue();
  server->Poll();
  // Right after Poll the server has written the play to this seat without yet noticing the reset.
  ASSERT_TRUE(server->TableAt(1)->IsOnline(seat)) << "not seen to go yet";
  ASSERT_TRUE(olga->WaitFor([&] { return olga->Received(MessageType::PlayNotice).size() > seen; }));
  // By the time the other human has the new notice, the server has seen the seat go.
  ASSERT_FALSE(server->TableAt(1)->IsOnline(seat));

  ScriptedClient back(server->Port());
  back.Send(LoginPacket(QStringLiteral("sam"), Credential(QStringLiteral("sam")),
                        MessageType::Reconnect, tag));
  ASSERT_TRUE(StepUntil([&] { return back.Received(MessageType::Settlement).size() == 4; }));
  ASSERT_TRUE(olga->WaitFor([&] { return olga->Received(MessageType::Settlement).size() == 4; }));
  // Each link stamps its own tag, so tags are cleared before the two lists are compared.
  auto untagged = [](std::vector<Packet> packets) {
    for (Packet& p : packets) p.SetTag({});
    return packets;
  };
  std::vector<Packet> samSaw = sam->Received(MessageType::PlayNotice);
  for (const Packet& p : back.Received(MessageType::PlayNotice)) samSaw.push_back(p);
  // The notices before the drop followed by the replayed ones must match the other human's list
  // exactly: none lost, none repeated, same order.
  EXPECT_EQ(untagged(samSaw), untagged(olga->Received(MessageType::PlayNotice)));
}

}  // namespace
}  // namespace tarvel::server

namespace tarvel::server {
namespace {

TEST_F(GameServerTest, RandomBytesFromManyLinksLeaveAGoodTablePlaying) {
  Start(3);
  auto good = Login("steady");
  ASSERT_TRUE(good->WaitFor([&] { return good->Received(MessageType::PlayerJoin).size() == 4; }));
  // A fixed seed makes the junk the same on every run.
  std::mt19937 rng(7);
  std::vector<std::unique_ptr<ScriptedClient>> noisy;
  for (int i = 0; i < 6; ++i) {
    // Odd i logs in first and then sends junk; even i sends junk on a link that never logged in.
    auto c = i % 2 ? Login(QStringLiteral("noisy%1").arg(i))
                   : std::make_unique<ScriptedClient>(server->Port());
    // Up to 1999 bytes per link.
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

namespace tarvel::server {
namespace {

QHostAddress Loopback(int host) { return QHostAddress(QStringLiteral("127.0.0.%1").arg(host)); }

// Idle links that never log in, opened one after another from the given loopback hosts.
struct IdleLinks {
  std::vector<std::unique_ptr<ScriptedClient>> clients;
  std::vector<int> hosts;
  int Open() const {
    return static_cast<int>(std::count_if(clients.begin(), clients.end(),
                                          [](const auto& c) { return !c->Disconnected(); }));
  }
};

TEST_F(GameServerTest, IdleLinksCannotKeepAPlayerOut) {
  // At most 8 links may wait to log in in total, and 3 from any one address; both are set before
  // Start.
  limits.waitingTotal = 8;
  limits.waitingPerAddress = 3;
  Start(3);
  IdleLinks idle;
  // Four hosts times six links gives 24 links, each waited on until it is accepted, so their order
  // is known.
  for (int host = 2; host <= 5; ++host) {
    for (int i = 0; i < 6; ++i) {
      const std::uint64_t accepted = server->LinksAccepted();
      idle.clients.push_back(std::make_unique<ScriptedClient>(server->Port(), Loopback(host)));
      idle.hosts.push_back(host);
      ASSERT_TRUE(idle.clients.back()->WaitFor([&] { return server->LinksAccepted() > accepted; }));
    }
  }
  ASSERT_TRUE(idle.clients.back()->WaitFor([&] { return idle.Open() == 8; }));
  EXPECT_EQ(server->WaitingLinkCount(), 8);
  for (int host = 2; host <= 5; ++host) {
    // What stays of each address is at most its share, and its newest links.
    bool closedSeen = false;
    int open = 0;
    // Walks each host's links from newest to oldest: once a closed link is seen, every older one
    // must be closed too.
    for (int i = static_cast<int>(idle.clients.size()) - 1; i >= 0; --i) {
      if (idle.hosts[i] != host) continue;
      const bool closed = idle.clients[i]->Disconnected();
      EXPECT_FALSE(closedSeen && !closed) << "an older link outlived a newer one of " << host;
      closedSeen = closedSeen || closed;
      open += closed ? 0 : 1;
    }
    EXPECT_LE(open, 3) << host;
  }

  // A player logs in at once from a flooding address and from a fresh one: no idle link has to
  // time out first (the clock never moves).
  const std::int64_t start = clock.now;
  // Host 2 is one of the flooding addresses and host 9 is a fresh one.
  for (int host : {2, 9}) {
    const QString name = QStringLiteral("player%1").arg(host);
    ScriptedClient player(server->Port(), Loopback(host));
    player.Send(LoginPacket(name, Credential(name)));
    ASSERT_TRUE(player.WaitFor([&] {
      return player.Received(MessageType::PlayerJoin).size() == 4;
    })) << host;
    EXPECT_EQ(ReadLoginResult(player.received.front())->Result, login::kAccepted);
    EXPECT_LE(server->WaitingLinkCount(), 8);
  }
  // The clock never moved, so no idle link could have timed out to make room.
  EXPECT_EQ(clock.now, start);
}

TEST_F(GameServerTest, AcceptingPausesWhileTheHandlesAreInUse) {
  // Three open links allowed, so three seated players use them all.
  limits.openLinks = 3;
  Start(3);
  std::vector<std::unique_ptr<ScriptedClient>> seated;
  for (const char* name : {"ann", "ben", "cy"}) {
    seated.push_back(Login(name));
    ScriptedClient& c = *seated.back();
    ASSERT_TRUE(c.WaitFor([&] { return c.Received(MessageType::PlayerJoin).size() == 4; }));
  }
  EXPECT_FALSE(server->Accepting());

  const std::uint64_t accepted = server->LinksAccepted();
  // The connection completes at system level, but the server does not accept it while it is not
  // accepting.
  auto late = Login("dee");  // the system completes the connection; the server leaves it queued
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(server->LinksAccepted(), accepted);
  EXPECT_TRUE(late->received.empty());

  // A seated link closes and frees a handle, so the queued link is accepted and logs in.
  seated.front()->socket.abort();  // a handle is free again
  ASSERT_TRUE(late->WaitFor([&] { return late->Received(MessageType::PlayerJoin).size() == 4; }));
  EXPECT_EQ(ReadLoginResult(late->received.front())->Result, login::kAccepted);
  EXPECT_FALSE(server->Accepting()) << "all three handles hold seated players again";
}

// The lowest descriptor numbers that are not open.
std::vector<int> FreeDescriptors(int count) {
  std::vector<int> out;
  // Probes descriptors from 0 upward; F_GETFD failing with EBADF means the descriptor is not open.
  // If 0 to 9 are open and count is 2, the result is {10, 11}.
  for (int fd = 0; static_cast<int>(out.size()) < count; ++fd) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) out.push_back(fd);
  }
  return out;
}

TEST_F(GameServerTest, OutOfHandlesAnIdleLinkGivesItsHandleToAPlayer) {
  struct Case {
    const char* what;
    int handlesLeft;      // for the player's socket and the server's accept
    bool newerIdleStays;  // the server keeps a handle spare after accepting while it can
  };
  for (const Case& c : {Case{"the accept takes the last handle", 2, true},
                        Case{"no handle is left to accept with", 1, false}}) {
    SCOPED_TRACE(c.what);
    Start(3);
    std::vector<std::unique_ptr<ScriptedClient>> idle;
    for (int i = 0; i < 2; ++i) {
      idle.push_back(std::make_unique<ScriptedClient>(server->Port()));
      ASSERT_TRUE(idle.back()->WaitFor([&] { return server->WaitingLinkCount() == i + 1; }));
    }

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit tight = saved;
    // The limit is one above the handlesLeft-th free descriptor, so exactly that many new
    // descriptors can still be opened.
    tight.rlim_cur = static_cast<rlim_t>(FreeDescriptors(c.handlesLeft).back() + 1);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    ScriptedClient player(server->Port());
    player.Send(LoginPacket("alice", Credential("alice")));
    // This runs the server's own timer work; the clock does not move.
    server->Poll();  // the server's own timer; the clock does not move
    const bool joined =
        player.WaitFor([&] { return player.Received(MessageType::PlayerJoin).size() == 4; });
    // The limit is restored before any assertion, because a failing ASSERT returns at once and
    // would otherwise leave the process limited.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_TRUE(joined);
    // The oldest idle link gives up its handle so the player can get in.
    EXPECT_TRUE(idle[0]->WaitFor([&] { return idle[0]->Disconnected(); })) << "the oldest";
    EXPECT_NE(idle[1]->Disconnected(), c.newerIdleStays);
    EXPECT_TRUE(server->Accepting());
    // The old server is destroyed here so its handles are free before the next case's Start builds
    // a new one; Start constructs the new server before the assignment would destroy the old.
    server.reset();
  }
}

}  // namespace
}  // namespace tarvel::server
