/*
 * Supplies the server tests with a TableLinks that records deliveries per seat and releases in
 * order, a clock whose milliseconds the test sets, and a rig that seats one account per seat at a
 * table. TableRig::RunUntil moves the virtual time from one due event of the table to the next.
 * ScriptedClient speaks real TCP: its read handler cuts the byte stream into whole packets, and
 * WaitFor spins the Qt event loop until a condition holds or five seconds pass.
 */
#include "fixtures.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include "server/credential.h"
#include "wire/login.h"
#include "wire/packettext.h"

namespace tarvel::server::testing {
namespace {
// Real time that WaitFor allows before it gives up.
constexpr int kWaitMs = 5000;
}

std::vector<Packet> RecordingLinks::Of(int seat, MessageType type) const {
  auto it = sent.find(seat);
  // A seat that was never sent anything gives an empty list.
  return it == sent.end() ? std::vector<Packet>{} : OfType(it->second, type);
}

// Milliseconds are virtual, but epoch seconds follow the wall clock, the same clock Credential
// uses to set its expiry one hour ahead.
std::int64_t ManualClock::EpochSeconds() const { return QDateTime::currentSecsSinceEpoch(); }

std::vector<Packet> OfType(const std::vector<Packet>& packets, MessageType type) {
  std::vector<Packet> out;
  for (const Packet& p : packets) {
    if (p.Type() == ToByte(type)) out.push_back(p);
  }
  return out;
}

TableConfig TableRig::Defaults() {
  TableConfig c;
  c.room = kRoom;
  c.missedTurnLimit = 0;
  return c;
}

TableRig::TableRig(TableConfig config) {
  table = std::make_unique<Table>(7, std::move(config), links, 42, now);
  for (int s = 0; s < kSeats; ++s) {
    accounts[s] = NewAccount(QStringLiteral("p%1").arg(s), s + 1);
    table->SeatHuman(s, &accounts[s], {static_cast<std::uint8_t>(0x10 + s), 0x22}, now);
  }
}

// Returns false when nothing is due or the next event lies past the bound; std::max keeps the
// clock from going back when an event is already overdue.
bool TableRig::RunUntil(const std::function<bool()>& done, std::int64_t boundMs) {
  const std::int64_t end = now + boundMs;
  while (!done()) {
    const auto due = table->NextDue();
    if (!due || *due > end) return false;
    now = std::max(now, *due);
    table->Advance(now);
  }
  return true;
}

Packet LoginPacket(const QString& name, const QString& credential, MessageType type,
                   ServerTag tag) {
  // When BuildLogin gives nothing, a bare Login packet is sent instead, so refusal cases can still
  // send something.
  Packet p = BuildLogin({name, credential}).value_or(Packet(ToByte(MessageType::Login)));
  if (type == MessageType::Reconnect) return AsReconnect(p, tag);
  p.SetTag(tag);
  return p;
}

QString Credential(const QString& name) {
  return IssueCredential(kSecret, name, kRoom, QDateTime::currentSecsSinceEpoch() + 3600);
}

ScriptedClient::ScriptedClient(quint16 port, const QHostAddress& from) {
  QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
    pending_.append(socket.readAll());
    // Only whole packets are taken; a partial tail stays in pending_ until the next read completes
    // it.
    while (pending_.size() >= static_cast<qsizetype>(kPacketSize)) {
      received.push_back(Packet::FromBytes(pending_.left(kPacketSize)));
      pending_.remove(0, kPacketSize);
    }
  });
  // Binding before connecting chooses the source address the server sees.
  if (!from.isNull()) socket.bind(from);
  socket.connectToHost(QHostAddress::LocalHost, port);
  WaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; });
}

void ScriptedClient::Send(const Packet& packet) { SendRaw(packet.ToByteArray()); }

void ScriptedClient::SendRaw(const QByteArray& bytes) {
  socket.write(bytes);
  socket.flush();
}

bool ScriptedClient::WaitFor(const std::function<bool()>& pred) {
  QElapsedTimer t;
  t.start();
  while (!pred() && t.elapsed() < kWaitMs) {
    // Each pass blocks for at most 20 ms waiting for events, then checks pred again.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  // pred is checked once more, so a condition that became true on the last pass still counts.
  return pred();
}

std::vector<Packet> ScriptedClient::Received(MessageType type) const {
  return OfType(received, type);
}

}  // namespace tarvel::server::testing
