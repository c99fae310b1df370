#pragma once
// The tricks of the latest deals as this client saw them, for the review window: per deal the
// own hand, the declarations and the revealed red aces, and every trick with its leader, each
// seat's play or pass in order and the seat that took it. Fed with the typed messages of the
// deal, the declaration round, the plays and the settlement; it never reads the screen.
//
// Packets lost, repeated or reordered around a reconnection keep the log consistent: a notice
// that names a seat other than the one whose turn the last notice gave marks a gap where it
// lands; a notice carrying a card that is already logged is set aside (a card is never in two
// tricks), and so are the notices that follow it as they followed it before (a replay); a deal
// left before its settlement stays with what arrived, marked unfinished.

#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <vector>

#include "wire/cards.h"
#include "wire/dealmessages.h"
#include "wire/seats.h"

namespace tarvel {

namespace tricklog {
// The current deal and the five before it.
constexpr std::size_t kKeptDeals = 6;
// A deal has some 160 notices at most (every card played, three passes after each play); a
// server that sends more gets the rest set aside, so the log stays small whatever comes.
constexpr std::size_t kMaxNotices = 400;
}  // namespace tricklog

// One seat's turn in a trick: the cards it played, none for a pass.
struct LoggedPlay {
  std::uint8_t SeatBit = 0;
  std::vector<CardWord> Cards;
  bool IsPass() const { return Cards.empty(); }
  friend bool operator==(const LoggedPlay&, const LoggedPlay&) = default;
};

struct LoggedTrick {
  std::uint8_t LeaderSeatBit = 0;  // 0: its lead never arrived
  std::vector<LoggedPlay> Plays;
  bool Closed = false;
  std::uint8_t TakerSeatBit = 0;  // once closed: the seat whose play stood; 0 when unknown
  bool MissingPlays = false;      // notices of this trick, or just before it, never arrived
};

struct LoggedDeclaration {
  std::uint8_t SeatBit = 0;
  std::uint16_t Value = 0;  // a Declaration's value (declaration::kFollow...)
  friend bool operator==(const LoggedDeclaration&, const LoggedDeclaration&) = default;
};

struct DealLog {
  int Serial = 0;  // 1, 2, ... in the order the deals began
  // The players as seated when the deal began: the own seat and each seat's name (by seat
  // index, bit 1 << i).
  std::uint8_t OwnSeatBit = 1;
  std::array<QString, kSeats> Names;
  std::vector<CardWord> OwnHand;
  std::vector<LoggedDeclaration> Declarations;
  bool HeavenDeclareVoid = false;  // the round's 天宣 found no 天跟 or 跟
  // Seats known to hold the ace of hearts and the ace of diamonds (by a declaration or the
  // settlement); 0 while unknown.
  std::uint8_t HeartsAceSeat = 0;
  std::uint8_t DiamondsAceSeat = 0;
  std::vector<LoggedTrick> Tricks;
  // The deal's number among the settled deals of the stay (the score board's); 0 until settled.
  int SettledNumber = 0;
  std::array<std::uint8_t, kSeats> Places{};  // by seat index, from the settlement
  bool MissingStart = false;  // its Deal messages never arrived: the log starts mid-deal
  bool Unfinished = false;    // another deal began before this one settled
  int SetAside = 0;           // notices dropped as repeats or as conflicting with the log
  bool Settled() const { return SettledNumber > 0; }
  // Whether anything of the deal is known to be missing.
  bool HasGap() const;
};

class TrickLog {
 public:
  // Who sits where for the deals that begin from now on; names already learnt stay.
  void SeatPlayers(std::uint8_t ownSeatBit, const std::array<QString, kSeats>& names);

  void OnDeal(const msg::Deal& deal);
  void OnDeclarePrompt(const msg::DeclarePrompt& prompt);
  void OnDeclaration(const msg::Declaration& declaration);
  void OnPlayNotice(const msg::PlayNotice& notice);
  void OnSettlement(const msg::Settlement& sheet);

  // The stay is over: every deal forgotten, the numbering starts again.
  void Clear();

  // Oldest first; the last is the current (or latest) deal.
  const std::deque<DealLog>& Deals() const { return deals_; }

 private:
  // The deal that messages of a deal in progress belong to: the latest one while it is open, else
  // a new one that begins without its Deal messages.
  DealLog& Open();
  DealLog& Begin(bool missingStart);
  bool Logged(CardWord card) const;
  // What is kept about the latest deal only, for a deal that begins.
  void ForgetDealState();

  std::deque<DealLog> deals_;
  std::uint8_t ownSeatBit_ = 1;
  std::array<QString, kSeats> names_;
  int settledCount_ = 0;
  int serial_ = 0;
  // About the latest deal only.
  std::set<int> cards_;  // card codes already in its tricks
  std::optional<msg::PlayNotice> lastNotice_;
  std::vector<msg::PlayNotice> notices_;  // every notice logged, the opening too
  // While notices logged before come again in their order (a replay): the one last matched.
  std::optional<std::size_t> replayAt_;
  std::optional<std::uint8_t> expectedActor_;  // the seat the last notice gave the turn
  std::uint8_t nextLeader_ = 0;                // who leads the next trick, when known
  std::uint8_t settledSeats_ = 0;              // seat bits of the sheets received
};

}  // namespace tarvel
