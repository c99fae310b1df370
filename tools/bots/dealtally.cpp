/*
 * Follows one seat's view of each deal from the packets its client receives. Deal messages reset
 * the deal's state and build the hand. Declarations reveal red-ace holders and answering seats.
 * Play notices track the top play, and when this seat is next to answer another seat's play,
 * Noticed records whether its hand could beat it and whether that seat's team was known. This
 * seat's next notice marks the answer as a pass or a play. Once every seat's settlement has
 * arrived, Settled scores those answers against the teams the settlements reveal and checks the
 * deal-message and card counts, leaving faults for TakeFaults.
 */
#include "bots/dealtally.h"

#include <algorithm>

#include "client/table/declarationwords.h"
#include "client/table/handcards.h"
#include "client/table/handorder.h"
#include "client/table/hints.h"
#include "wire/cards.h"
#include "wire/dealmessages.h"
#include "wire/messagetype.h"
#include "wire/seats.h"

namespace tarvel::bots {

namespace {
// The two tenth seats named in the first deal message are dealt kLongHand cards; the others are
// dealt kShortHand.
constexpr int kShortHand = 9;
constexpr int kLongHand = 10;
}  // namespace

FollowTally& FollowTally::operator+=(const FollowTally& o) {
  follows += o.follows;
  passedOnOpponent += o.passedOnOpponent;
  passedOnKnown += o.passedOnKnown;
  overPartner += o.overPartner;
  overKnownPartner += o.overKnownPartner;
  return *this;
}

int DealTally::PositionOf(std::uint8_t seatBit) const { return ScreenPositionOf(seatBit, ownBit_); }

void DealTally::Take(const Packet& packet) {
  switch (static_cast<MessageType>(packet.Type())) {
    case MessageType::Deal:
      if (const auto d = ReadDeal(packet)) {
        // A later deal message carries the rest of the hand; it is read again with this seat's
        // size, 10 for a tenth seat and 9 otherwise.
        if (!d->IsFirst()) {
          ++dealMessages_;
          const bool ten = ownBit_ == tenthA_ || ownBit_ == tenthB_;
          if (const auto rest = ReadDeal(packet, ten ? kLongHand : kShortHand)) {
            hand_.insert(hand_.end(), rest->Cards.begin(), rest->Cards.end());
            // Sorted, and red aces recounted, since the added cards may include them.
            SortHand(hand_);
            ownAces_ = RedAcesAmong(hand_);
          }
          break;
        }
        // The first deal message starts a deal and clears all per-deal state; dealMessages_ starts
        // at 1, so a whole deal shows 2.
        ++deals_;
        ownBit_ = d->ReceiverSeatBit;
        hand_ = d->Cards;
        ownAces_ = 0;
        aceSeats_ = {-1, -1};
        answered_ = {};
        redSeat_ = {};
        topSeat_ = -1;
        answerDue_ = false;
        dealFollows_.clear();
        dealMessages_ = 1;
        tenthA_ = d->TenthSeatA;
        tenthB_ = d->TenthSeatB;
        tricks_ = 0;
        played_ = {};
        kept_ = {};
        settled_ = {};
        cardsPlayed_.clear();
      }
      break;
    case MessageType::DeclarePrompt:
      if (const auto p = ReadDeclarePrompt(packet);
          p && p->Value == declaration::kBothRedAces && p->RedAces == redace::kBoth) {
        aceSeats_ = {BitIndex(p->SeatBit), BitIndex(p->SeatBit)};
      }
      break;
    case MessageType::Declaration:
      if (const auto d = ReadDeclaration(packet)) {
        const RevealedAces aces = AcesRevealed(d->Value, d->RedAces);
        if (aces.Hearts) aceSeats_[0] = BitIndex(d->SeatBit);
        if (aces.Diamonds) aceSeats_[1] = BitIndex(d->SeatBit);
        // A surrender is not an answer; answering seats are later marked as the red team when the
        // teams are judged.
        if (d->Value != declaration::kSurrender) answered_[BitIndex(d->SeatBit)] = true;
      }
      break;
    case MessageType::PlayNotice:
      if (const auto n = ReadPlayNotice(packet)) {
        Noticed(n->ActorSeatBit & 0x0F, n->NextSeatBit, n->StartsTrick(), n->PlayType, n->Cards);
        // The deal's opening notice starts the first trick; each later trick starts with the
        // notice that names its leader.
        if (n->StartsTrick() && n->TrickCode != trick::kDealOver) ++tricks_;
        // Cards of every notice are counted toward the actor's played total, checked against what
        // it kept at settlement.
        played_[BitIndex(n->ActorSeatBit & 0x0F)] += static_cast<int>(n->Cards.size());
        for (CardWord card : n->Cards) {
          if (!cardsPlayed_.insert(CardNumberOf(card)).second) {
            faults_.push_back(QStringLiteral("deal %1: card %2 played twice")
                                  .arg(deals_)
                                  .arg(CardNumberOf(card)));
          }
        }
      }
      break;
    case MessageType::Settlement:
      if (const auto s = ReadSettlement(packet)) {
        const int seat = BitIndex(s->SeatBit);
        kept_[seat] = s->CardCount;
        redSeat_[static_cast<std::size_t>(seat)] = s->HeartsAce || s->DiamondsAce;
        settled_[seat] = true;
        // Scoring waits for the last of the seats' settlements; Settled then clears settled_ for
        // the next deal.
        if (std::all_of(settled_.begin(), settled_.end(), [](bool b) { return b; })) Settled();
      }
      break;
    default:
      break;
  }
}

void DealTally::Noticed(std::uint8_t actor, std::uint8_t next, bool startsTrick, int playType,
                        const std::vector<CardWord>& cards) {
  const bool own = actor == ownBit_;
  // Only this seat's own next notice closes a due answer, and an empty play counts as a pass.
  if (answerDue_ && own) {
    due_.passed = cards.empty();
    dealFollows_.push_back(due_);
  }
  // Any notice clears the due answer, so a notice from another seat in between drops it uncounted.
  answerDue_ = false;
  if (own) {
    for (CardWord card : cards) {
      const auto held = std::find_if(hand_.begin(), hand_.end(),
                                     [card](CardWord h) { return SameCard(h, card); });
      if (held != hand_.end()) hand_.erase(held);
    }
  }
  // A pass leaves the top play standing; a notice that starts a trick clears it.
  if (!cards.empty()) {
    topSeat_ = BitIndex(actor);
    topType_ = playType;
    topCards_ = cards;
  }
  if (startsTrick) topSeat_ = -1;
  // An answer is due only when this seat is next and the top play belongs to another seat.
  if (next != ownBit_ || topSeat_ < 0 || topSeat_ == BitIndex(ownBit_)) return;
  std::vector<TableCard> table;
  for (CardWord card : topCards_) table.push_back(TableCardOf(card));
  // A seat of -1, with that ace not yet seen, maps to position -1.
  const auto position = [this](int seat) { return seat < 0 ? -1 : PositionOf(SeatBitOf(seat)); };
  TeamMarks answered{};
  for (int seat = 0; seat < kSeatCount; ++seat)
    if (answered_[static_cast<std::size_t>(seat)])
      answered[static_cast<std::size_t>(position(seat))] = team::kRed;
  const TeamMarks judged =
      JudgeTeams(ownAces_, position(aceSeats_[0]), position(aceSeats_[1]), answered);
  due_ = {};
  due_.seat = topSeat_;
  // Beatable when the hint for this hand would raise over the top play.
  due_.beatable = HintFollow(topType_, table, hand_, 0).action == HintChoice::Action::Raise;
  due_.known = judged[static_cast<std::size_t>(position(topSeat_))] != team::kUnknown;
  answerDue_ = true;
}

void DealTally::Settled() {
  // Before the first deal began here there is nothing to add up.
  if (deals_ > 0) {
    const bool ownRed = redSeat_[static_cast<std::size_t>(BitIndex(ownBit_))];
    for (const Follow& f : dealFollows_) {
      // Teams come from the settlements: a seat is a partner when it held a red ace exactly as
      // this seat did.
      const bool partner = redSeat_[static_cast<std::size_t>(f.seat)] == ownRed;
      ++follows_.follows;
      if (!partner && f.passed && f.beatable) {
        ++follows_.passedOnOpponent;
        if (f.known) ++follows_.passedOnKnown;
      }
      if (partner && !f.passed) {
        ++follows_.overPartner;
        if (f.known) ++follows_.overKnownPartner;
      }
    }
    dealFollows_.clear();
    if (dealMessages_ != 2) {
      faults_.push_back(
          QStringLiteral("deal %1: %2 deal message(s), not 2").arg(deals_).arg(dealMessages_));
    }
    for (int seat = 0; seat < kSeatCount; ++seat) {
      const std::uint8_t bit = SeatBitOf(seat);
      // Played plus kept must equal the dealt size; a tenth seat that played 7 and kept 3 makes
      // 10.
      const int dealt = bit == tenthA_ || bit == tenthB_ ? kLongHand : kShortHand;
      if (played_[static_cast<std::size_t>(seat)] + kept_[static_cast<std::size_t>(seat)] !=
          dealt) {
        faults_.push_back(QStringLiteral("deal %1: seat %2 played %3 card(s) and kept %4 of %5")
                              .arg(deals_)
                              .arg(bit)
                              .arg(played_[static_cast<std::size_t>(seat)])
                              .arg(kept_[static_cast<std::size_t>(seat)])
                              .arg(dealt));
      }
    }
  }
  settled_ = {};
}

QStringList DealTally::TakeFaults() {
  QStringList faults;
  faults.swap(faults_);
  return faults;
}

}  // namespace tarvel::bots
