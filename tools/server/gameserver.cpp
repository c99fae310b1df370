/*
 * Runs the TCP side of the game server: it accepts links, logs players in with seat credentials,
 * seats them at tables and passes packets between sockets and tables. Each Link moves from
 * AwaitLogin to Seated to Closing; links_ holds them by id, and seatLinks_ maps a (table, seat)
 * pair to the link that currently serves it. Tables call back through Deliver and Release, while
 * Poll advances tables on the clock and drops links that waited too long. busy_ stops
 * CloseEmptyTables from erasing a table while a call into a table is still on the stack. Admission
 * keeps links within a budget by making waiting links give way and pausing accept when handles run
 * out.
 */
#include "gameserver.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>

#include "credential.h"
#include "scoring.h"
#include "wire/login.h"
#include "wire/messagetype.h"

namespace tarvel::server {

Q_LOGGING_CATEGORY(lcServer, "tarvel.server", QtWarningMsg)

namespace {

// Packets are counted in fixed windows of 1000 ms from the window's first packet.
constexpr std::int64_t kFloodWindowMs = 1000;

// Marks the server busy while a table runs, so that a link closing on the way cannot close
// that table.
class BusyScope {
 public:
  // This is a counter, not a flag, so nested scopes keep the server busy until the outermost one
  // ends.
  explicit BusyScope(int& busy) : busy_(busy) { ++busy_; }
  ~BusyScope() { --busy_; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  int& busy_;
};

// Login and Reconnect are missing here, so a second login on a seated link drops it.
bool AcceptedAfterLogin(std::uint8_t type) {
  switch (static_cast<MessageType>(type)) {
    case MessageType::Declaration:
    case MessageType::PlayRequest:
    case MessageType::ContinueOrLeave:
    case MessageType::ChatMessage:
    case MessageType::KeepAlive:
      return true;
    default:
      return false;
  }
}

Packet LoginRefusal(std::uint8_t code) {
  msg::LoginResult refusal;
  refusal.Result = code;
  return BuildLoginResult(refusal);
}

std::int64_t MonotonicReading() {
  static_assert(sizeof(qint64) == sizeof(std::int64_t));
  QElapsedTimer t;  // the monotonic clock's reading, not a measured interval
  t.start();
  return t.msecsSinceReference();
}

}  // namespace

// A speed below 1 is raised to 1.
SystemClock::SystemClock(int speed) : start_(MonotonicReading()), speed_(std::max(1, speed)) {}

// Example: with speed 10, two real seconds after start the reading is start_ + 20000.
std::int64_t SystemClock::NowMs() const { return start_ + (MonotonicReading() - start_) * speed_; }

// Epoch seconds are not scaled by speed, so credential expiry always follows real time.
std::int64_t SystemClock::EpochSeconds() const { return QDateTime::currentSecsSinceEpoch(); }

GameServer::GameServer(ServerConfig config, const ServerClock& clock, QObject* parent)
    : QObject(parent),
      config_(std::move(config)),
      clock_(clock),
      listener_(new QTcpServer(this)),
      rng_(config_.seed),
      waiting_(config_.limits) {
  connect(listener_, &QTcpServer::newConnection, this, &GameServer::OnNewConnection);
  connect(listener_, &QTcpServer::acceptError, this, &GameServer::OnAcceptError);
}

GameServer::~GameServer() {
  for (auto& [id, link] : links_) {
    // Signals are cut before the abort so the closing socket does not call back into a server that
    // is being destroyed.
    link.socket->disconnect(this);
    link.socket->abort();
  }
}

bool GameServer::Listen() {
  // An openLinks of 0 or less means the budget comes from OpenLinkBudget().
  linkBudget_ = config_.limits.openLinks > 0 ? config_.limits.openLinks : OpenLinkBudget();
  // A burst of connections larger than the default backlog (50) would wait in the kernel for a
  // retry of a second or more.
  listener_->setListenBacklogSize(std::max(50, config_.limits.waitingTotal));
  return listener_->listen(config_.address, config_.port);
}
quint16 GameServer::Port() const { return listener_->serverPort(); }
QString GameServer::ErrorString() const { return listener_->errorString(); }

const Table* GameServer::TableAt(int id) const {
  auto it = tables_.find(id);
  return it == tables_.end() ? nullptr : it->second.get();
}

GameServer::Link* GameServer::FindLink(std::uint64_t id) {
  auto it = links_.find(id);
  return it == links_.end() ? nullptr : &it->second;
}

GameServer::Link* GameServer::LinkOf(int tableId, int seat) {
  auto it = seatLinks_.find({tableId, seat});
  // This gives null when the seat has no link, or when its link id is no longer in links_.
  return it == seatLinks_.end() ? nullptr : FindLink(it->second);
}

Table* GameServer::FindSeat(const QString& name, int* seat) {
  for (auto& [id, table] : tables_) {
    const int s = table->SeatOf(name);
    // Only human seats count, so a computer seat never matches a login.
    if (s >= 0 && table->IsHuman(s)) {
      *seat = s;
      return table.get();
    }
  }
  return nullptr;
}

void GameServer::Poll() {
  const std::int64_t now = clock_.NowMs();
  {
    BusyScope busy(busy_);
    for (auto& [id, table] : tables_) table->Advance(now);
  }
  std::vector<std::uint64_t> late;
  for (auto& [id, link] : links_) {
    const std::int64_t speed = std::max(1, config_.clockSpeed);
    // The limits are multiplied by the clock speed because NowMs runs that many times faster,
    // which keeps the waits in real milliseconds.
    const bool loginLate =
        link.state == LinkState::AwaitLogin && now - link.openedAt > kLoginWaitMs * speed;
    const bool closeLate =
        link.state == LinkState::Closing && now - link.closingAt > kCloseWaitMs * speed;
    // Ids are collected first because Drop erases from links_ while the map is being walked.
    if (loginLate || closeLate) late.push_back(id);
  }
  for (std::uint64_t id : late) {
    // Each id is looked up again because an earlier drop may already have removed that link.
    if (Link* link = FindLink(id)) Drop(*link);
  }
  CheckHandles();
  CloseEmptyTables();
}

std::optional<std::int64_t> GameServer::NextDue() const {
  std::optional<std::int64_t> next;
  for (const auto& [id, table] : tables_) {
    // The earliest due time over all tables wins; the result is nullopt when no table has one.
    if (auto due = table->NextDue(); due && (!next || *due < *next)) next = due;
  }
  return next;
}

void GameServer::CloseEmptyTables() {
  // While a table call is on the stack nothing is erased; a later call cleans up.
  if (busy_ > 0) return;
  for (auto it = tables_.begin(); it != tables_.end();) {
    if (!it->second->HasHumans()) {
      it = tables_.erase(it);
    } else {
      ++it;
    }
  }
}

void GameServer::Shutdown(const QString& notice) {
  {
    BusyScope busy(busy_);
    for (auto& [id, table] : tables_) table->Close(notice);
  }
  // Ids are copied for the same reason as in Poll: Drop erases links_ entries.
  std::vector<std::uint64_t> ids;
  for (auto& [id, link] : links_) ids.push_back(id);
  for (std::uint64_t id : ids) {
    if (Link* link = FindLink(id)) Drop(*link);
  }
  // Tables go after every link is dropped, so their OnLinkLost calls still found them.
  tables_.clear();
  listener_->close();
}

// ---------------------------------------------------------------------------------------------
// Links

void GameServer::OnNewConnection() {
  while (QTcpSocket* socket = listener_->nextPendingConnection()) {
    // Ids only grow, so a stale id captured in a lambda never matches a newer link.
    const std::uint64_t id = nextLinkId_++;
    Link& link = links_[id];
    link.id = id;
    link.socket = socket;
    link.openedAt = clock_.NowMs();
    link.windowStart = link.openedAt;
    socket->setReadBufferSize(kReadBufferBytes);
    // Packets are small and each one matters at once: no waiting to coalesce them.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, [this, id] { OnReadyRead(id); });
    connect(socket, &QTcpSocket::disconnected, this, [this, id] { OnDisconnected(id); });
    connect(socket, &QTcpSocket::bytesWritten, this,
            [this, id](qint64 bytes) { OnBytesWritten(id, bytes); });
    AdmitLink(link);
    // Bytes already waiting on a fresh socket are read now rather than left for a later readyRead.
    if (socket->bytesAvailable() > 0) OnReadyRead(id);
  }
  CheckHandles();
}

void GameServer::OnReadyRead(std::uint64_t linkId) {
  {
    BusyScope busy(busy_);
    ReadPackets(linkId);
  }
  // This runs after the busy scope has ended, so empty tables can be erased here.
  CloseEmptyTables();
  UpdateAccepting();  // with this login, no waiting link may be left to give way
}

void GameServer::ReadPackets(std::uint64_t linkId) {
  Link* link = FindLink(linkId);
  // Reading stops when the link is gone or closing, even if bytes remain.
  while (link && link->state != LinkState::Closing && link->socket->bytesAvailable() > 0) {
    link->pending.append(
        link->socket->read(static_cast<qint64>(kPacketSize) - link->pending.size()));
    if (link->pending.size() < static_cast<qsizetype>(kPacketSize)) break;
    const Packet packet = Packet::FromBytes(link->pending);
    link->pending.clear();

    const std::int64_t now = clock_.NowMs();
    if (now - link->windowStart >= kFloodWindowMs) {
      link->windowStart = now;
      link->windowPackets = 0;
    }
    // The packet after kMaxPacketsPerSecond within one window drops the link.
    if (++link->windowPackets > kMaxPacketsPerSecond) {
      qCInfo(lcServer) << "link" << linkId << "floods; dropped";
      Drop(*link);
      break;
    }
    HandlePacket(*link, packet);
    link = FindLink(linkId);  // handling may have let it go
  }
}

void GameServer::HandlePacket(Link& link, const Packet& packet) {
  const std::uint8_t type = packet.Type();
  if (link.state == LinkState::AwaitLogin) {
    if (type == ToByte(MessageType::Login)) {
      HandleLogin(link, packet);
    } else if (type == ToByte(MessageType::Reconnect)) {
      HandleReconnect(link, packet);
    } else {
      qCInfo(lcServer) << "link" << link.id << "sent type" << type << "before logging in";
      // Any type other than Login or Reconnect before login closes the link.
      Drop(link);
    }
    return;
  }
  if (!AcceptedAfterLogin(type)) {
    qCInfo(lcServer) << "link" << link.id << "sent type" << type << "out of order";
    Drop(link);
    return;
  }
  auto it = tables_.find(link.tableId);
  // A packet for a table that no longer exists is ignored.
  if (it != tables_.end()) it->second->OnPacket(link.seat, packet, clock_.NowMs());
}

bool GameServer::Admissible(const msg::Login& login) const {
  return ValidLoginName(login.LoginName) &&
         CheckCredential(config_.secret, login.LoginName, config_.table.room, login.SeatCredential,
                         clock_.EpochSeconds());
}

void GameServer::Write(Link& link, const Packet& packet) {
  link.queued.push_back(packet);
  WriteQueued(link);
}

void GameServer::WriteQueued(Link& link) {
  // Sending stops once the socket holds kWriteAheadBytes; the rest stays in queued until
  // bytesWritten frees room.
  while (!link.queued.empty() && link.socket->bytesToWrite() < kWriteAheadBytes) {
    link.outgoing.push_back(link.queued.front());
    link.queued.pop_front();
    // The packet is also kept in outgoing until bytesWritten confirms it in full, so Unsent can
    // still return it.
    link.socket->write(link.outgoing.back().ToByteArray());
  }
  // The disconnect waits until queued is empty, so a refusal goes out before the close.
  if (link.queued.empty() && link.closeWhenWritten) {
    link.closeWhenWritten = false;
    link.socket->disconnectFromHost();  // after what has been written
  }
}

qint64 GameServer::PendingBytes(const Link& link) {
  // Queued packets count at full size, and packets still in the socket count as its bytesToWrite.
  return link.socket->bytesToWrite() +
         static_cast<qint64>(link.queued.size()) * static_cast<qint64>(kPacketSize);
}

void GameServer::CloseWhenWritten(Link& link) {
  link.closeWhenWritten = true;
  WriteQueued(link);
}

void GameServer::OnBytesWritten(std::uint64_t linkId, qint64 bytes) {
  Link* link = FindLink(linkId);
  if (!link) return;
  const auto size = static_cast<qint64>(kPacketSize);
  link->outgoingSent += bytes;
  // Example: one and a half packets written pops one, and the half carries over toward the next.
  while (!link->outgoing.empty() && link->outgoingSent >= size) {
    link->outgoing.pop_front();
    link->outgoingSent -= size;
  }
  WriteQueued(*link);
}

std::vector<Packet> GameServer::Unsent(const Link& link) {
  std::vector<Packet> unsent;
  // A packet partly out counts as not sent: the client drops a partial packet with its link.
  for (const auto* packets : {&link.outgoing, &link.queued}) {
    for (const Packet& p : *packets) {
      const auto type = static_cast<MessageType>(p.Type());
      // Packets of type Login and ReconnectResult are left out; the rest keep their write order,
      // with outgoing before queued.
      if (type != MessageType::Login && type != MessageType::ReconnectResult) unsent.push_back(p);
    }
  }
  return unsent;
}

void GameServer::Refuse(Link& link, const Packet& answer) {
  Write(link, answer);
  // Marking the link closing at once stops ReadPackets from handling anything more on it.
  MarkClosing(link);
  CloseWhenWritten(link);
}

void GameServer::HandleLogin(Link& link, const Packet& packet) {
  const std::optional<msg::Login> request = ReadLogin(packet);
  if (!request || !Admissible(*request)) {
    qCInfo(lcServer) << "login refused for link" << link.id;
    Refuse(link, LoginRefusal(login::kRejected));
    return;
  }
  SeatPlayer(link, *request);
}

void GameServer::SeatPlayer(Link& link, const msg::Login& request) {
  const QString& name = request.LoginName;
  int seat = -1;
  // An account is made only on the first login of a name and then kept by the server, so gold and
  // counts carry over to later logins.
  auto [account, fresh] = accounts_.try_emplace(name);
  if (fresh) account->second = NewAccount(name, nextPlayerNumber_++);
  if (Table* seated = FindSeat(name, &seat)) {
    // A seat in a deal comes back only by Reconnect. Between deals a fresh login (a client
    // that reconnected before its old link was seen to close) takes the place of the old one.
    if (seated->DealInProgress()) {
      Refuse(link, LoginRefusal(login::kCannotStart));
      return;
    }
    // Between deals, an older link for the same seat is dropped before seating again.
    if (Link* old = LinkOf(seated->Id(), seat)) Drop(*old);
  }
  // The gold check comes after any old link is dropped, so a refused player also loses that link.
  if (account->second.gold < MinimumGold(config_.table.figure)) {
    Refuse(link, LoginRefusal(login::kCannotStart));
    return;
  }
  Table* table = nullptr;
  // The first table in tables_ order that can take a player is used; a new table is made only when
  // none can.
  for (auto& [id, t] : tables_) {
    if (t->CanSeat()) {
      table = t.get();
      break;
    }
  }
  if (!table) {
    const int id = nextTableId_++;
    auto created = std::make_unique<Table>(id, config_.table, static_cast<TableLinks&>(*this),
                                           static_cast<std::uint32_t>(rng_()), clock_.NowMs());
    table = created.get();
    tables_.emplace(id, std::move(created));
  }
  ServerTag tag;
  // The tag is drawn again while it equals the default ServerTag, so a seated player never gets
  // that value.
  do {
    const auto r = static_cast<std::uint16_t>(rng_());
    tag = {static_cast<std::uint8_t>(r >> 8), static_cast<std::uint8_t>(r & 0xFF)};
  } while (tag == ServerTag{});
  ++account->second.logins;

  msg::LoginResult accepted;
  accepted.Result = login::kAccepted;
  // Values are clamped into a byte; for example turnSeconds 300 goes out as 255, and 0 as 1.
  accepted.TurnSeconds = static_cast<std::uint8_t>(std::clamp(config_.table.turnSeconds, 1, 255));
  accepted.MissedTurnLimit =
      static_cast<std::uint8_t>(std::clamp(config_.table.missedTurnLimit, 0, 255));
  accepted.PageAddress = config_.pageAddress;
  Packet result = BuildLoginResult(accepted);
  result.SetTag(tag);
  // The LoginResult is written before SeatHuman, so the client gets it ahead of anything the table
  // sends.
  Write(link, result);

  const int s = table->PickFreeSeat();
  link.state = LinkState::Seated;
  link.tableId = table->Id();
  link.seat = s;
  // The seat is mapped to this link before SeatHuman, so packets the table sends while seating
  // reach it.
  seatLinks_[{table->Id(), s}] = link.id;
  table->SeatHuman(s, &account->second, tag, clock_.NowMs());
  qCInfo(lcServer) << "player seated at table" << table->Id() << "seat" << s;
}

void GameServer::HandleReconnect(Link& link, const Packet& packet) {
  const std::optional<msg::Reconnect> request = ReadReconnect(packet);
  if (!request || !Admissible(request->Request)) {
    qCInfo(lcServer) << "reconnection refused for link" << link.id;
    Refuse(link, BuildReconnectResult({0}));
    return;
  }
  int seat = -1;
  Table* table = FindSeat(request->Request.LoginName, &seat);
  if (!table) {
    // A client that has once reconnected keeps its login packet as a Reconnect and sends it so
    // when the lobby seats it again: with no seat to restore, it is a login, answered as one.
    SeatPlayer(link, request->Request);
    return;
  }
  // The tag given at login must match, along with the credential.
  if (!table->CanRestore(seat) || request->Tag != table->TagOf(seat)) {
    Refuse(link, BuildReconnectResult({0}));
    return;
  }
  // A link not yet seen to go: what it never sent follows the result.
  std::vector<Packet> unsent;
  if (Link* old = LinkOf(table->Id(), seat)) {
    unsent = Unsent(*old);
    // The old link is detached and marked closing before the abort, so its disconnect does not
    // report the seat lost.
    Detach(*old);
    MarkClosing(*old);
    old->socket->abort();
  }
  // The one packet without a tag.
  Write(link, BuildReconnectResult({reconnect::kAccepted}));
  // Packets the old link never sent follow the result in their original order.
  for (const Packet& p : unsent) Write(link, p);
  link.state = LinkState::Seated;
  link.tableId = table->Id();
  link.seat = seat;
  seatLinks_[{table->Id(), seat}] = link.id;
  table->Restore(seat, clock_.NowMs());
}

void GameServer::Detach(Link& link) {
  if (link.state == LinkState::Seated) {
    auto it = seatLinks_.find({link.tableId, link.seat});
    // The mapping is erased only if it still names this link, since a newer link may already hold
    // the seat.
    if (it != seatLinks_.end() && it->second == link.id) seatLinks_.erase(it);
  }
  link.tableId = -1;
  link.seat = -1;
}

void GameServer::MarkClosing(Link& link) {
  link.state = LinkState::Closing;
  link.closingAt = clock_.NowMs();
}

void GameServer::Drop(Link& link) {
  // Values are copied first because Forget may erase the link record that link refers to.
  const int tableId = link.tableId;
  const int seat = link.seat;
  const bool seated = link.state == LinkState::Seated;
  const std::uint64_t id = link.id;
  std::vector<Packet> unsent = Unsent(link);
  Detach(link);
  MarkClosing(link);
  link.socket->abort();
  Forget(id);
  if (seated) {
    auto it = tables_.find(tableId);
    if (it != tables_.end()) {
      BusyScope busy(busy_);
      // The table receives the packets that never went out, to pass to the seat when it
      // reconnects.
      it->second->OnLinkLost(seat, clock_.NowMs(), std::move(unsent));
    }
  }
}

void GameServer::Forget(std::uint64_t linkId) {
  Link* link = FindLink(linkId);
  if (!link) return;
  // Signals are cut before deleteLater, so a late disconnected signal cannot reach a forgotten id.
  link->socket->disconnect(this);
  link->socket->deleteLater();
  links_.erase(linkId);
  waiting_.Remove(linkId);
  outOfHandles_ = false;  // its handle is free now
  UpdateAccepting();
}

void GameServer::OnDisconnected(std::uint64_t linkId) {
  Link* link = FindLink(linkId);
  if (!link) return;
  const int tableId = link->tableId;
  const int seat = link->seat;
  const bool seated = link->state == LinkState::Seated;
  // What the server wrote that never went out (the socket drops it as it closes) is the
  // seat's to get on a reconnection, like everything after.
  std::vector<Packet> unsent = Unsent(*link);
  Detach(*link);
  Forget(linkId);
  if (seated) {
    auto it = tables_.find(tableId);
    if (it != tables_.end()) {
      BusyScope busy(busy_);
      it->second->OnLinkLost(seat, clock_.NowMs(), std::move(unsent));
    }
  }
  CloseEmptyTables();
}

// ---------------------------------------------------------------------------------------------
// TableLinks

void GameServer::Deliver(int tableId, int seat, const Packet& packet) {
  Link* link = LinkOf(tableId, seat);
  // Packets for a seat with no live link, or a closing one, are discarded.
  if (!link || link->state == LinkState::Closing) return;
  // A link whose backlog exceeds kMaxPendingWriteBytes is cut off instead of being sent more.
  if (PendingBytes(*link) > kMaxPendingWriteBytes) {
    // Dropped from the event loop, not from inside the table that is sending.
    const std::uint64_t id = link->id;
    Detach(*link);
    MarkClosing(*link);
    QMetaObject::invokeMethod(
        this,
        [this, id, tableId, seat, unsent = Unsent(*link)]() mutable {
          // The link may already be gone by the time the queued call runs.
          if (Link* l = FindLink(id)) l->socket->abort();
          auto it = tables_.find(tableId);
          if (it != tables_.end()) {
            BusyScope busy(busy_);
            it->second->OnLinkLost(seat, clock_.NowMs(), std::move(unsent));
          }
          CloseEmptyTables();
        },
        Qt::QueuedConnection);
    return;
  }
  Write(*link, packet);
}

void GameServer::Release(int tableId, int seat) {
  // After Release, later Deliver calls for this seat find no link, and the link closes once its
  // queue is written.
  Link* link = LinkOf(tableId, seat);
  if (!link) return;
  Detach(*link);
  MarkClosing(*link);
  CloseWhenWritten(*link);
}

// ---------------------------------------------------------------------------------------------
// Admission

int GameServer::WaitingLinkCount() {
  PruneWaiting();
  return waiting_.Count();
}

void GameServer::PruneWaiting() {
  waiting_.Prune([this](std::uint64_t id) {
    const Link* link = FindLink(id);
    if (!link) return WaitingLinks::Fate::Gone;
    switch (link->state) {
      case LinkState::AwaitLogin:
        return WaitingLinks::Fate::Waiting;
      case LinkState::Seated:
        return WaitingLinks::Fate::LoggedIn;
      // A closing link counts as gone for the waiting list.
      case LinkState::Closing:
        break;
    }
    return WaitingLinks::Fate::Gone;
  });
}

void GameServer::AdmitLink(Link& link) {
  PruneWaiting();
  const std::uint64_t id = link.id;
  // A positive excess is how many links over the budget must give way; Admit returns the ids to
  // drop.
  const int excess = LinkCount() - linkBudget_;
  for (std::uint64_t victim : waiting_.Admit(id, PeerKey(link.socket->peerAddress()), excess)) {
    qCInfo(lcServer) << "link" << victim << "gives way to link" << id << "before logging in";
    if (Link* old = FindLink(victim)) Drop(*old);
  }
}

void GameServer::OnAcceptError() {
  // After a failed accept the listener has paused, so the flag follows it.
  acceptPaused_ = true;  // the listener pauses itself
  qCInfo(lcServer) << "accept failed:" << listener_->errorString();
  OutOfHandles();
}

void GameServer::CheckHandles() {
  if (!listener_->isListening()) return;
  // Qt retries a failing accept at once, so a server out of handles would spin on it.
  if (DescriptorFree(listener_->socketDescriptor())) {
    outOfHandles_ = false;
    UpdateAccepting();
  } else if (!outOfHandles_) {
    OutOfHandles();
  }
}

void GameServer::OutOfHandles() {
  qCInfo(lcServer) << "out of handles";
  outOfHandles_ = true;
  PruneWaiting();
  // Dropping one waiting link frees a handle for the next newcomer.
  if (const auto victim = waiting_.Victim()) {
    if (Link* old = FindLink(*victim)) Drop(*old);  // its handle goes to the next newcomer
  }
  UpdateAccepting();
}

void GameServer::UpdateAccepting() {
  if (!listener_->isListening()) return;
  PruneWaiting();
  // The listener counts as full when handles are out, or when the budget is reached and no waiting
  // link is left to give way.
  const bool full = outOfHandles_ || (LinkCount() >= linkBudget_ && waiting_.Count() == 0);
  if (full && !acceptPaused_) {
    qCInfo(lcServer) << "no handle to spare for a new link; accepting paused";
    listener_->pauseAccepting();
    acceptPaused_ = true;
  } else if (!full && acceptPaused_) {
    listener_->resumeAccepting();
    acceptPaused_ = false;
  }
}

}  // namespace tarvel::server
