#pragma once
// What the server tests share: a recording TableLinks, a virtual clock, packet readers and a
// scripted TCP client.

#include <QByteArray>
#include <QTcpSocket>
#include <functional>
#include <map>
#include <vector>

// The one helper for bytes no builder writes; test_server does not build with tests/ on its
// include path.
#include "../support/rawbytes.h"
#include "server/gameserver.h"
#include "server/table.h"
#include "wire/messagetype.h"
#include "wire/packet.h"

namespace tarvel::server::testing {

using ::tarvel::testing::RawBytes;

inline const QByteArray kSecret = "test-secret-0123456789abcdef";
inline const QString kRoom = QStringLiteral("测试房");

class RecordingLinks : public TableLinks {
 public:
  void Deliver(int, int seat, const Packet& packet) override { sent[seat].push_back(packet); }
  void Release(int, int seat) override { released.push_back(seat); }
  std::vector<Packet> Of(int seat, MessageType type) const;
  std::map<int, std::vector<Packet>> sent;
  std::vector<int> released;
};

class ManualClock : public ServerClock {
 public:
  std::int64_t NowMs() const override { return now; }
  std::int64_t EpochSeconds() const override;
  std::int64_t now = 1000;
};

std::vector<Packet> OfType(const std::vector<Packet>& packets, MessageType type);

// A table of four human seats with accounts, driven on a virtual clock.
struct TableRig {
  explicit TableRig(TableConfig config = {});
  RecordingLinks links;
  std::array<Account, kSeats> accounts;
  std::unique_ptr<Table> table;
  std::int64_t now = 0;
  // Runs the table's events in time order until done() or the bound of game time.
  bool RunUntil(const std::function<bool()>& done, std::int64_t boundMs = 3'600'000);
  static TableConfig Defaults();
};

// Login (or, with type Reconnect, the Reconnect) packet as the client builds it.
Packet LoginPacket(const QString& name, const QString& credential,
                   MessageType type = MessageType::Login, ServerTag tag = {});
QString Credential(const QString& name);

// A client over real loopback TCP that records every packet it receives.
class ScriptedClient {
 public:
  // Connects from `from` when given (any address of 127.0.0.0/8 will do), else from loopback.
  explicit ScriptedClient(quint16 port, const QHostAddress& from = {});
  void Send(const Packet& packet);
  void SendRaw(const QByteArray& bytes);
  // Processes events until pred() holds or a few seconds pass; returns pred().
  bool WaitFor(const std::function<bool()>& pred);
  std::vector<Packet> Received(MessageType type) const;
  bool Disconnected() const { return socket.state() == QAbstractSocket::UnconnectedState; }

  QTcpSocket socket;
  std::vector<Packet> received;

 private:
  QByteArray pending_;
};

}  // namespace tarvel::server::testing
