#pragma once
// What the server told one seat of each deal, tallied from the packets as they arrive: the deal's
// two messages, every play, and the four settlements. Once the deal is settled the tally must add
// up: each seat's plays and the cards it kept make its nine or ten, and no card is played twice.
// A packet lost or sent twice on the way (a link cut, a reconnection) shows here, whatever the
// client made of it.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <set>

#include "wire/packet.h"

namespace tarvel::bots {

class DealTally {
 public:
  void Take(const Packet& packet);

  // The trick the deal has come to: 1 for the first, 0 while the seats declare.
  int Trick() const { return tricks_; }
  // What did not add up since the last call.
  QStringList TakeFaults();

 private:
  void Settled();

  static constexpr int kSeatCount = 4;
  int deals_ = 0;
  int dealMessages_ = 0;
  std::uint8_t tenthA_ = 0;
  std::uint8_t tenthB_ = 0;
  int tricks_ = 0;
  std::array<int, kSeatCount> played_{};
  std::array<int, kSeatCount> kept_{};
  std::array<bool, kSeatCount> settled_{};
  std::set<int> cardsPlayed_;
  QStringList faults_;
};

}  // namespace tarvel::bots
