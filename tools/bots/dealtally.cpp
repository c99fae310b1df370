#include "bots/dealtally.h"

#include <algorithm>

#include "wire/cards.h"
#include "wire/dealmessages.h"
#include "wire/messagetype.h"
#include "wire/seats.h"

namespace tarvel::bots {

namespace {
constexpr int kShortHand = 9;
constexpr int kLongHand = 10;
}  // namespace

void DealTally::Take(const Packet& packet) {
  switch (static_cast<MessageType>(packet.Type())) {
    case MessageType::Deal:
      if (const auto d = ReadDeal(packet)) {
        if (!d->IsFirst()) {
          ++dealMessages_;
          break;
        }
        ++deals_;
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
    case MessageType::PlayNotice:
      if (const auto n = ReadPlayNotice(packet)) {
        // The deal's opening notice starts the first trick; each later trick starts with the
        // notice that names its leader.
        if (n->StartsTrick() && n->TrickCode != trick::kDealOver) ++tricks_;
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
        settled_[seat] = true;
        if (std::all_of(settled_.begin(), settled_.end(), [](bool b) { return b; })) Settled();
      }
      break;
    default:
      break;
  }
}

void DealTally::Settled() {
  // Before the first deal began here there is nothing to add up.
  if (deals_ > 0) {
    if (dealMessages_ != 2) {
      faults_.push_back(
          QStringLiteral("deal %1: %2 deal message(s), not 2").arg(deals_).arg(dealMessages_));
    }
    for (int seat = 0; seat < kSeatCount; ++seat) {
      const std::uint8_t bit = SeatBitOf(seat);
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
