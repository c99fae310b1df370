#pragma once
// The connection to the game server: the receive ring filled by arriving bytes, the send queue
// filled by SendPacket, and the network duties of the table timer that move packets between
// them and the rest of the client.

#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "client/session/bytering.h"
#include "client/session/loginphase.h"
#include "wire/packet.h"

namespace tarvel {

class Client;

constexpr std::size_t kHandshakeBufferSize = 1024;
constexpr std::uint32_t kSilenceLimit = 5000;  // receive runs without a packet during a deal
constexpr int kConnectWaitMs = 20000;          // how long a connection attempt may take
constexpr int kConnectPollMs = 50;
// How long the server may stay silent after the login (or reconnect) packet: the server drops a
// link that has not logged in after 30 seconds, so an answer is due well within that.
constexpr int kLoginAnswerWaitMs = 20000;

class Transport {
 public:
  explicit Transport(Client& client) : client_(client) {}

  ByteRing ReceiveRing;
  ByteRing SendRing;
  Packet InPacket;
  bool ReceiveToRing = true;
  std::array<std::uint8_t, kHandshakeBufferSize> HandshakeBuffer{};
  std::size_t HandshakeWrite = 0;
  std::size_t HandshakeRead = 0;

  // The login's state; changed only through session/loginphase.h.
  LoginFlag SessionActive;
  LoginFlag LoginPending;
  bool ReceiveBacklog = false;
  std::uint32_t SilenceCount = 0;
  ServerTag StoredTag;
  // The login (or reconnect) packet the login duty sends once connected.
  Packet LoginPacket;
  // Whether LoginPacket has gone out on the current connection. The server takes nothing
  // before it, so until then the send duty sends nothing (a keep-alive queued while the link
  // was down would otherwise come first on the new one).
  LoginFlag LoginSent;
  // Packets refused because the send queue was full (never silently lost).
  int RefusedPackets = 0;

  // Stamps the server tag and queues the packet for the send duty. A chat packet takes
  // the chat's PendingChatText and is dropped when that is empty; a packet that does not fit the
  // full queue is refused.
  void SendPacket(Packet packet);
  // Sends bytes at once, bypassing the queue (login, reconnect, leave).
  bool SendNow(const Packet& packet);
  // The socket is connected and carries the packet stream: not a proxy halfway through its
  // handshake.
  bool GameLinkUp() const;

  // What the socket may hand over now: as much as the receive ring (during a proxy handshake
  // also the handshake buffer) still takes. Whatever the peer sends beyond it waits in the
  // connection, so the client never drops a byte nor ends for a backlog.
  std::size_t ReadRoom() const;
  // Tells the socket the read room; after anything that changes it.
  void UpdateReadRoom();

  void OnDataArrival(const QByteArray& bytes);
  void OnClose();
  void KeepAliveTick();

  // The network duties; each returns after one run. LoginDuty may have to wait for the
  // connection; it calls done once it is over, at once or after the wait.
  void SendDuty();
  void ReceiveDuty();
  void LoginDuty(std::function<void()> done);
  void LinkWatchDuty();
  // Ends the login duty's connect wait without its outcome: the attempt it waited for has been
  // given up (the table closed) or replaced by a new one.
  void AbandonConnectWait();
  // A connection (to the server or the proxy) did not come up within its wait.
  void ConnectionFailed();
  // Sends the login (or reconnect) packet on the link just opened and waits, bounded, for the
  // server to answer anything at all.
  void SendLogin();

  // Empties both rings: the link they belong to is closed.
  void ResetRings();
  // Both rings start again at index 0 for the next deal on the same link, keeping what they
  // hold: the received bytes (undispatched packets, and a packet part-way in, whose framing the
  // rest of the stream depends on) and the queued sends (a chat line typed a moment before).
  void RestartRings();

 private:
  void FinishLogin();
  void PutInRing(QByteArrayView bytes);
  // The server has not answered the login within kLoginAnswerWaitMs.
  void LoginUnanswered();
  Client& client_;
  std::uint64_t connectWait_ = 0;
  // Counts login packets sent, so that a wait for an answer knows its own; and whether anything
  // has arrived since the last one.
  std::uint64_t loginSerial_ = 0;
  bool answered_ = false;
};

}  // namespace tarvel
