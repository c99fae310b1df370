#include "client/play/tricklog.h"

#include <algorithm>

#include "client/table/declarationwords.h"

namespace tarvel {

namespace {
constexpr std::uint8_t kAllSeats = 0x0F;
constexpr std::size_t kFirstMessageCards = deal::kFirstCards;
}  // namespace

bool DealLog::HasGap() const {
  return MissingStart || Unfinished ||
         std::any_of(Tricks.begin(), Tricks.end(),
                     [](const LoggedTrick& t) { return t.MissingPlays; });
}

void TrickLog::SeatPlayers(std::uint8_t ownSeatBit, const std::array<QString, kSeats>& names) {
  ownSeatBit_ = ownSeatBit;
  names_ = names;
  if (deals_.empty() || deals_.back().Settled()) return;
  // A name the open deal did not know yet (a player seated late).
  for (std::size_t s = 0; s < names.size(); ++s) {
    QString& kept = deals_.back().Names[s];
    if (kept.isEmpty()) kept = names[s];
  }
}

void TrickLog::ForgetDealState() {
  cards_.clear();
  lastNotice_.reset();
  notices_.clear();
  replayAt_.reset();
  expectedActor_.reset();
  nextLeader_ = 0;
  settledSeats_ = 0;
}

DealLog& TrickLog::Begin(bool missingStart) {
  if (!deals_.empty() && !deals_.back().Settled()) deals_.back().Unfinished = true;
  DealLog deal;
  deal.Serial = ++serial_;
  deal.OwnSeatBit = ownSeatBit_;
  deal.Names = names_;
  deal.MissingStart = missingStart;
  deals_.push_back(std::move(deal));
  while (deals_.size() > tricklog::kKeptDeals) deals_.pop_front();
  ForgetDealState();
  return deals_.back();
}

DealLog& TrickLog::Open() {
  if (!deals_.empty() && !deals_.back().Settled()) return deals_.back();
  return Begin(true);
}

bool TrickLog::Logged(CardWord card) const { return cards_.contains(CardCode(card)); }

void TrickLog::OnDeal(const msg::Deal& deal) {
  if (!deal.IsFirst()) {
    DealLog& d = Open();
    for (CardWord card : deal.Cards) {
      if (std::find(d.OwnHand.begin(), d.OwnHand.end(), card) == d.OwnHand.end())
        d.OwnHand.push_back(card);
    }
    return;
  }
  if (!deals_.empty()) {
    DealLog& d = deals_.back();
    // The first message again before any play: a repeat, not a new deal.
    const bool repeat = !d.Settled() && d.Tricks.empty() &&
                        d.OwnHand.size() >= kFirstMessageCards &&
                        std::equal(deal.Cards.begin(), deal.Cards.end(), d.OwnHand.begin(),
                                   d.OwnHand.begin() + kFirstMessageCards);
    if (repeat) {
      ++d.SetAside;
      return;
    }
  }
  Begin(false).OwnHand = deal.Cards;
}

void TrickLog::OnDeclarePrompt(const msg::DeclarePrompt& prompt) {
  if (!IsSeatBit(prompt.SeatBit)) return;
  if (prompt.Value == declaration::kBothRedAces && prompt.RedAces == redace::kBoth) {
    DealLog& d = Open();
    d.HeartsAceSeat = prompt.SeatBit;
    d.DiamondsAceSeat = prompt.SeatBit;
  } else if (prompt.Value == declaration::kVoidHeavenDeclare) {
    Open().HeavenDeclareVoid = true;
  }
}

void TrickLog::OnDeclaration(const msg::Declaration& declaration) {
  if (!IsSeatBit(declaration.SeatBit)) return;
  DealLog& d = Open();
  const LoggedDeclaration entry{declaration.SeatBit, declaration.Value};
  if (std::find(d.Declarations.begin(), d.Declarations.end(), entry) != d.Declarations.end()) {
    ++d.SetAside;
    return;
  }
  d.Declarations.push_back(entry);
  const RevealedAces aces = AcesRevealed(declaration.Value, declaration.RedAces);
  if (aces.Hearts) d.HeartsAceSeat = declaration.SeatBit;
  if (aces.Diamonds) d.DiamondsAceSeat = declaration.SeatBit;
}

void TrickLog::OnPlayNotice(const msg::PlayNotice& n) {
  if (!IsSeatBit(n.ActorSeatBit)) return;
  // The notice just logged, again: two notices in a row never name the same actor.
  if (!deals_.empty() && lastNotice_ && *lastNotice_ == n) {
    ++deals_.back().SetAside;
    return;
  }
  DealLog& d = Open();
  if (notices_.size() >= tricklog::kMaxNotices) {
    ++d.SetAside;
    return;
  }
  // The notice that followed the last one replayed, again.
  if (replayAt_ && *replayAt_ + 1 < notices_.size() && notices_[*replayAt_ + 1] == n) {
    ++*replayAt_;
    ++d.SetAside;
    return;
  }
  replayAt_.reset();
  std::set<int> codes;
  for (CardWord card : n.Cards) {
    if (Logged(card) || !codes.insert(CardCode(card)).second) {
      const auto before = std::find(notices_.begin(), notices_.end(), n);
      if (before != notices_.end()) replayAt_ = static_cast<std::size_t>(before - notices_.begin());
      ++d.SetAside;
      return;
    }
  }
  // The opening notice names the first leader as actor and next seat, without cards.
  const bool opening = !lastNotice_ && d.Tricks.empty() && n.IsPass() &&
                       n.TrickCode == trick::kLastPlayerLeads && n.ActorSeatBit == n.NextSeatBit;
  if (!opening) {
    // Nothing before this notice, or a notice of another seat than the one whose turn it was:
    // notices in between never arrived.
    const bool gap = !expectedActor_ || n.ActorSeatBit != *expectedActor_;
    if (d.Tricks.empty() || d.Tricks.back().Closed) {
      LoggedTrick fresh;
      fresh.LeaderSeatBit = gap ? 0 : nextLeader_;
      fresh.MissingPlays = gap;
      d.Tricks.push_back(std::move(fresh));
    } else if (gap) {
      d.Tricks.back().MissingPlays = true;
    }
    LoggedTrick& t = d.Tricks.back();
    t.Plays.push_back(LoggedPlay{n.ActorSeatBit, n.Cards});
    cards_.insert(codes.begin(), codes.end());
    if (n.StartsTrick()) {
      t.Closed = true;
      // Code 1: the seat whose play stood leads again. Otherwise it is out (or the deal is):
      // the last play that arrived stood.
      if (n.TrickCode == trick::kLastPlayerLeads) {
        t.TakerSeatBit = n.NextSeatBit;
      } else {
        const auto stood = std::find_if(t.Plays.rbegin(), t.Plays.rend(),
                                        [](const LoggedPlay& p) { return !p.IsPass(); });
        t.TakerSeatBit = stood == t.Plays.rend() ? 0 : stood->SeatBit;
      }
    }
  }
  if (n.StartsTrick()) nextLeader_ = n.TrickCode == trick::kDealOver ? 0 : n.NextSeatBit;
  expectedActor_ = n.NextSeatBit;
  lastNotice_ = n;
  notices_.push_back(n);
}

void TrickLog::OnSettlement(const msg::Settlement& sheet) {
  if (!IsSeatBit(sheet.SeatBit)) return;
  if (!deals_.empty() && deals_.back().Settled()) {
    ++deals_.back().SetAside;  // a sheet of a deal already settled
    return;
  }
  DealLog& d = Open();
  if (sheet.HeartsAce && d.HeartsAceSeat == 0) d.HeartsAceSeat = sheet.SeatBit;
  if (sheet.DiamondsAce && d.DiamondsAceSeat == 0) d.DiamondsAceSeat = sheet.SeatBit;
  d.Places[BitIndex(sheet.SeatBit)] = sheet.Place;
  settledSeats_ |= sheet.SeatBit;
  if (settledSeats_ != kAllSeats) return;
  d.SettledNumber = ++settledCount_;
  // The notice that closes the last trick never came.
  if (!d.Tricks.empty() && !d.Tricks.back().Closed) d.Tricks.back().MissingPlays = true;
}

void TrickLog::Clear() {
  deals_.clear();
  settledCount_ = 0;
  ForgetDealState();
}

}  // namespace tarvel
