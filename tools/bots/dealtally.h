#pragma once
// What the server told one seat of each deal, tallied from the packets as they arrive: the deal's
// two messages, every play, and the four settlements. Once the deal is settled the tally must add
// up: each seat's plays and the cards it kept make its nine or ten, and no card is played twice.
// A packet lost or sent twice on the way (a link cut, a reconnection) shows here, whatever the
// client made of it.
// It also judges the seat's answers to another seat's play by the teams the settlement shows (the
// holders of the red aces against the others): a pass on an opponent's play the hand could beat,
// and a play over a partner's. Each is also counted apart when the seat could know the team from
// the declarations and its own red aces, where a sound judgement never errs.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "wire/cards.h"
#include "wire/packet.h"

namespace tarvel::bots {

// The seat's answers to another seat's play, over its settled deals.
struct FollowTally {
  int follows = 0;           // answers judged
  int passedOnOpponent = 0;  // passes on an opponent's play that the hand could beat
  int passedOnKnown = 0;     // of them, with the opponent known
  int overPartner = 0;       // plays over a partner's play
  int overKnownPartner = 0;  // of them, with the partner known
  FollowTally& operator+=(const FollowTally& o);
};

class DealTally {
 public:
  void Take(const Packet& packet);

  // The trick the deal has come to: 1 for the first, 0 while the seats declare.
  int Trick() const { return tricks_; }
  // What did not add up since the last call.
  QStringList TakeFaults();
  const FollowTally& Follows() const { return follows_; }

 private:
  void Settled();
  void Noticed(std::uint8_t actor, std::uint8_t next, bool startsTrick, int playType,
               const std::vector<CardWord>& cards);
  // The position of a seat bit as the own seat sees it.
  int PositionOf(std::uint8_t seatBit) const;

  // An answer of the own seat to another seat's play, judged once the teams are known.
  struct Follow {
    int seat = 0;  // whose play it was
    bool beatable = false;
    bool known = false;  // the own seat could know that seat's team
    bool passed = false;
  };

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

  std::uint8_t ownBit_ = 0;
  std::vector<CardWord> hand_;               // what the own seat holds now, highest first
  std::uint8_t ownAces_ = 0;                 // taken when the play begins
  std::array<int, 2> aceSeats_{-1, -1};      // seats that revealed the ace of hearts, of diamonds
  std::array<bool, kSeatCount> answered_{};  // seats that answered a declaration offer
  std::array<bool, kSeatCount> redSeat_{};   // from the settlement sheets
  int topSeat_ = -1;                         // whose play is on the table
  int topType_ = 0;
  std::vector<CardWord> topCards_;
  bool answerDue_ = false;
  Follow due_;
  std::vector<Follow> dealFollows_;
  FollowTally follows_;
};

}  // namespace tarvel::bots
