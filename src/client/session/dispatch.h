#pragma once
// Dispatch of received packets, and the session messages that manage the seat and the table's
// membership: the login result, players joining and leaving, exit notices and ready marks.

#include <QString>

#include "client/session/droplog.h"
#include "wire/packet.h"
#include "wire/servermessage.h"

namespace tarvel {

class Client;

// The operator's web site, named in the welcome line.
inline const QString kOperatorSiteAddress = QStringLiteral("www.tarvel.example");

// The ready-mark picture tier of a player's gold: 0 below 20000, 1 below 60000, 2 otherwise.
int ReadyTier(double gold);

class Dispatch {
 public:
  explicit Dispatch(Client& client) : client_(client) {}

  // Records the server tag (except from a reconnect result), reads the packet once and hands
  // the message to its owner; unknown types are ignored, unreadable ones dropped and logged.
  void HandlePacket(const Packet& packet);

  // Logs a received message that is dropped: unreadable, or one the table cannot take now.
  void Drop(MessageType type, const char* reason);

  void OnLoginResult(const msg::LoginResult& result);
  void OnPlayerJoin(const msg::PlayerJoin& join);
  void OnPlayerLeave(const msg::PlayerLeave& leave);
  void OnExitNotice(const msg::ExitNotice& notice);
  void OnReadyMark(const msg::ReadyMark& mark);

 private:
  bool OtherReadyMarksShown();
  // The reset run when the table fills or everybody is ready for a new game.
  void PrepareTable();
  // One overload per message: each hands the message to the subsystem that owns it.
  void Deliver(const msg::Unknown&) {}
  void Deliver(const msg::Malformed& malformed);
  void Deliver(const msg::LoginResult& m) { OnLoginResult(m); }
  void Deliver(const msg::ReconnectResult& m);
  void Deliver(const msg::PlayerJoin& m) { OnPlayerJoin(m); }
  void Deliver(const msg::PlayerLeave& m) { OnPlayerLeave(m); }
  void Deliver(const msg::ExitNotice& m) { OnExitNotice(m); }
  void Deliver(const msg::ReadyMark& m) { OnReadyMark(m); }
  void Deliver(const msg::Deal& m);
  void Deliver(const msg::DeclarePrompt& m);
  void Deliver(const msg::Declaration& m);
  void Deliver(const msg::PlayNotice& m);
  void Deliver(const msg::Settlement& m);
  void Deliver(const msg::ContinueOrLeave& m);
  void Deliver(const msg::ChatMessage& m);
  Client& client_;
  DropLog drops_;
};

}  // namespace tarvel
