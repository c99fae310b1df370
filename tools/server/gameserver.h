#pragma once
// The TCP side of the server: links, login and reconnection, and the tables they sit at.
// Time comes from a ServerClock, so tests can run the tables on a virtual clock over real
// loopback sockets.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <random>

#include "account.h"
#include "linkgate.h"
#include "table.h"
#include "wire/login.h"

class QTcpServer;
class QTcpSocket;

namespace tarvel::server {

class ServerClock {
 public:
  virtual ~ServerClock() = default;
  virtual std::int64_t NowMs() const = 0;         // monotonic
  virtual std::int64_t EpochSeconds() const = 0;  // wall clock, for credential expiry
};

// The real clocks. With a speed above 1 the monotonic clock runs that many times faster than
// real time (soak runs of whole deals in seconds); the wall clock never does.
class SystemClock : public ServerClock {
 public:
  explicit SystemClock(int speed = 1);
  std::int64_t NowMs() const override;
  std::int64_t EpochSeconds() const override;

 private:
  std::int64_t start_;
  std::int64_t speed_;
};

struct ServerConfig {
  QHostAddress address = QHostAddress::LocalHost;
  quint16 port = 0;
  TableConfig table;
  QByteArray secret;
  std::uint32_t seed = 0;
  LinkLimits limits;
  // A web page for the client's advertising pane, sent with every accepted login; empty: none.
  QString pageAddress;
  // How many times faster than real time the clock runs. The waits that guard the server's
  // links (login, close) stay in real time: a fast game clock must not rush a client's login.
  int clockSpeed = 1;
};

constexpr std::int64_t kLoginWaitMs = 30000;       // a link must log in within this
constexpr std::int64_t kCloseWaitMs = 10000;       // a link let go must be gone by then
constexpr int kMaxPacketsPerSecond = 40;           // more is a flood: the link is dropped
constexpr qint64 kMaxPendingWriteBytes = 1 << 20;  // a reader this slow is dropped
// What a link hands its socket ahead of the reader; the rest waits, in order, and goes as the
// socket drains, so a seat's replay after a reconnection is paced by the reader.
constexpr qint64 kWriteAheadBytes = 16 * static_cast<qint64>(kPacketSize);
constexpr qint64 kReadBufferBytes = 64 * 1024;

class GameServer : public QObject, private TableLinks {
  Q_OBJECT

 public:
  GameServer(ServerConfig config, const ServerClock& clock, QObject* parent = nullptr);
  ~GameServer() override;

  bool Listen();
  quint16 Port() const;
  QString ErrorString() const;

  // Runs the tables up to the clock's time and closes what has timed out.
  void Poll();
  // Tells every seated player the server is going away and closes every link.
  void Shutdown(const QString& notice);

  // The earliest time a table has something to do.
  std::optional<std::int64_t> NextDue() const;
  int TableCount() const { return static_cast<int>(tables_.size()); }
  int LinkCount() const { return static_cast<int>(links_.size()); }
  std::uint64_t LinksAccepted() const { return nextLinkId_ - 1; }
  // Links that have not logged in yet.
  int WaitingLinkCount();
  bool Accepting() const { return !acceptPaused_; }
  const Table* TableAt(int id) const;
  std::map<QString, Account>& Accounts() { return accounts_; }

 private:
  enum class LinkState { AwaitLogin, Seated, Closing };
  struct Link {
    std::uint64_t id = 0;
    QTcpSocket* socket = nullptr;
    QByteArray pending;
    LinkState state = LinkState::AwaitLogin;
    int tableId = -1;
    int seat = -1;
    std::int64_t openedAt = 0;
    std::int64_t closingAt = 0;
    std::int64_t windowStart = 0;
    int windowPackets = 0;
    // The packets written to the socket that have not all left the process yet, oldest first,
    // and how much of the oldest has.
    std::deque<Packet> outgoing;
    qint64 outgoingSent = 0;
    // Packets for the link that wait for its socket to drain, oldest first.
    std::deque<Packet> queued;
    // The link is let go once queued has been written.
    bool closeWhenWritten = false;
  };

  // TableLinks
  void Deliver(int tableId, int seat, const Packet& packet) override;
  void Release(int tableId, int seat) override;

  void OnNewConnection();
  void OnReadyRead(std::uint64_t linkId);
  void ReadPackets(std::uint64_t linkId);
  void OnDisconnected(std::uint64_t linkId);
  void OnBytesWritten(std::uint64_t linkId, qint64 bytes);
  // Every packet goes out through here, so that what never left can be told when a link is lost.
  void Write(Link& link, const Packet& packet);
  // Hands queued packets to the socket while it holds less than kWriteAheadBytes.
  void WriteQueued(Link& link);
  // Bytes for the link not yet out of the process: in its socket and queued.
  static qint64 PendingBytes(const Link& link);
  // Closes the link gracefully once everything queued for it has been written.
  void CloseWhenWritten(Link& link);
  // The seat's packets delivered to link that never left the process (a lost link loses them).
  static std::vector<Packet> Unsent(const Link& link);
  void HandlePacket(Link& link, const Packet& packet);
  void HandleLogin(Link& link, const Packet& packet);
  // Seats an admitted login (or a Reconnect that holds no seat) and answers with a Login result.
  void SeatPlayer(Link& link, const msg::Login& request);
  void HandleReconnect(Link& link, const Packet& packet);
  // A valid login name with a credential that checks out.
  bool Admissible(const msg::Login& login) const;
  // Writes the refusal and lets the link go.
  void Refuse(Link& link, const Packet& answer);
  // Lets go of a link; a seated link's seat hears that its link is lost.
  void Drop(Link& link);
  void Detach(Link& link);
  void MarkClosing(Link& link);
  void Forget(std::uint64_t linkId);
  Link* LinkOf(int tableId, int seat);
  Link* FindLink(std::uint64_t id);
  Table* FindSeat(const QString& name, int* seat);
  void CloseEmptyTables();

  // Admission (see linkgate.h)
  void PruneWaiting();
  void AdmitLink(Link& link);
  void OnAcceptError();
  // Out of file handles: a waiting link gives its handle up, or accepting pauses until one is
  // free again.
  void CheckHandles();
  void OutOfHandles();
  // Pauses accepting while out of handles or while every link of the budget has logged in.
  void UpdateAccepting();

  ServerConfig config_;
  const ServerClock& clock_;
  QTcpServer* listener_;
  std::mt19937 rng_;
  std::map<std::uint64_t, Link> links_;
  std::map<std::pair<int, int>, std::uint64_t> seatLinks_;
  std::map<int, std::unique_ptr<Table>> tables_;
  std::map<QString, Account> accounts_;
  std::uint64_t nextLinkId_ = 1;
  int nextTableId_ = 1;
  std::uint64_t nextPlayerNumber_ = 1;
  int busy_ = 0;  // inside a table call: tables are not closed under its feet
  WaitingLinks waiting_;
  int linkBudget_ = 0;
  bool acceptPaused_ = false;
  bool outOfHandles_ = false;
};

}  // namespace tarvel::server
