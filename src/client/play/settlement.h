#pragma once
// The end of a deal: the server sends one Settlement per seat, and the fourth settles the deal
// on screen in one pass (revealed aces and hands, score sheets, rankings, gold, wins, losses and
// levels, the record file, the countdown to the next deal). Also ContinueOrLeave from the server,
// which ends the game at the table: a player has left, or seats lack the gold to go on.

#include <cstdint>
#include <vector>

#include "wire/dealmessages.h"
#include "wire/seatmessages.h"
#include "wire/packet.h"

namespace tarvel {

class Client;

class Settlement {
 public:
  explicit Settlement(Client& client) : client_(client) {}

  // The messages of the deal being settled, in arrival order, at most one per seat.
  std::vector<msg::Settlement> SettlementBuffer;
  int SettlementCount() const { return static_cast<int>(SettlementBuffer.size()); }

  // Settlement (type 9): the turn clock stops and the score lists are emptied, then the message
  // is settled. A message that cannot be read changes nothing.
  void OnSettlement(const msg::Settlement& sheet);
  // Buffers one seat's message (a second one for the same seat replaces the first) and settles
  // the deal once all four seats have one.
  void SettleDeal(const msg::Settlement& sheet);
  // A new deal has begun: messages of a settlement that never completed are dropped, so they
  // cannot mix with the next deal's.
  void DiscardIncomplete() { SettlementBuffer.clear(); }

  // ContinueOrLeave (type 16) from the server.
  void OnContinueOrLeave(const msg::ContinueOrLeave& notice);

 private:
  void Settle(const std::vector<msg::Settlement>& sheets);
  void SettleSeat(const msg::Settlement& sheet);
  void PlayerLeft(std::uint8_t lost);
  void NotEnoughGold(std::uint8_t lost);
  // Empties position's seat on the table and in the model, as a departure does.
  void VacateSeat(int position);
  int PositionOf(std::uint8_t seatBit) const;
  Client& client_;
};

}  // namespace tarvel
