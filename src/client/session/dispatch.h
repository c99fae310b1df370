#pragma once
// Dispatch of received packets, and the session messages that manage the seat and the table's
// membership: the login result, players joining and leaving, exit notices and ready marks.

#include <QString>
#include <array>

#include "wire/packet.h"

namespace tarvel {

class Client;

// The operator's web site, named in the welcome line.
inline const QString kOperatorSiteAddress = QStringLiteral("www.tarvel.example");

// The ready-mark picture tier of a player's gold: 0 below 20000, 1 below 60000, 2 otherwise.
int ReadyTier(double gold);

class Dispatch {
 public:
  explicit Dispatch(Client& client) : client_(client) {}

  // Records the server tag (except from a reconnect result), then runs the handler of the
  // packet's type; unknown types are ignored.
  void HandlePacket(const Packet& packet);

  void LoginResult(const Packet& packet);
  void PlayerJoin(const Packet& packet);
  void PlayerLeave(const Packet& packet);
  void ExitNotice(const Packet& packet);
  void ReadyMark(const Packet& packet);

  // Gives every seated player a voice set, never the same one twice within a gender.
  void AssignVoices();

 private:
  using UsedSets = std::array<bool, 4>;
  void AssignVoice(int position, UsedSets& usedMale, UsedSets& usedFemale);
  // A player who sits down after the voices were given out gets a set no other player of the
  // same gender uses.
  void AssignLateVoice(int position);
  bool OtherReadyMarksShown();
  // The reset run when the table fills or everybody is ready for a new game.
  void PrepareTable();
  Client& client_;
};

}  // namespace tarvel
