// A dropped link during a deal, end to end: the client on its real socket adapter plays at the
// reference game server (in this process, on loopback) with three computer players; a relay
// between them stands in for the network and cuts the link mid-deal. The client and the server
// both run on virtual time, moved on together in small steps; time waits while bytes are on
// their way or the client awaits an answer, so both sides see the same deal whatever the load
// on the machine, and a whole deal takes a moment.

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTcpSocket>
#include <memory>
#include <optional>
#include <set>

#include "bots/dealtally.h"
#include "bots/linkrelay.h"
#include "client/client.h"
#include "client/session/startup.h"
#include "client/table/handcards.h"
#include "proxy_e2e/proxyprocess.h"
#include "server/cards.h"
#include "server/credential.h"
#include "server/gameserver.h"
#include "shell/qtsocket.h"
#include "support/eventloop.h"
#include "support/fakes.h"
#include "wire/chatmessage.h"
#include "wire/dealmessages.h"
#include "wire/lobbyprotocol.h"
#include "wire/login.h"
#include "wire/messagetype.h"
#include "wire/seats.h"

namespace tarvel::testing {
namespace {

const QByteArray kSecret = "reconnect-test-secret-0123456789";
const QString kRoom = QStringLiteral("新手房");
const QString kName = QStringLiteral("alice");
constexpr int kStepMs = 20;

// Bytes received by s that it has not read yet, in the kernel or in its own buffer.
qint64 Unread(const QAbstractSocket& s) {
  int inKernel = 0;
  const auto fd = s.socketDescriptor();
  if (fd < 0 || ::ioctl(static_cast<int>(fd), FIONREAD, &inKernel) != 0) inKernel = 0;
  return s.bytesAvailable() + inKernel;
}

// Whether a socket has taken in and given out everything: nothing unread, nothing unwritten.
bool Drained(const QAbstractSocket& s) {
  return s.state() != QAbstractSocket::ConnectedState || (s.bytesToWrite() == 0 && Unread(s) == 0);
}

using bots::LinkRelay;

// Orders connections of the client and links of the relay: a link serves the client's
// connection when it came after it.
struct Serials {
  std::uint64_t next = 1;
};

// The client's socket, counting the game's bytes of the current connection both ways (whole
// packets out; in, what arrives once the bytes go to the receive ring, so not a proxy's replies).
class CountingSocket : public Socket {
 public:
  CountingSocket(QtSocket& inner, const Client& client, Serials& serials)
      : inner_(inner), serials_(serials) {
    inner_.Observe([this, &client](const QByteArray& bytes) {
      if (client.transport.ReceiveToRing) arrived += bytes.size();
    });
  }
  ~CountingSocket() override { inner_.Observe({}); }

  void Connect(const QString& host, std::uint16_t port) override {
    serial = serials_.next++;
    sent = 0;
    arrived = 0;
    inner_.Connect(host, port);
  }
  void Close() override { inner_.Close(); }
  int State() const override { return inner_.State(); }
  bool Send(const QByteArray& bytes) override {
    const bool ok = inner_.Send(bytes);
    if (ok && bytes.size() % qsizetype(kPacketSize) == 0) sent += bytes.size();
    return ok;
  }
  void SetReadRoom(std::size_t maxBytes) override { inner_.SetReadRoom(maxBytes); }

  std::uint64_t serial = 0;
  qint64 sent = 0;
  qint64 arrived = 0;

 private:
  QtSocket& inner_;
  Serials& serials_;
};

class ServerTime : public server::ServerClock {
 public:
  std::int64_t NowMs() const override { return now; }
  std::int64_t EpochSeconds() const override { return QDateTime::currentSecsSinceEpoch(); }
  std::int64_t now = 1000;
};

// The whole packets of bytes, in order; only those of type when one is given.
std::vector<Packet> PacketsOf(const QByteArray& bytes,
                              std::optional<MessageType> type = std::nullopt) {
  std::vector<Packet> out;
  for (qsizetype at = 0; at + qsizetype(kPacketSize) <= bytes.size(); at += kPacketSize) {
    const Packet p = Packet::FromBytes(bytes.mid(at, kPacketSize));
    if (!type || p.Type() == ToByte(*type)) out.push_back(p);
  }
  return out;
}

enum class CutAt {
  SixthNotice,  // in the play, once the client has taken six notices
  OwnLead,      // as the own seat is given a lead; down until the server has led for it
  OwnPrompt,    // as the own seat is asked to declare; down until the server has answered
};

struct CutCase {
  const char* what;
  LinkRelay::Cut cut;
  bool throughProxy;
  CutAt at = CutAt::SixthNotice;
  int tableMates = 0;  // humans on bare connections in place of computer players
};

// A table mate on a bare connection: logs in, takes whatever comes and says a line when asked.
class TableMate {
 public:
  TableMate(quint16 port, const QString& name) {
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { socket_.readAll(); });
    socket_.connectToHost(QHostAddress::LocalHost, port);
    const QString credential =
        server::IssueCredential(kSecret, name, kRoom, QDateTime::currentSecsSinceEpoch() + 3600);
    const std::optional<Packet> login = BuildLogin({name, credential});
    if (WaitFor([this] { return socket_.state() == QAbstractSocket::ConnectedState; }) && login)
      socket_.write(login->ToByteArray());
  }
  void Say() {
    msg::ChatMessage line;
    line.Text = QStringLiteral("第%1句").arg(++said_);
    socket_.write(BuildChatMessage(line).ToByteArray());
  }

 private:
  QTcpSocket socket_;
  int said_ = 0;
};

class DroppedLink : public ::testing::TestWithParam<CutCase> {
 protected:
  DroppedLink() {
    clock.onTimer = [this](const QString& name) { client.OnTimer(name); };
    socket.Attach(&client);
  }
  ~DroppedLink() override { socket.Attach(nullptr); }

  void SetUp() override {
    server::ServerConfig config;
    config.secret = kSecret;
    config.seed = 7;
    config.table.room = kRoom;
    config.table.computerPlayers = 3 - GetParam().tableMates;
    server = std::make_unique<server::GameServer>(config, serverTime);
    ASSERT_TRUE(server->Listen());
    relay = std::make_unique<LinkRelay>(server->Port());
    relay->OnAccept([this](LinkRelay::Link& link) { link.serial = serials.next++; });
    relay->OnPass([this](LinkRelay::Link&, LinkRelay::Towards towards, const QByteArray& bytes) {
      if (towards == LinkRelay::Towards::Client) toClient += bytes;
    });
    const QString credential =
        server::IssueCredential(kSecret, kName, kRoom, QDateTime::currentSecsSinceEpoch() + 3600);
    QString line = QStringLiteral("%1$%2$127.0.0.1$%3$%4$")
                       .arg(kName, credential)
                       .arg(relay->Port())
                       .arg(kRoom);
    if (GetParam().throughProxy) {
      proxy = ProxyProcess::Microsocks();
      ASSERT_TRUE(proxy->Problem().isEmpty()) << proxy->Problem().toStdString();
      line += QStringLiteral("5$127.0.0.1$%1$$$").arg(proxy->Port());
    } else {
      line += QStringLiteral("0$$0$$$");
    }
    // The client answers its own turns, so that its hand is its own doing.
    StartUp(client, line + QStringLiteral("1$Brenhall山庄$Tarvel$"));
  }

  // Whether something is on its way between client and server: a connection being set up, an
  // answer the client awaits from the proxy or to its login, bytes in a socket or in the proxy.
  bool InFlight() const {
    const Transport& net = client.transport;
    const int state = counted.State();
    if (state == socketstate::kResolving || state == socketstate::kConnecting) return true;
    if (state != socketstate::kConnected) return false;
    if (client.proxy.Awaiting()) return true;
    // The client takes no more than its receive ring holds: what waits behind a full ring moves
    // on only as the client's timer dispatches, so time goes on.
    if (net.ReceiveToRing && net.ReadRoom() == 0) return false;
    if (net.GameLinkUp() && net.LoginPending && net.ReceiveRing.Queued() == 0) return true;
    // A proxy reaches the relay only once asked to connect.
    const LinkRelay::Link* link = relay->Latest();
    if (!link || link->serial < counted.serial) return net.ReceiveToRing;
    if (link->server->state() == QAbstractSocket::ConnectingState) return true;
    if (!link->Up()) return false;   // cut: what was on its way stays lost
    if (link->frozen) return false;  // held until it thaws
    if (link->toServerBytes != counted.sent || link->toClientBytes != counted.arrived) return true;
    if (!Drained(*link->client) || !Drained(*link->server)) return true;
    for (const QTcpSocket* s : server->findChildren<QTcpSocket*>()) {
      if (!Drained(*s)) return true;
    }
    return false;
  }
  bool Settle() {
    return WaitFor([this] { return !InFlight(); });
  }

  // Both clocks move on by one step once nothing is on its way; false when the network did not
  // settle.
  bool Step() {
    if (!Settle()) return false;
    clock.Advance(kStepMs);
    serverTime.now += kStepMs;
    server->Poll();
    if (onStep) onStep();
    QCoreApplication::processEvents();
    return true;
  }
  // Steps until done() holds, for at most boundMs of virtual time; every step's message line is
  // noted.
  bool RunUntil(const std::function<bool()>& done, std::int64_t boundMs = 300'000) {
    for (std::int64_t t = 0; t < boundMs && !done(); t += kStepMs) {
      if (!Step()) {
        ADD_FAILURE() << "the network did not settle";
        return false;
      }
      for (const QString& line : client.screen.MainForm()(mainform::Sysmsg, 0).lines)
        notices.insert(line);
    }
    return done();
  }
  std::size_t Received(MessageType type) const { return PacketsOf(toClient, type).size(); }

  // Once the client has taken everything that came, the table is the server's: the own hand
  // without the cards the server played for the seat, and the own prompt or turn open exactly
  // while the server awaits the seat.
  void ExpectTheServersTable(int serverSeat) {
    ASSERT_TRUE(RunUntil([&] { return !InFlight() && !client.transport.ReceiveRing.HasPacket(); }));
    const Table& table = client.table;
    const server::Table& serverTable = *server->TableAt(1);
    switch (serverTable.CurrentPhase()) {
      case server::Phase::Declaring:
        EXPECT_EQ(table.DeclareCountdownOn, serverTable.PromptedSeat() == serverSeat);
        break;
      case server::Phase::Playing: {
        EXPECT_EQ(bool(table.MyTurnToPlay), serverTable.CurrentSeat() == serverSeat);
        std::vector<CardWord> held;
        for (const server::Card& card : serverTable.HandOf(serverSeat))
          held.push_back(server::WordOf(card));
        const PlayerRecord& own = table.Players[0];
        std::vector<CardWord> shown;
        for (int i = 0; i < own.CardCount; ++i) shown.push_back(own.Hand[std::size_t(i)].Card);
        EXPECT_TRUE(SameCards(shown, held)) << "the own hand";
        break;
      }
      default:
        break;
    }
  }

  // Until the settlement has come and the client has taken every notice of the deal.
  void FinishTheDeal() {
    const Table& table = client.table;
    ASSERT_TRUE(RunUntil([&] {
      return Received(MessageType::Settlement) == kSeats &&
             std::size_t(table.PlayMessageCount) == Received(MessageType::PlayNotice);
    }));
  }

  // The same seat, the same tag, and nobody was told to give up.
  void ExpectTheSeatKept(std::uint8_t ownSeat, ServerTag tag, std::size_t reconnections) {
    EXPECT_EQ(client.table.OwnSeatBit(), ownSeat);
    EXPECT_EQ(client.transport.StoredTag, tag);
    EXPECT_TRUE(client.transport.SessionActive);
    EXPECT_FALSE(client.reconnection.Active());
    EXPECT_TRUE(host.messages.empty());
    for (std::uint32_t command : lobby.SysCommands()) {
      EXPECT_NE(command, lobbymsg::kRestore) << "the table was not given back";
    }
    EXPECT_EQ(Received(MessageType::ReconnectResult), reconnections);
  }

  // Nothing lost, nothing twice: every card played once, and each seat's plays and the cards it
  // still holds make up its hand (the bots' tally of the deal). The client counted the same for
  // every seat, its own included: what the server played for it while it was away has left its
  // hand.
  void ExpectEveryCardOnce(std::uint8_t ownSeat) {
    const Table& table = client.table;
    bots::DealTally tally;
    for (const Packet& p : PacketsOf(toClient)) tally.Take(p);
    const QStringList faults = tally.TakeFaults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
    std::set<int> cardsSeen;
    for (const Packet& p : PacketsOf(toClient, MessageType::PlayNotice)) {
      const auto notice = ReadPlayNotice(p);
      ASSERT_TRUE(notice);
      for (CardWord card : notice->Cards) cardsSeen.insert(CardNumberOf(card));
    }
    for (const Packet& p : PacketsOf(toClient, MessageType::Settlement)) {
      const auto settled = ReadSettlement(p);
      ASSERT_TRUE(settled);
      const std::uint8_t seat = settled->SeatBit;
      const int position = ScreenPositionOf(seat, ownSeat);
      EXPECT_EQ(table.Players[static_cast<std::size_t>(position)].CardCount, settled->CardCount)
          << "position " << position;
    }
    const PlayerRecord& own = table.Players[0];
    for (int i = 0; i < own.CardCount; ++i) {
      const CardWord card = own.Hand[static_cast<std::size_t>(i)].Card;
      EXPECT_FALSE(cardsSeen.count(CardNumberOf(card))) << "a played card is still in the hand";
    }
  }

  Serials serials;
  // Every byte the server sent the client, over every link (filled by the relay, so it goes
  // after it).
  QByteArray toClient;
  ServerTime serverTime;
  std::unique_ptr<server::GameServer> server;
  std::unique_ptr<LinkRelay> relay;
  std::unique_ptr<ProxyProcess> proxy;
  VirtualClock clock;
  QtSocket socket;
  CountingSocket counted{socket, client, serials};
  FakeLobby lobby;
  FakeSound sound;
  FakeHost host{clock};
  Client client{counted, lobby, sound, host};
  std::set<QString> notices;
  std::function<void()> onStep;  // after each step's move of the clocks
};

TEST_P(DroppedLink, TheClientComesBackToItsSeatAndFinishesTheDeal) {
  const Table& table = client.table;
  const CutAt at = GetParam().at;
  ASSERT_TRUE(RunUntil([&] {
    if (!table.HandInProgress) return false;
    switch (at) {
      case CutAt::OwnLead:
        return table.MyTurnToPlay && table.OwnTurnLeads;
      case CutAt::OwnPrompt:
        return table.DeclareCountdownOn;
      default:
        return table.PlayMessageCount >= 6;
    }
  }));
  ASSERT_TRUE(Settle());
  const std::uint8_t ownSeat = table.OwnSeatBit();
  const ServerTag tag = client.transport.StoredTag;
  ASSERT_NE(ownSeat, 0);
  const server::Table* serverTable = server->TableAt(1);
  ASSERT_NE(serverTable, nullptr);
  const int serverSeat = BitIndex(ownSeat);

  const bool stayDown = at != CutAt::SixthNotice;
  LinkRelay::CutLink(*relay->Latest(), GetParam().cut);
  if (stayDown) relay->Refuse();
  // Both ends see the drop before time moves on: the server keeps what it sends from now on.
  ASSERT_TRUE(WaitFor([&] {
    return !serverTable->IsOnline(serverSeat) && counted.State() != socketstate::kConnected;
  }));
  if (stayDown) {
    ASSERT_TRUE(RunUntil(
        [&] {
          return at == CutAt::OwnLead ? serverTable->CurrentSeat() != serverSeat
                                      : serverTable->PromptedSeat() != serverSeat;
        },
        60'000))
        << "the server answers for the seat";
    ASSERT_TRUE(relay->Admit());
    EXPECT_TRUE(notices.count(QStringLiteral("正在重新连接服务器... (2/21)")))
        << "the attempts went on while the link was down";
  }
  ASSERT_TRUE(RunUntil([&] { return client.reconnection.Reconnected; }, 60'000));
  EXPECT_TRUE(notices.count(QStringLiteral("正在重新连接服务器... (1/21)")));
  EXPECT_EQ(relay->Links(), 2) << "one link after the cut";

  ExpectTheServersTable(serverSeat);
  FinishTheDeal();
  ExpectTheSeatKept(ownSeat, tag, 1);
  ExpectEveryCardOnce(ownSeat);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, DroppedLink,
    ::testing::Values(CutCase{"closed", LinkRelay::Cut::Close, false},
                      CutCase{"reset", LinkRelay::Cut::Reset, false},
                      CutCase{"closed_through_microsocks", LinkRelay::Cut::Close, true},
                      CutCase{"reset_through_microsocks", LinkRelay::Cut::Reset, true},
                      CutCase{"down_past_own_lead", LinkRelay::Cut::Close, false, CutAt::OwnLead},
                      CutCase{"down_past_own_lead_through_microsocks", LinkRelay::Cut::Reset, true,
                              CutAt::OwnLead},
                      CutCase{"down_past_own_prompt", LinkRelay::Cut::Reset, false,
                              CutAt::OwnPrompt},
                      CutCase{"down_past_own_prompt_through_microsocks", LinkRelay::Cut::Close,
                              true, CutAt::OwnPrompt}),
    [](const auto& info) { return std::string(info.param.what); });

// A long outage at a lively table: two table mates each say a line a second while the link is
// down for a minute of the table's time. The server keeps the game for the seat and the latest
// talk, and sends it as the client takes it in; the client, reading no more than its receive
// ring holds, takes it all in order, keeps its seat and plays the deal to its end.
class LongOutage : public DroppedLink {};

TEST_P(LongOutage, TheSeatComesBackThroughTheBacklogAndTheDealEnds) {
  constexpr std::int64_t kOutageMs = 60'000;
  constexpr std::int64_t kLineEveryMs = 1000;
  std::vector<std::unique_ptr<TableMate>> mates;
  for (int i = 0; i < GetParam().tableMates; ++i) {
    mates.push_back(
        std::make_unique<TableMate>(server->Port(), QStringLiteral("mate%1").arg(i + 1)));
  }
  std::int64_t lastLine = serverTime.now;
  onStep = [&] {
    if (serverTime.now - lastLine < kLineEveryMs) return;
    lastLine = serverTime.now;
    for (auto& mate : mates) mate->Say();
  };
  const Table& table = client.table;
  ASSERT_TRUE(RunUntil([&] { return table.HandInProgress && table.PlayMessageCount >= 2; }));
  ASSERT_TRUE(Settle());
  const std::uint8_t ownSeat = table.OwnSeatBit();
  const ServerTag tag = client.transport.StoredTag;
  const server::Table* serverTable = server->TableAt(1);
  ASSERT_NE(serverTable, nullptr);
  const int serverSeat = BitIndex(ownSeat);

  LinkRelay::CutLink(*relay->Latest(), GetParam().cut);
  relay->Refuse();
  ASSERT_TRUE(WaitFor([&] {
    return !serverTable->IsOnline(serverSeat) && counted.State() != socketstate::kConnected;
  }));
  const std::int64_t cutAt = serverTime.now;
  ASSERT_TRUE(RunUntil([&] { return serverTime.now - cutAt >= kOutageMs; }, kOutageMs + kStepMs));
  ASSERT_TRUE(serverTable->DealInProgress()) << "the outage falls within the deal";
  ASSERT_TRUE(relay->Admit());
  ASSERT_TRUE(RunUntil([&] { return client.reconnection.Reconnected; }, 30'000));
  EXPECT_FALSE(client.Ended()) << "not thrown out as the backlog came in";

  ExpectTheServersTable(serverSeat);
  FinishTheDeal();
  ExpectTheSeatKept(ownSeat, tag, 1);
  ExpectEveryCardOnce(ownSeat);
  EXPECT_FALSE(client.Ended());
  EXPECT_GE(Received(MessageType::ChatMessage), 2 * kOutageMs / kLineEveryMs)
      << "the talk went on throughout";
}

INSTANTIATE_TEST_SUITE_P(Outages, LongOutage,
                         ::testing::Values(CutCase{"a_minute_at_a_lively_table",
                                                   LinkRelay::Cut::Reset, false, CutAt::SixthNotice,
                                                   2}),
                         [](const auto& info) { return std::string(info.param.what); });

// After a reconnection the client keeps its login packet as a Reconnect (type 28) for good, so
// when the player leaves through the lobby and the lobby seats them again, the server gets a
// Reconnect for a name that holds no seat: it takes it as a login, answers with a Login result,
// and the player is seated at a fresh table and plays a whole deal there.
class SeatedAgain : public DroppedLink {};

TEST_P(SeatedAgain, AfterAReconnectionTheLobbySeatsThePlayerAgain) {
  const Table& table = client.table;
  ASSERT_TRUE(RunUntil([&] { return table.HandInProgress && table.PlayMessageCount >= 6; }));
  ASSERT_TRUE(Settle());
  const server::Table* first = server->TableAt(1);
  ASSERT_NE(first, nullptr);
  const int firstSeat = BitIndex(table.OwnSeatBit());
  LinkRelay::CutLink(*relay->Latest(), GetParam().cut);
  ASSERT_TRUE(WaitFor(
      [&] { return !first->IsOnline(firstSeat) && counted.State() != socketstate::kConnected; }));
  ASSERT_TRUE(RunUntil([&] { return client.reconnection.Reconnected; }, 60'000));
  ASSERT_TRUE(RunUntil([&] { return client.chrome.DealsPlayed == 1; })) << "the deal settled";

  client.OnWindowMessage(lobbymsg::kLeave);
  ASSERT_TRUE(RunUntil([&] {
    return counted.State() != socketstate::kConnected && server->TableCount() == 0;
  })) << "the seat is given up";
  EXPECT_EQ(client.transport.LoginPacket.Type(), ToByte(MessageType::Reconnect));

  client.OnWindowMessage(lobbymsg::kConnect);
  ASSERT_TRUE(RunUntil([&] {
    return Received(MessageType::Login) == 2 && Received(MessageType::PlayerJoin) == 2 * kSeats;
  })) << "answered as a login, and seated again";
  EXPECT_EQ(Received(MessageType::ReconnectResult), 1u) << "only for the reconnection";
  ASSERT_TRUE(RunUntil([&] { return table.OwnSeatBit() != 0 && table.SeatedCount == kSeats; }));
  EXPECT_TRUE(client.transport.SessionActive);
  ASSERT_TRUE(RunUntil([&] {
    return client.chrome.DealsPlayed == 1 && !table.HandInProgress &&
           Received(MessageType::Settlement) == 2 * kSeats;
  })) << "a whole deal at the new table";
  EXPECT_TRUE(host.messages.empty()) << "no refusal";
  EXPECT_FALSE(client.Ended());
  EXPECT_EQ(relay->Links(), 3);
}

INSTANTIATE_TEST_SUITE_P(Seats, SeatedAgain,
                         ::testing::Values(CutCase{"closed", LinkRelay::Cut::Close, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// The link freezes as the own seat is given a lead, as when a router stops forwarding: nothing
// passes either way, the player's lead waits in the network, the server answers the turn for
// the seat with another lead and the table goes on until the seat's turn comes round again. The
// client notices nothing (its receive watchdog waits far longer); once the link thaws, the held
// answer reaches the server late and the client takes what was held, and the deal ends with the
// seat kept and the own hand the server's, without a reconnection.
class FrozenLink : public DroppedLink {};

TEST_P(FrozenLink, TheDealGoesOnOnceTheLinkThaws) {
  const Table& table = client.table;
  ASSERT_TRUE(
      RunUntil([&] { return table.HandInProgress && table.MyTurnToPlay && table.OwnTurnLeads; }));
  ASSERT_TRUE(Settle());
  const std::uint8_t ownSeat = table.OwnSeatBit();
  const ServerTag tag = client.transport.StoredTag;
  const server::Table* serverTable = server->TableAt(1);
  ASSERT_NE(serverTable, nullptr);
  const int serverSeat = BitIndex(ownSeat);

  LinkRelay::Link& link = *relay->Latest();
  LinkRelay::Freeze(link);
  // The player leads the highest card; the server, not having it, will lead the lowest for them.
  const auto press = [this](const QString& control, int index) {
    for (ControlEvent kind :
         {ControlEvent::MouseDown, ControlEvent::MouseUp, ControlEvent::Click}) {
      InputEvent event;
      event.kind = kind;
      event.button = mousebutton::kLeft;
      client.OnControlEvent(mainform::kForm.Name(), control, index, event);
    }
  };
  const PlayerRecord& own = table.Players[0];
  const CardWord highest = own.Hand[0].Card;
  ASSERT_NE(CardRank(highest), CardRank(own.Hand[std::size_t(own.CardCount - 1)].Card));
  press(mainform::cardImage0.Name(), own.Hand[0].Picture);
  press(mainform::Operation.Name(), kPlayButton);
  ASSERT_EQ(CardsOf(table.OwnPlaySent), std::vector<CardWord>{highest});
  ASSERT_TRUE(RunUntil([&] { return serverTable->CurrentSeat() != serverSeat; }, 60'000))
      << "the server answers for the seat";
  ASSERT_TRUE(RunUntil(
      [&] {
        return serverTable->CurrentSeat() == serverSeat ||
               serverTable->CurrentPhase() != server::Phase::Playing;
      },
      60'000));
  EXPECT_GT(counted.sent, link.toServerBytes) << "the client's answer waits in the network";
  EXPECT_FALSE(table.MyTurnToPlay);
  EXPECT_TRUE(client.transport.SessionActive);
  relay->Thaw(link);

  ExpectTheServersTable(serverSeat);
  FinishTheDeal();
  EXPECT_EQ(relay->Links(), 1) << "the same link throughout";
  ExpectTheSeatKept(ownSeat, tag, 0);
  ExpectEveryCardOnce(ownSeat);
}

INSTANTIATE_TEST_SUITE_P(Freezes, FrozenLink,
                         ::testing::Values(CutCase{"frozen", LinkRelay::Cut::Close, false},
                                           CutCase{"frozen_through_microsocks",
                                                   LinkRelay::Cut::Close, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tarvel::testing
