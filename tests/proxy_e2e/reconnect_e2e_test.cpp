// A dropped link during a deal, end to end: the client on its real socket adapter plays at the
// reference game server (in this process, on loopback) with three computer players; a relay
// between them stands in for the network and cuts the link mid-deal. The client and the server
// both run on virtual time, moved on together in small steps while the sockets catch up, so a
// whole deal takes a moment.

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>
#include <memory>
#include <set>

#include "client/client.h"
#include "client/session/startup.h"
#include "proxy_e2e/proxyprocess.h"
#include "server/credential.h"
#include "server/gameserver.h"
#include "shell/qtsocket.h"
#include "support/eventloop.h"
#include "support/fakes.h"
#include "wire/dealmessages.h"
#include "wire/messagetype.h"
#include "wire/seats.h"

namespace tarvel::testing {
namespace {

const QByteArray kSecret = "reconnect-test-secret-0123456789";
const QString kRoom = QStringLiteral("新手房");
const QString kName = QStringLiteral("alice");
constexpr int kStepMs = 20;
// The most a step waits for the real sockets.
constexpr int kRealWaitMs = 2000;

// The network between client and server: passes bytes both ways on a loopback port, keeps
// every byte it passed towards the client, and cuts the link when told.
class LinkRelay {
 public:
  enum class Cut {
    Close,  // both ends closed in order: what was sent arrives, then the end
    Reset,  // both ends reset (SO_LINGER 0): the peers see a connection reset
  };

  explicit LinkRelay(std::uint16_t serverPort) : serverPort_(serverPort) {
    listener_.listen(QHostAddress::LocalHost);
    QObject::connect(&listener_, &QTcpServer::newConnection, [this] { Accept(); });
  }
  std::uint16_t Port() const { return listener_.serverPort(); }
  int Links() const { return static_cast<int>(links_.size()); }

  // Cuts the latest link.
  void CutLink(Cut how) {
    Link& link = *links_.back();
    for (QTcpSocket* end : {link.client.get(), link.server.get()}) {
      if (how == Cut::Reset) {
        const linger reset{1, 0};
        ::setsockopt(static_cast<int>(end->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset,
                     sizeof reset);
        end->abort();
      } else {
        end->disconnectFromHost();
      }
    }
  }

  QByteArray toClient;

 private:
  struct Link {
    std::unique_ptr<QTcpSocket> client;
    std::unique_ptr<QTcpSocket> server = std::make_unique<QTcpSocket>();
  };

  void Accept() {
    while (QTcpSocket* accepted = listener_.nextPendingConnection()) {
      auto link = std::make_unique<Link>();
      link->client.reset(accepted);
      QTcpSocket* client = link->client.get();
      QTcpSocket* server = link->server.get();
      // What the client sends before the server end is up waits in the client end.
      const auto toServer = [client, server] {
        if (server->state() == QAbstractSocket::ConnectedState) server->write(client->readAll());
      };
      QObject::connect(client, &QTcpSocket::readyRead, toServer);
      QObject::connect(server, &QTcpSocket::connected, toServer);
      QObject::connect(server, &QTcpSocket::readyRead, [this, client, server] {
        const QByteArray bytes = server->readAll();
        toClient += bytes;
        client->write(bytes);
      });
      QObject::connect(client, &QTcpSocket::disconnected,
                       [server] { server->disconnectFromHost(); });
      QObject::connect(server, &QTcpSocket::disconnected,
                       [client] { client->disconnectFromHost(); });
      server->connectToHost(QHostAddress::LocalHost, serverPort_);
      links_.push_back(std::move(link));
    }
  }

  QTcpServer listener_;
  std::uint16_t serverPort_;
  std::vector<std::unique_ptr<Link>> links_;
};

class ServerTime : public server::ServerClock {
 public:
  std::int64_t NowMs() const override { return now; }
  std::int64_t EpochSeconds() const override { return QDateTime::currentSecsSinceEpoch(); }
  std::int64_t now = 1000;
};

std::vector<Packet> PacketsOf(const QByteArray& bytes, MessageType type) {
  std::vector<Packet> out;
  for (qsizetype at = 0; at + qsizetype(kPacketSize) <= bytes.size(); at += kPacketSize) {
    const Packet p = Packet::FromBytes(bytes.mid(at, kPacketSize));
    if (p.Type() == ToByte(type)) out.push_back(p);
  }
  return out;
}

struct CutCase {
  const char* what;
  LinkRelay::Cut cut;
  bool throughProxy;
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
    config.table.computerPlayers = 3;
    server = std::make_unique<server::GameServer>(config, serverTime);
    ASSERT_TRUE(server->Listen());
    relay = std::make_unique<LinkRelay>(server->Port());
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

  // Both clocks move on by one step; the sockets catch up in between. While a connection is
  // being set up, or the answer to its login is awaited, time waits for the real sockets.
  void Step() {
    WaitFor(
        [this] {
          const int state = socket.State();
          const Transport& net = client.transport;
          return state != socketstate::kResolving && state != socketstate::kConnecting &&
                 !(net.GameLinkUp() && net.LoginPending && net.ReceiveRing.Queued() == 0);
        },
        kRealWaitMs);
    clock.Advance(kStepMs);
    serverTime.now += kStepMs;
    server->Poll();
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
  }
  // Steps until done() holds, for at most boundMs of virtual time; every step's message line is
  // noted.
  bool RunUntil(const std::function<bool()>& done, std::int64_t boundMs = 300'000) {
    for (std::int64_t t = 0; t < boundMs && !done(); t += kStepMs) {
      Step();
      for (const QString& line : client.screen.MainForm()(mainform::Sysmsg, 0).lines)
        notices.insert(line);
    }
    return done();
  }
  // Lets whatever is on its way arrive, without moving time.
  void Settle() {
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
  }
  std::size_t Received(MessageType type) const { return PacketsOf(relay->toClient, type).size(); }

  ServerTime serverTime;
  std::unique_ptr<server::GameServer> server;
  std::unique_ptr<LinkRelay> relay;
  std::unique_ptr<ProxyProcess> proxy;
  VirtualClock clock;
  QtSocket socket;
  FakeLobby lobby;
  FakeSound sound;
  FakeHost host{clock};
  Client client{socket, lobby, sound, host};
  std::set<QString> notices;
};

TEST_P(DroppedLink, TheClientComesBackToItsSeatAndFinishesTheDeal) {
  const Table& table = client.table;
  ASSERT_TRUE(
      RunUntil([&] { return table.HandInProgress && Received(MessageType::PlayNotice) >= 6; }));
  Settle();
  const std::uint8_t ownSeat = table.OwnSeatBit();
  const ServerTag tag = client.transport.StoredTag;
  ASSERT_NE(ownSeat, 0);

  relay->CutLink(GetParam().cut);
  Settle();  // the server sees the drop before it sends anything more
  ASSERT_TRUE(RunUntil([&] { return client.reconnection.Reconnected; }, 60'000));
  EXPECT_TRUE(notices.count(QStringLiteral("正在重新连接服务器... (1/21)")));
  EXPECT_EQ(relay->Links(), 2) << "one attempt was enough";
  // Until the settlement has come and the client has taken every notice of the deal.
  ASSERT_TRUE(RunUntil([&] {
    return Received(MessageType::Settlement) == kSeats &&
           std::size_t(table.PlayMessageCount) == Received(MessageType::PlayNotice);
  }));

  // The same seat, the same tag, and nobody was told to give up.
  EXPECT_EQ(table.OwnSeatBit(), ownSeat);
  EXPECT_EQ(client.transport.StoredTag, tag);
  EXPECT_TRUE(client.transport.SessionActive);
  EXPECT_FALSE(client.reconnection.Active());
  EXPECT_TRUE(host.messages.empty());
  for (std::uint32_t command : lobby.SysCommands()) {
    EXPECT_NE(command, lobbymsg::kRestore) << "the table was not given back";
  }
  EXPECT_EQ(PacketsOf(relay->toClient, MessageType::ReconnectResult).size(), 1u);

  // Nothing lost, nothing twice: every card played once, and each seat's plays and the cards
  // it still holds make up its hand. The client counted the same for the other seats.
  const auto firstDeal = ReadDeal(PacketsOf(relay->toClient, MessageType::Deal).front());
  ASSERT_TRUE(firstDeal && firstDeal->IsFirst());
  std::map<std::uint8_t, int> played;
  std::set<int> cardsSeen;
  for (const Packet& p : PacketsOf(relay->toClient, MessageType::PlayNotice)) {
    const auto notice = ReadPlayNotice(p);
    ASSERT_TRUE(notice);
    played[notice->ActorSeatBit] += static_cast<int>(notice->Cards.size());
    for (CardWord card : notice->Cards) {
      EXPECT_TRUE(cardsSeen.insert(CardNumberOf(card)).second) << "card played twice";
    }
  }
  for (const Packet& p : PacketsOf(relay->toClient, MessageType::Settlement)) {
    const auto settled = ReadSettlement(p);
    ASSERT_TRUE(settled);
    const std::uint8_t seat = settled->SeatBit;
    const int dealt = seat == firstDeal->TenthSeatA || seat == firstDeal->TenthSeatB ? 10 : 9;
    EXPECT_EQ(played[seat] + settled->CardCount, dealt) << "seat " << int(seat);
    // The own hand loses only the plays the client made itself; the server's plays for the
    // seat while it was away are not taken out of it.
    const int position = ScreenPositionOf(seat, ownSeat);
    if (position == 0) continue;
    EXPECT_EQ(table.Players[static_cast<std::size_t>(position)].CardCount, settled->CardCount)
        << "position " << position;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, DroppedLink,
    ::testing::Values(CutCase{"closed", LinkRelay::Cut::Close, false},
                      CutCase{"reset", LinkRelay::Cut::Reset, false},
                      CutCase{"closed_through_microsocks", LinkRelay::Cut::Close, true},
                      CutCase{"reset_through_microsocks", LinkRelay::Cut::Reset, true}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tarvel::testing
