/*
 * Runs one four-seat table: seating, a two-stage deal with a declaration round, trick play,
 * settlement into accounts, and chat. Time is virtual. Callers pass `now` into each entry point
 * and call Advance up to NextDue, and timers_ fire in due order. Each timer carries a serial
 * (waitSerial_, turnSerial_, dealSerial_, chatSerial_ or a seat's linkSerial), and these counters
 * are bumped whenever state moves on, so a timer left over from an earlier state does nothing. All
 * output goes through Send, which gives each human seat its own tagged copy. The copy is delivered
 * through TableLinks, or kept while the seat is offline. Phases run Waiting, Declaring, Playing,
 * Settling, AfterDeal.
 */
#include "table.h"

#include <algorithm>
#include <iterator>

#include "bot.h"
#include "wire/chatmessage.h"
#include "wire/dealmessages.h"
#include "wire/messagetype.h"
#include "wire/seatmessages.h"
#include "wire/seats.h"

namespace tarvel::server {
namespace {

// Caps the timers one Advance call fires; any timers left over stay queued for the next call.
constexpr int kMaxEventsPerAdvance = 100000;
// Every seat's bit; the code clears some of them with ~ to name every seat but those.
constexpr std::uint8_t kAllSeats = 0x0F;

// Keeps the order of the cards, which the wire messages rely on.
std::vector<CardWord> WordsOf(std::vector<Card>::const_iterator first,
                              std::vector<Card>::const_iterator last) {
  std::vector<CardWord> words;
  for (auto it = first; it != last; ++it) words.push_back(WordOf(*it));
  return words;
}

std::vector<CardWord> WordsOf(const std::vector<Card>& cards) {
  return WordsOf(cards.begin(), cards.end());
}

// What a computer player says. A phrase with a voice number carries the voice cue the client's
// quick replies send for it: the receivers play that phrase in the speaker's voice.
struct ComputerLine {
  const char16_t* text;
  int voice;  // the phrase number; -1 for no voice
};
// ComputerSays multiplies a line's voice number by a random take of 1..kVoiceTakes: voice 2 with
// take 3 sends 6.
constexpr ComputerLine kComputerLines[] = {
    {u"大家好！", 0},          {u"快点出牌吧！", 1},      {u"打得好！", 2},
    {u"哈哈，有意思。", -1},   {u"好的，我们加油！", -1}, {u"这把牌不好打啊。", -1},
    {u"别急，让我想想。", -1},
};
constexpr char kVoiceLetter = 'a';
constexpr int kVoiceTakes = 3;  // a cue asks for the phrase times 1, 2 or 3
// Put between the speaker's display name and the text of a line meant for everyone.
const QString kSaysToAll = QStringLiteral("说道： ");

}  // namespace

Table::Table(int id, TableConfig config, TableLinks& links, std::uint32_t seed, std::int64_t now)
    : id_(id), config_(std::move(config)), links_(links), rng_(seed), now_(now) {
  // Computers fill the highest seats: one computer sits at seat 3, and four fill seats 0..3.
  const int computers = std::clamp(config_.computerPlayers, 0, kSeats);
  for (int s = kSeats - computers; s < kSeats; ++s) SeatComputer(s);
  // A full table starts after fullTableStartMs. The fresh waitSerial_ makes any older start timer
  // void.
  if (Full()) Schedule(config_.fullTableStartMs, TimerKind::StartDeal, -1, ++waitSerial_);
}

bool Table::DealInProgress() const {
  // Settling counts as part of the deal, so no seat is taken and a lost link keeps its place until
  // Settle.
  return phase_ == Phase::Declaring || phase_ == Phase::Playing || phase_ == Phase::Settling;
}

bool Table::Full() const {
  return std::all_of(seats_.begin(), seats_.end(),
                     [](const Seat& s) { return s.kind != Kind::Empty; });
}

bool Table::CanSeat() const { return !DealInProgress() && !Full(); }

bool Table::HasHumans() const {
  return std::any_of(seats_.begin(), seats_.end(),
                     [](const Seat& s) { return s.kind == Kind::Human; });
}

int Table::SeatOf(const QString& loginName) const {
  for (int s = 0; s < kSeats; ++s) {
    if (Occupied(s) && seats_[s].account->loginName == loginName) return s;
  }
  return -1;
}

bool Table::IsHuman(int seat) const {
  return seat >= 0 && seat < kSeats && seats_[seat].kind == Kind::Human;
}
bool Table::IsOnline(int seat) const { return IsHuman(seat) && seats_[seat].online; }
// at() throws for a seat outside 0..kSeats-1.
ServerTag Table::TagOf(int seat) const { return seats_.at(seat).tag; }
const Account* Table::AccountAt(int seat) const { return seats_.at(seat).account; }

std::optional<Word> Table::Offer() const {
  // offer_ keeps its last value between prompts, so it only means something while a seat is
  // prompted.
  if (promptSeat_ < 0) return std::nullopt;
  return offer_;
}

// ---------------------------------------------------------------------------------------------
// Sending

void Table::Send(int seat, const Packet& packet) {
  // Computer and empty seats get nothing. Each human seat gets a copy with its own tag, delivered
  // at once if online or kept for Restore if not.
  Seat& s = seats_[seat];
  // Only a human seat gets its own copy: the tag is its own.
  if (s.kind != Kind::Human) return;
  Packet own = packet;
  own.SetTag(s.tag);
  if (s.online) {
    links_.Deliver(id_, seat, own);
  } else {
    Keep(s, own);
  }
}

// Kept chat is capped at kKeptChatLines by dropping the oldest kept chat line. At kMaxKeptPackets
// nothing more is kept and keptOverflow is set. That blocks CanRestore and makes Settle vacate the
// seat.
void Table::Keep(Seat& s, const Packet& packet) {
  if (packet.Type() == ToByte(MessageType::ChatMessage)) {
    if (s.keptChat >= kKeptChatLines) {
      const auto oldest = std::find_if(s.kept.begin(), s.kept.end(), [](const Packet& p) {
        return p.Type() == ToByte(MessageType::ChatMessage);
      });
      if (oldest != s.kept.end()) s.kept.erase(oldest);
    } else {
      ++s.keptChat;
    }
  }
  if (s.kept.size() >= kMaxKeptPackets) {
    s.keptOverflow = true;  // too much missed to catch up: the seat cannot come back
    return;
  }
  s.kept.push_back(packet);
}

void Table::SendToHumans(const Packet& packet) {
  for (int s = 0; s < kSeats; ++s) Send(s, packet);
}

void Table::SendToOthers(int except, const Packet& packet) {
  for (int s = 0; s < kSeats; ++s) {
    if (s != except) Send(s, packet);
  }
}

// ---------------------------------------------------------------------------------------------
// Seats

void Table::SeatComputer(int seat) {
  // The computer account lives in computers_, and the seat points into it. Computers are online
  // and ready from the start, so MaybeStart never waits on them.
  computers_[seat] = ComputerAccount(id_, seat);
  Seat& s = seats_[seat];
  s = Seat{};
  s.kind = Kind::Computer;
  s.account = &computers_[seat];
  s.online = true;
  s.ready = true;
}

int Table::PickFreeSeat() {
  // The free list cannot be empty here, because CanSeat has ruled out a full table.
  if (!CanSeat()) return -1;
  std::vector<int> free;
  for (int s = 0; s < kSeats; ++s) {
    if (!Occupied(s)) free.push_back(s);
  }
  return free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(rng_)];
}

void Table::SeatHuman(int seat, Account* account, ServerTag tag, std::int64_t now) {
  now_ = std::max(now_, now);
  // now_ only moves forward. Requests that are not valid are ignored without a reply.
  if (!CanSeat() || seat < 0 || seat >= kSeats || Occupied(seat) || account == nullptr) return;
  Seat& s = seats_[seat];
  s = Seat{};
  s.kind = Kind::Human;
  s.account = account;
  s.tag = tag;
  s.online = true;

  // The newcomer learns every seat, its own first; the others learn the newcomer.
  Send(seat, PlayerJoinPacket(*account, SeatBitOf(seat), false, SeatBitOf(seat)));
  for (int o = 0; o < kSeats; ++o) {
    if (o == seat || !Occupied(o)) continue;
    Send(seat,
         PlayerJoinPacket(*seats_[o].account, SeatBitOf(o), seats_[o].ready, SeatBitOf(seat)));
    Send(o, PlayerJoinPacket(*account, SeatBitOf(seat), false, SeatBitOf(o)));
  }
  msg::ChatMessage welcome;
  welcome.Text = QStringLiteral("欢迎来到") + config_.room + QStringLiteral("，第") +
                 QString::number(id_) + QStringLiteral("桌");
  Send(seat, BuildChatMessage(welcome));

  // Each newcomer that fills the table restarts the countdown, because the new waitSerial_ voids
  // the earlier StartDeal timer.
  if (Full()) Schedule(config_.fullTableStartMs, TimerKind::StartDeal, -1, ++waitSerial_);
}

void Table::Vacate(int seat, bool announce) {
  Seat& s = seats_[seat];
  if (s.kind == Kind::Empty) return;
  // The name is read before the seat is reset, because the leave notice needs it.
  const QString name = s.account->loginName;
  const bool human = s.kind == Kind::Human;
  s = Seat{};
  if (human) links_.Release(id_, seat);
  if (announce) SendToHumans(BuildPlayerLeave({name}));
  // This also stops a pending StartDeal timer from firing, since that timer's serial no longer
  // matches.
  ++waitSerial_;  // a pending start needs a full table again
}

void Table::ReleaseAllHumans() {
  for (int s = 0; s < kSeats; ++s) {
    if (seats_[s].kind == Kind::Human) Vacate(s, false);
  }
}

void Table::SetReady(int seat) {
  Seat& s = seats_[seat];
  // A repeated ready is ignored, so no second notice goes out.
  if (s.ready) return;
  s.ready = true;
  SendToHumans(BuildReadyMark({true, s.account->loginName}));
  MaybeStart();
}

// Starts at once only when every seat is occupied, online and ready. The StartDeal timer checks
// that seats are online but not that they are ready.
void Table::MaybeStart() {
  if (phase_ != Phase::Waiting && phase_ != Phase::AfterDeal) return;
  for (const Seat& s : seats_) {
    if (s.kind == Kind::Empty || !s.online || !s.ready) return;
  }
  StartDeal();
}

void Table::Close(const QString& notice) {
  SendToHumans(BuildExitNotice({notice}));
  ReleaseAllHumans();
  phase_ = Phase::Waiting;
  // These bumps make any pending Answer, Settle, ComputerReady and ReadyExpiry timers do nothing.
  // Computer seats stay seated.
  ++dealSerial_;
  ++turnSerial_;
}

// ---------------------------------------------------------------------------------------------
// Links

void Table::OnLinkLost(int seat, std::int64_t now, std::vector<Packet> unsent) {
  now_ = std::max(now_, now);
  // Outside a deal the seat leaves at once. During a deal it stays seated, and packets the link
  // had not sent yet are kept ahead of later ones.
  if (!IsOnline(seat)) return;
  Seat& s = seats_[seat];
  if (!DealInProgress()) {
    Vacate(seat, true);
    return;
  }
  // The seat keeps its place for the rest of the deal; what it misses is kept for it.
  s.online = false;
  for (const Packet& p : unsent) Keep(s, p);
  s.offlineSince = now_;
  ++s.account->drops;
  // A new linkSerial means only the latest expiry timer counts, even after several drops.
  s.linkSerial = ++linkSerials_;
  Schedule(kReconnectGraceMs, TimerKind::ReconnectExpiry, seat, s.linkSerial);
}

// Whether the seat is online does not matter here; only the overflow flag blocks a return.
bool Table::CanRestore(int seat) const { return IsHuman(seat) && !seats_[seat].keptOverflow; }

void Table::Restore(int seat, std::int64_t now) {
  now_ = std::max(now_, now);
  if (!CanRestore(seat)) return;
  Seat& s = seats_[seat];
  s.online = true;
  // Bumping linkSerial makes the pending ReconnectExpiry void.
  s.linkSerial = ++linkSerials_;
  std::vector<Packet> kept;
  kept.swap(s.kept);
  s.keptChat = 0;
  // The kept packets were tagged by Send already and go out in their original order.
  for (const Packet& p : kept) links_.Deliver(id_, seat, p);
  // An offline seat may have been the only thing holding back the start.
  MaybeStart();
}

// ---------------------------------------------------------------------------------------------
// Time

void Table::Schedule(std::int64_t delay, TimerKind kind, int seat, std::uint64_t serial) {
  // Timers hold absolute times with at least 1 ms of delay: at now_ 5000, a delay of 0 is due at
  // 5001. So a chain of timers always moves virtual time forward.
  timers_.push_back({now_ + std::max<std::int64_t>(delay, 1), kind, seat, serial});
}

std::optional<std::int64_t> Table::NextDue() const {
  if (timers_.empty()) return std::nullopt;
  return std::min_element(timers_.begin(), timers_.end(),
                          [](const Timer& a, const Timer& b) { return a.at < b.at; })
      ->at;
}

void Table::Advance(std::int64_t now) {
  for (int i = 0; i < kMaxEventsPerAdvance && !timers_.empty(); ++i) {
    // min_element returns the first of equal times, so timers due at the same time fire in the
    // order they were scheduled.
    auto due = std::min_element(timers_.begin(), timers_.end(),
                                [](const Timer& a, const Timer& b) { return a.at < b.at; });
    if (due->at > now) break;
    const Timer timer = *due;
    timers_.erase(due);
    // Events chained from this one are timed from when it was due, however late the call.
    now_ = std::max(now_, timer.at);
    Fire(timer);
  }
  now_ = std::max(now_, now);
}

std::int64_t Table::ComputerDelay() {
  return std::uniform_int_distribution<std::int64_t>(kComputerMinDelayMs,
                                                     kComputerMaxDelayMs)(rng_);
}

void Table::ScheduleAnswer(int seat, std::int64_t humanTimeoutMs) {
  const Seat& s = seats_[seat];
  // With missedTurnLimit 0 no seat is ever trusted. A trusted human is answered after a computer's
  // delay instead of the full human timeout.
  const bool trusted = config_.missedTurnLimit > 0 && s.missedTurns >= config_.missedTurnLimit;
  const bool quick = s.kind == Kind::Computer || trusted;
  // The fresh turnSerial_ makes any earlier Answer timer void, so only one answer timer counts at
  // a time.
  Schedule(quick ? ComputerDelay() : humanTimeoutMs, TimerKind::Answer, seat, ++turnSerial_);
}

void Table::Fire(const Timer& t) {
  switch (t.kind) {
    case TimerKind::StartDeal:
      if (t.serial != waitSerial_ || !Full()) return;
      if (phase_ != Phase::Waiting && phase_ != Phase::AfterDeal) return;
      for (Seat& s : seats_) {
        if (!s.online) return;
      }
      StartDeal();
      return;
    case TimerKind::Answer:
      if (t.serial != turnSerial_) return;
      if (phase_ == Phase::Declaring && t.seat == promptSeat_) {
        const Seat& s = seats_[t.seat];
        const bool byComputer = s.kind == Kind::Computer;
        // A computer decides only on cards it has seen: the first kFirstCards in stage 0, and the
        // whole dealt hand after. When a human times out, the seat stays silent.
        const std::size_t known = stage_ == 0 ? kFirstCards : s.dealt.size();
        Answer(t.seat,
               byComputer && TakesOffer(offer_, {s.dealt.begin(), s.dealt.begin() + known}));
      } else if (phase_ == Phase::Playing && t.seat == current_) {
        // A human's timeout is passed as byComputer false, which counts as a missed turn.
        AnswerTurn(t.seat, seats_[t.seat].kind == Kind::Computer);
      }
      return;
    case TimerKind::ComputerReady:
      if (t.serial == dealSerial_ && phase_ == Phase::AfterDeal &&
          seats_[t.seat].kind == Kind::Computer) {
        SetReady(t.seat);
      }
      return;
    case TimerKind::Settle:
      if (t.serial == dealSerial_ && phase_ == Phase::Settling) Settle();
      return;
    case TimerKind::ReadyExpiry:
      if (t.serial != dealSerial_ || phase_ != Phase::AfterDeal) return;
      for (int s = 0; s < kSeats; ++s) {
        // Humans who did not confirm within kReadyWaitMs after the deal leave; computers are
        // readied by their own timers.
        if (seats_[s].kind == Kind::Human && !seats_[s].ready) Vacate(s, true);
      }
      return;
    case TimerKind::ComputerChat:
      if (t.serial != chatSerial_) return;
      // Clearing the flag lets the next human line draw a new reply.
      computerChatPending_ = false;
      if (seats_[t.seat].kind == Kind::Computer) ComputerSays(t.seat);
      return;
    case TimerKind::ReconnectExpiry: {
      Seat& s = seats_[t.seat];
      // The serial check ignores a timer from an earlier drop after the seat has come back.
      if (s.kind != Kind::Human || s.online || t.serial != s.linkSerial) return;
      // During a deal the server goes on answering for the seat; it leaves after the deal.
      if (!DealInProgress()) Vacate(t.seat, true);
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The deal and its declaration round

void Table::StartDeal() {
  // The dealSerial_ bump voids the previous deal's ComputerReady, ReadyExpiry and Settle timers;
  // the waitSerial_ bump voids a second start.
  ++dealSerial_;
  ++waitSerial_;
  phase_ = Phase::Declaring;
  const DealtCards dealt = config_.dealer ? config_.dealer(rng_) : DealCards(rng_);
  tenSeats_ = dealt.tenCardSeats;
  // The first seat out in the last deal leads; the first deal picks a leader at random.
  leader_ =
      nextLeader_ >= 0 ? nextLeader_ : std::uniform_int_distribution<int>(0, kSeats - 1)(rng_);
  words_ = {};
  seatWords_ = {};
  heavenDeclarer_ = -1;
  heavenFollowed_ = false;
  heavenVoidSent_ = false;
  trick_ = {};
  trickOwner_ = -1;
  passes_ = 0;
  current_ = -1;
  outOrder_.clear();
  redSeats_ = 0;
  for (int s = 0; s < kSeats; ++s) {
    Seat& seat = seats_[s];
    seat.dealt = dealt.hands[s];
    seat.hand = dealt.hands[s];
    SortHand(seat.hand);
    // firstRedAces covers only the first part of the hand, which is all a seat can declare on in
    // stage 0. redSeats_ marks the red team for the whole deal.
    seat.firstRedAces = RedAceMask({seat.dealt.begin(), seat.dealt.begin() + kFirstCards});
    seat.redAces = RedAceMask(seat.dealt);
    if (seat.redAces != 0) redSeats_ |= SeatBitOf(s);
    seat.revealed = 0;
    seat.ready = false;
    msg::Deal first;
    first.ReceiverSeatBit = SeatBitOf(s);
    first.Round = deal::kFirstRound;
    first.TenthSeatA = SeatBitOf(tenSeats_[0]);
    first.TenthSeatB = SeatBitOf(tenSeats_[1]);
    // Only the first kFirstCards go out now; EndStage sends the rest.
    first.Cards = WordsOf(seat.dealt.begin(), seat.dealt.begin() + kFirstCards);
    Send(s, BuildDeal(first));
  }
  stage_ = 0;
  prompted_ = {};
  offeredFollow_ = {};
  queue_.clear();
  for (int k = 0; k < kSeats; ++k) {
    const int s = (leader_ + k) % kSeats;
    // Stage 0 queues, starting from the leader, only seats that hold a red ace among their first
    // cards.
    if (seats_[s].firstRedAces != 0) queue_.push_back(s);
  }
  NextPrompt();
}

// Nothing is sent here. Humans must confirm again, while computers count as ready at once.
void Table::AbortDeal() {
  ++dealSerial_;
  ++turnSerial_;
  phase_ = Phase::Waiting;
  promptSeat_ = -1;
  current_ = -1;
  redSeats_ = 0;
  for (Seat& s : seats_) {
    s.hand.clear();
    s.dealt.clear();
    s.firstRedAces = 0;
    s.redAces = 0;
    s.ready = s.kind == Kind::Computer;
  }
}

// prompted_ and offeredFollow_ are separate, so a seat can be offered a declaration and later
// still be offered a follow. Each kind is offered once per stage. The two-ace test comes before
// the revealed test, because EndStage marks a two-ace seat revealed and it must still be offered
// 独宣.
std::optional<Word> Table::OfferFor(int s) const {
  const Seat& seat = seats_[s];
  const std::uint8_t mask = KnownRedAces(s);
  if (stage_ == 0) {
    if (mask == redace::kBoth) return prompted_[s] ? std::nullopt : std::optional(Word::HeavenLone);
    if (mask == 0 || seat.revealed != 0) return std::nullopt;
    if (heavenDeclarer_ >= 0) {
      return offeredFollow_[s] ? std::nullopt : std::optional(Word::HeavenFollow);
    }
    // Stage 0: 天跟 once somebody has said 天宣, otherwise 天宣. Stage 1 below mirrors this with 跟 and
    // 宣.
    return prompted_[s] ? std::nullopt : std::optional(Word::HeavenDeclare);
  }
  if (mask == redace::kBoth) {
    return words_.heavenLone || prompted_[s] ? std::nullopt : std::optional(Word::LoneDeclare);
  }
  if (mask == 0 || seat.revealed != 0) return std::nullopt;
  const bool partnerShown =
      std::any_of(seats_.begin(), seats_.end(), [](const Seat& o) { return o.revealed != 0; });
  if (partnerShown) return offeredFollow_[s] ? std::nullopt : std::optional(Word::Follow);
  return prompted_[s] ? std::nullopt : std::optional(Word::Declare);
}

void Table::NextPrompt() {
  promptSeat_ = -1;
  // Seats with nothing to be offered are skipped. When the queue runs dry, the stage ends.
  while (!queue_.empty()) {
    const int s = queue_.front();
    queue_.pop_front();
    const std::optional<Word> offer = OfferFor(s);
    if (!offer) continue;
    const bool follow = *offer == Word::Follow || *offer == Word::HeavenFollow;
    (follow ? offeredFollow_ : prompted_)[s] = true;
    promptSeat_ = s;
    offer_ = *offer;
    // An offer is the prompted seat's business alone.
    Send(s, BuildDeclarePrompt({SeatBitOf(s), OfferValue(offer_), KnownRedAces(s)}));
    // The human limit is kDeclareSeconds plus kAnswerGraceMs, to allow for the round trip.
    ScheduleAnswer(s, kDeclareSeconds * 1000 + kAnswerGraceMs);
    return;
  }
  EndStage();
}

void Table::Answer(int s, bool take) {
  if (!take) {
    // Every seat is told what a seat declared, its silence too.
    SendToHumans(BuildDeclaration({SeatBitOf(s), Value(Word::Silent), 0}));
    NextPrompt();
    return;
  }
  Seat& seat = seats_[s];
  const std::uint8_t mask = KnownRedAces(s);
  // Taking an offer shows the seat's known red aces, which later decides follow offers and
  // KnownPartner.
  seat.revealed |= mask;
  DealWords& own = seatWords_[s];
  switch (offer_) {
    case Word::HeavenLone:
      words_.heavenLone = own.heavenLone = true;
      break;
    case Word::HeavenDeclare:
      // A 天宣 is recorded only as its declarer here. EndStage counts it in words_ only if someone
      // followed it.
      heavenDeclarer_ = s;
      break;
    case Word::HeavenFollow:
      words_.heavenFollow = own.heavenFollow = true;
      heavenFollowed_ = true;
      break;
    case Word::LoneDeclare:
      words_.loneDeclare = own.loneDeclare = true;
      break;
    case Word::Declare:
      words_.declare = own.declare = true;
      break;
    case Word::Follow:
      words_.follow = own.follow = true;
      if (heavenDeclarer_ >= 0) heavenFollowed_ = true;
      break;
    default:
      break;
  }
  SendToHumans(BuildDeclaration({SeatBitOf(s), Value(offer_), mask}));

  // A 宣 or 天宣 gives the other red ace's holder the chance to follow at once.
  if (offer_ == Word::HeavenDeclare || offer_ == Word::Declare) {
    for (int o = 0; o < kSeats; ++o) {
      // This tests the whole hand, but in stage 0 OfferFor only looks at the first cards, so a
      // seat whose ace comes later is skipped when its turn comes up.
      if (o != s && seats_[o].redAces != 0 && !offeredFollow_[o]) queue_.push_front(o);
    }
  }
  NextPrompt();
}

void Table::EndStage() {
  if (stage_ == 0) {
    stage_ = 1;
    prompted_ = {};
    offeredFollow_ = {};
    for (int s = 0; s < kSeats; ++s) {
      const Seat& seat = seats_[s];
      // Round is the count still to come: n dealt cards less the kFirstCards already sent.
      const int n = static_cast<int>(seat.dealt.size());
      // The second message's round byte says how many cards it brings.
      msg::Deal second;
      second.ReceiverSeatBit = SeatBitOf(s);
      second.Round = static_cast<std::uint8_t>(n - kFirstCards);
      second.Cards = WordsOf(seat.dealt.begin() + kFirstCards, seat.dealt.end());
      Send(s, BuildDeal(second));
    }
    queue_.clear();
    for (int k = 0; k < kSeats; ++k) {
      const int s = (leader_ + k) % kSeats;
      const std::uint8_t mask = seats_[s].redAces;
      if (mask == 0) continue;
      // A two-ace seat that did not go 天独 is exposed to all. If it had said 天宣, that is voided
      // first, because it has no partner to follow. It stays queued for a 独宣 offer.
      if (mask == redace::kBoth && !words_.heavenLone) {
        // One seat holds both red aces: everyone is told, and it may go alone openly.
        if (heavenDeclarer_ == s) {
          SendToHumans(BuildDeclarePrompt({SeatBitOf(s), declaration::kVoidHeavenDeclare, 0}));
          heavenVoidSent_ = true;
        }
        SendToHumans(BuildDeclarePrompt({SeatBitOf(s), declaration::kBothRedAces, redace::kBoth}));
        seats_[s].revealed = redace::kBoth;
      }
      queue_.push_back(s);
    }
    NextPrompt();
    return;
  }
  // An unfollowed 天宣 is voided publicly, and only once, since heavenVoidSent_ stops a second
  // notice.
  if (heavenDeclarer_ >= 0 && !heavenFollowed_ && !heavenVoidSent_) {
    SendToHumans(
        BuildDeclarePrompt({SeatBitOf(heavenDeclarer_), declaration::kVoidHeavenDeclare, 0}));
    heavenVoidSent_ = true;
  }
  words_.heavenDeclare = heavenDeclarer_ >= 0 && heavenFollowed_;
  if (words_.heavenDeclare) seatWords_[heavenDeclarer_].heavenDeclare = true;
  StartPlay();
}

// ---------------------------------------------------------------------------------------------
// Tricks

void Table::StartPlay() {
  phase_ = Phase::Playing;
  promptSeat_ = -1;
  trick_ = {};
  trickOwner_ = -1;
  passes_ = 0;
  // The opening notice names the leader both as actor and next seat, with no cards.
  Notice(leader_, leader_, trick::kLastPlayerLeads, {});
  BeginTurn(leader_);
}

void Table::BeginTurn(int seat) {
  current_ = seat;
  ScheduleAnswer(seat, config_.turnSeconds * 1000LL + kAnswerGraceMs);
}

void Table::Notice(int actor, int next, std::uint8_t code, const std::vector<Card>& cards) {
  msg::PlayNotice notice;
  notice.ActorSeatBit = SeatBitOf(actor);
  notice.NextSeatBit = SeatBitOf(next);
  notice.TrickCode = code;
  // A pass or a new lead sends no cards.
  notice.PlayType = static_cast<std::uint8_t>(ClassifyPlay(cards).size);
  notice.Cards = WordsOf(cards);
  SendToHumans(BuildPlayNotice(notice));
}

int Table::NextWithCards(int seat) const {
  // Tries the seats after `seat` in order, with `seat` itself last; -1 only when every hand is
  // empty.
  for (int k = 1; k <= kSeats; ++k) {
    const int s = (seat + k) % kSeats;
    if (!seats_[s].hand.empty()) return s;
  }
  return -1;
}

std::uint8_t Table::KnownRedAces(int seat) const {
  const Seat& s = seats_[seat];
  return stage_ == 0 ? s.firstRedAces : s.redAces;
}

// A team is out when all of its seats have empty hands. redWon reports whether it was the red
// team.
bool Table::TeamOut(bool* redWon) const {
  const std::uint8_t red = redSeats_;
  bool redOut = true;
  bool blackOut = true;
  for (int s = 0; s < kSeats; ++s) {
    if (seats_[s].hand.empty()) continue;
    ((red & SeatBitOf(s)) ? redOut : blackOut) = false;
  }
  if (redWon) *redWon = redOut;
  return redOut || blackOut;
}

// Whether seat a can tell from open information that b is on its side. A seat with one ace
// partners the seat that showed the other ace. A two-ace seat plays alone. A black seat knows b is
// black only once both aces have been shown by others.
bool Table::KnownPartner(int a, int b) const {
  if (a == b) return false;
  const std::uint8_t own = seats_[a].redAces;
  if (own == redace::kBoth) return false;
  if (own != 0) return seats_[b].revealed != 0;
  if (seats_[b].revealed != 0) return false;
  std::uint8_t shown = 0;
  for (const Seat& s : seats_) shown |= s.revealed;
  return shown == redace::kBoth;  // both red aces are out in the open: every other seat is black
}

void Table::Play(int seat, const std::vector<Card>& cards) {
  std::vector<Card> played = cards;
  SortHand(played);
  std::vector<Card>& hand = seats_[seat].hand;
  // Each card is removed once. The cards must be in the hand already, as OnPlayRequest or the
  // chooser ensures.
  for (const Card& c : played) hand.erase(std::find(hand.begin(), hand.end(), c));
  trick_ = ClassifyPlay(played);
  trickOwner_ = seat;
  passes_ = 0;
  if (hand.empty()) outOrder_.push_back(seat);
  if (TeamOut(nullptr)) {
    // The seat after the last play is named, but gets no turn: the deal is over.
    const int next = NextWithCards(seat);
    Notice(seat, next >= 0 ? next : seat, trick::kDealOver, played);
    phase_ = Phase::Settling;
    current_ = -1;
    // Bumping turnSerial_ voids the answer timer of the seat that just played, since no turn
    // follows.
    ++turnSerial_;
    Schedule(kSettleDelayMs, TimerKind::Settle, -1, dealSerial_);
    return;
  }
  const int next = NextWithCards(seat);
  Notice(seat, next, trick::kGoesOn, played);
  BeginTurn(next);
}

void Table::Pass(int seat) {
  ++passes_;
  int needed = 0;
  for (int s = 0; s < kSeats; ++s) {
    // The trick ends once every seat other than its owner that still holds cards has passed. For
    // example, with the owner out and two seats left, two passes end it, and the lead goes to the
    // seat after the owner.
    if (s != trickOwner_ && !seats_[s].hand.empty()) ++needed;
  }
  if (passes_ >= needed) {
    const bool ownerIn = !seats_[trickOwner_].hand.empty();
    const int leader = ownerIn ? trickOwner_ : NextWithCards(trickOwner_);
    Notice(seat, leader, ownerIn ? trick::kLastPlayerLeads : trick::kNextSeatLeads, {});
    trick_ = {};
    trickOwner_ = -1;
    passes_ = 0;
    BeginTurn(leader);
    return;
  }
  const int next = NextWithCards(seat);
  Notice(seat, next, trick::kGoesOn, {});
  BeginTurn(next);
}

void Table::AnswerTurn(int seat, bool byComputer) {
  Seat& s = seats_[seat];
  // trusted is read before the count goes up, so the timeout that reaches the limit still passes.
  // Only a request of the seat's own resets missedTurns.
  const bool trusted = config_.missedTurnLimit > 0 && s.missedTurns >= config_.missedTurnLimit;
  if (!byComputer) ++s.missedTurns;
  if (trickOwner_ < 0) {
    // A lead cannot be skipped, so even a human who times out leads with ChooseLead.
    Play(seat, ChooseLead(s.hand));
    return;
  }
  if (byComputer || trusted) {
    if (auto follow = ChooseFollow(s.hand, trick_, KnownPartner(seat, trickOwner_))) {
      Play(seat, *follow);
      return;
    }
  }
  Pass(seat);
}

void Table::Settle() {
  bool redWon = false;
  TeamOut(&redWon);
  const std::uint8_t red = redSeats_;
  // A single seat bit means one seat holds both aces and plays alone against three. Only that
  // seat's amount is tripled.
  const bool lone = red == 1 || red == 2 || red == 4 || red == 8;
  const int multiplier = Multiplier(words_);

  // Places: the order of going out, then by cards left, then in seat order from the leader.
  std::vector<int> order = outOrder_;
  std::vector<int> rest;
  for (int k = 0; k < kSeats; ++k) {
    const int s = (leader_ + k) % kSeats;
    if (std::find(order.begin(), order.end(), s) == order.end()) rest.push_back(s);
  }
  std::stable_sort(rest.begin(), rest.end(),
                   [this](int a, int b) { return seats_[a].hand.size() < seats_[b].hand.size(); });
  order.insert(order.end(), rest.begin(), rest.end());

  std::array<Packet, kSeats> sheets;
  for (int s = 0; s < kSeats; ++s) {
    Seat& seat = seats_[s];
    Account& a = *seat.account;
    const bool isRed = (red & SeatBitOf(s)) != 0;
    const bool won = isRed == redWon;
    const bool loneSeat = lone && isRed;
    const std::uint64_t gross = GrossAmount(config_.figure, multiplier, loneSeat);
    // Winners get the gross minus tax, and losers pay the full gross, floored at 0. For example,
    // with figure 100, multiplier 2 and a lone red winner, that seat gets 600 - 18 = 582 and each
    // black seat pays 200.
    const std::uint64_t net = won ? AfterTax(gross) : gross;
    if (won) {
      a.gold += net;
      ++a.wins;
    } else {
      a.gold = a.gold > net ? a.gold - net : 0;
      ++a.losses;
    }
    const int points = PointsFor(won, loneSeat);
    // Points stop at 0: a lone loss of 3 at 2 points leaves 0.
    a.points = points < 0 && a.points < static_cast<std::uint64_t>(-points)
                   ? 0
                   : a.points + static_cast<std::uint64_t>(static_cast<std::int64_t>(points));

    msg::Settlement sheet;
    sheet.SeatBit = SeatBitOf(s);
    sheet.RoomFigure = config_.figure;
    sheet.Currency = settlement::kGold;
    sheet.CardCount = static_cast<std::uint8_t>(seat.hand.size());
    sheet.Cards = WordsOf(seat.hand);
    sheet.Place =
        static_cast<std::uint8_t>(1 + (std::find(order.begin(), order.end(), s) - order.begin()));
    sheet.Multiplier = static_cast<std::uint8_t>(multiplier);
    sheet.Result = won ? settlement::kWon : settlement::kLost;
    sheet.Gross = gross;
    sheet.Final = net;
    sheet.Level = static_cast<std::uint8_t>(LevelOf(a.points));
    const std::uint8_t aces = seat.redAces;
    // A sheet names its own seat's words: 天宣 and 天跟 on one sheet would read as 天独.
    const SheetFlags flags = FlagsOf(seatWords_[s]);
    sheet.HeartsAce = (aces & redace::kHearts) != 0;
    sheet.DiamondsAce = (aces & redace::kDiamonds) != 0;
    sheet.HeavenDeclare = flags.heavenDeclare;
    sheet.LoneDeclare = flags.loneDeclare;
    sheet.Declare = flags.declare;
    sheet.Follow = flags.follow;
    sheet.HeavenFollow = flags.heavenFollow;
    sheets[s] = BuildSettlement(sheet);
  }
  // Every human gets all four sheets, built after every account has been updated.
  for (const Packet& sheet : sheets) SendToHumans(sheet);

  ++dealsCompleted_;
  nextLeader_ = outOrder_.empty() ? leader_ : outOrder_.front();
  phase_ = Phase::AfterDeal;
  // The new serial voids this deal's Settle timer and is carried by the ComputerReady and
  // ReadyExpiry timers below.
  ++dealSerial_;
  for (int s = 0; s < kSeats; ++s) {
    Seat& seat = seats_[s];
    seat.ready = false;
    seat.dealt.clear();
    seat.hand.clear();
    seat.firstRedAces = 0;
    seat.redAces = 0;
    seat.revealed = 0;
    if (seat.kind == Kind::Computer) {
      // A computer short of the minimum is topped up so that the table can go on.
      if (seat.account->gold < MinimumGold(config_.figure)) seat.account->gold = kStartingGold;
      Schedule(ComputerDelay(), TimerKind::ComputerReady, s, dealSerial_);
    }
  }
  Schedule(kReadyWaitMs, TimerKind::ReadyExpiry, -1, dealSerial_);

  // Seats that did not come back during the deal leave now.
  for (int s = 0; s < kSeats; ++s) {
    const Seat& seat = seats_[s];
    if (seat.kind == Kind::Human && !seat.online &&
        (seat.keptOverflow || now_ - seat.offlineSince >= kReconnectGraceMs)) {
      Vacate(s, true);
    }
  }

  std::uint8_t lacking = 0;
  for (int s = 0; s < kSeats; ++s) {
    const Seat& seat = seats_[s];
    if (seat.kind == Kind::Human && seat.account->gold < MinimumGold(config_.figure)) {
      lacking |= SeatBitOf(s);
    }
  }
  if (lacking != 0) {
    // The game at this table is over for everyone; every client closes its table.
    SendToHumans(BuildContinueOrLeave(
        {static_cast<std::uint8_t>(kAllSeats & ~lacking), continueorleave::kNotEnoughGold}));
    ReleaseAllHumans();
    phase_ = Phase::Waiting;
    ++dealSerial_;
  }
}

// ---------------------------------------------------------------------------------------------
// Packets in

void Table::OnPacket(int seat, const Packet& packet, std::int64_t now) {
  now_ = std::max(now_, now);
  // Packets from a seat that is offline, or not human, are ignored.
  if (!IsOnline(seat)) return;
  switch (static_cast<MessageType>(packet.Type())) {
    case MessageType::Declaration:
      OnDeclaration(seat, packet);
      break;
    case MessageType::PlayRequest:
      OnPlayRequest(seat, packet);
      break;
    case MessageType::ContinueOrLeave:
      OnContinueOrLeave(seat, packet);
      break;
    case MessageType::ChatMessage:
      OnChat(seat, packet);
      break;
    default:
      break;  // keep-alives and the like
  }
}

void Table::OnDeclaration(int seat, const Packet& packet) {
  const auto answer = ReadDeclarationAnswer(packet);
  if (!answer || phase_ != Phase::Declaring || seat != promptSeat_) return;
  if (answer->Value == Value(Word::Silent)) {
    Answer(seat, false);
  } else if (answer->Value == AnswerValue(offer_)) {
    Answer(seat, true);
  }
}

void Table::OnPlayRequest(int seat, const Packet& packet) {
  const auto request = ReadPlayRequest(packet);
  if (!request || phase_ != Phase::Playing || seat != current_) return;
  Seat& s = seats_[seat];
  if (request->IsPass()) {
    if (trickOwner_ < 0) return;  // a lead cannot pass
    s.missedTurns = 0;
    Pass(seat);
    return;
  }
  if (!request->IsPlay()) return;
  const std::size_t n = request->CardNumbers.size();
  // Cards are matched by number in the hand, and an unknown or repeated number drops the whole
  // request. A lead is checked against an empty shape.
  if (n < 1 || n > s.hand.size()) return;
  std::vector<Card> cards;
  for (std::uint8_t number : request->CardNumbers) {
    auto it = std::find_if(s.hand.begin(), s.hand.end(),
                           [number](const Card& c) { return c.number == number; });
    if (it == s.hand.end() || std::find(cards.begin(), cards.end(), *it) != cards.end()) return;
    cards.push_back(*it);
  }
  if (!BeatsTable(ClassifyPlay(cards), trickOwner_ < 0 ? PlayShape{} : trick_)) return;
  s.missedTurns = 0;
  Play(seat, cards);
}

void Table::OnContinueOrLeave(int seat, const Packet& packet) {
  const auto request = ReadContinueOrLeaveRequest(packet);
  if (!request) return;
  if (request->Choice == continueorleave::kContinue) {
    // Continue only counts between deals.
    if (phase_ == Phase::Waiting || phase_ == Phase::AfterDeal) SetReady(seat);
    return;
  }
  if (!request->Leaves()) return;
  if (!DealInProgress()) {
    Vacate(seat, true);
    return;
  }
  // Leaving during a deal ends it for the table; the one who left pays for it.
  Account& a = *seats_[seat].account;
  // The penalty uses the multiplier reached so far and never the lone factor.
  const std::uint64_t penalty = GrossAmount(config_.figure, Multiplier(words_), false);
  a.gold = a.gold > penalty ? a.gold - penalty : 0;
  a.credit = a.credit > kFleeCreditPenalty ? a.credit - kFleeCreditPenalty : 0;
  ++a.losses;
  SendToOthers(seat, BuildContinueOrLeave({static_cast<std::uint8_t>(kAllSeats & ~SeatBitOf(seat)),
                                           continueorleave::kPlayerLeft}));
  Vacate(seat, false);
  // Vacating first leaves the table short, so it waits for a new seat before dealing again.
  AbortDeal();
}

void Table::OnChat(int seat, const Packet& packet) {
  Seat& s = seats_[seat];
  // At most kChatLinesPerWindow lines per kChatWindowMs; the window restarts at the first line
  // after it runs out. Lines are counted before parsing, so malformed ones count too.
  if (now_ - s.chatWindowStart >= kChatWindowMs) {
    s.chatWindowStart = now_;
    s.chatLines = 0;
  }
  if (++s.chatLines > kChatLinesPerWindow) return;  // too fast: dropped
  auto chat = ReadChatMessage(packet);
  if (!chat || chat->Text.isEmpty()) return;

  const std::uint8_t target = chat->Addressee;
  int targetSeat = -1;
  if (target != 0) {
    for (int o = 0; o < kSeats; ++o) {
      if (SeatBitOf(o) == target && Occupied(o)) targetSeat = o;
    }
    // A line to a bit that no occupied seat has is dropped.
    if (targetSeat < 0) return;
  }
  chat->SeatBit = SeatBitOf(seat);  // a client speaks for its own seat only
  const Packet line = BuildChatMessage(*chat);
  if (targetSeat < 0) {
    SendToHumans(line);
  } else {
    // A private line goes to the speaker and the addressee, and only once if they are the same
    // seat.
    Send(seat, line);
    if (targetSeat != seat) Send(targetSeat, line);
  }
  MaybeAnswerChat(seat, targetSeat);
}

void Table::MaybeAnswerChat(int speaker, int addressee) {
  // Only humans draw replies, and only one reply is pending at a time. A line to a human draws
  // none. A line to a computer is answered by that computer. A line to all is answered by a random
  // computer half of the time.
  if (computerChatPending_ || seats_[speaker].kind != Kind::Human) return;
  int answerer = -1;
  if (addressee >= 0) {
    if (seats_[addressee].kind != Kind::Computer) return;
    answerer = addressee;
  } else {
    std::vector<int> computers;
    for (int s = 0; s < kSeats; ++s) {
      if (seats_[s].kind == Kind::Computer) computers.push_back(s);
    }
    if (computers.empty() || !std::bernoulli_distribution(0.5)(rng_)) return;
    answerer = computers[std::uniform_int_distribution<std::size_t>(0, computers.size() - 1)(rng_)];
  }
  computerChatPending_ = true;
  // A reply is private only when the human's line was addressed.
  chatAnswerTo_ = addressee >= 0 ? speaker : -1;
  Schedule(std::uniform_int_distribution<std::int64_t>(kComputerChatMinDelayMs,
                                                       kComputerChatMaxDelayMs)(rng_),
           TimerKind::ComputerChat, answerer, ++chatSerial_);
}

void Table::ComputerSays(int seat) {
  const ComputerLine& said = kComputerLines[std::uniform_int_distribution<std::size_t>(
      0, std::size(kComputerLines) - 1)(rng_)];
  const QString text = QString::fromUtf16(said.text);
  msg::ChatMessage chat;
  chat.SeatBit = SeatBitOf(seat);
  // An answer to one player carries only the words; a line for everyone names its speaker, as
  // a client composes it.
  const int to = chatAnswerTo_;
  // Checked again when the reply fires, since the speaker may have left in the meantime.
  if (to >= 0 && seats_[to].kind == Kind::Human) {
    chat.Addressee = SeatBitOf(to);
    chat.Text = text;
  } else {
    chat.Text = seats_[seat].account->displayName + kSaysToAll + text;
  }
  if (said.voice >= 0) {
    chat.VoiceCue = true;
    chat.VoiceLetter = kVoiceLetter;
    chat.VoiceNumber = static_cast<std::uint8_t>(
        said.voice * std::uniform_int_distribution<int>(1, kVoiceTakes)(rng_));
  }
  const Packet line = BuildChatMessage(chat);
  if (chat.Addressee != 0) {
    Send(to, line);
  } else {
    SendToHumans(line);
  }
}

}  // namespace tarvel::server
