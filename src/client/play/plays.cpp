#include "client/play/plays.h"

#include <algorithm>
#include <vector>

#include "client/client.h"
#include "client/table/actionbar.h"
#include "client/table/declarationwords.h"
#include "client/table/handcards.h"
#include "client/table/handdisplay.h"
#include "client/table/phase.h"
#include "client/table/playcheck.h"
#include "client/table/seats.h"
#include "client/ui/handselection.h"
#include "client/ui/picturecatalog.h"
#include "wire/seats.h"

namespace tarvel {


namespace {

// Played cards of the other seats.
constexpr double kPlayedWidth = 80;
constexpr double kPlayedHeight = 108;
constexpr double kTopRowDrop = 10;       // the top seat's row, full scale
constexpr double kSmallTopRowDrop = 35;  // and at the small scale
// The own hand after a play: a row of overlapping cards from this left.
constexpr double kHandRowLeft = 350;
constexpr double kSmallHandRowLeft = 300;
constexpr double kHandCardWidth = 90;
// A card the hint raises goes this far above the hand's base line.
constexpr double kHintRaise = 20;

// The pass bubbles: tail at the upper left (left and top seats), at the upper right (right).
constexpr int kPassBubbleLeft = 235;
constexpr int kPassBubbleRight = 238;

// The turn clock by screen position; a negative left is a multiple of the clock's width.
constexpr int kTopSeat = 2;
constexpr double kClockOwnLeft = 800, kClockOwnTop = 550;
constexpr double kClockSideTop = 210;
constexpr double kClockSideInset = 0.2;
constexpr double kClockRightInset = 1.2;
constexpr double kClockTopLeft = 600, kClockTopTop = 100;  // not scaled
constexpr double kNumberLeft = 48, kNumberTop = 5;

const QString kNoDeclarationCaption = QStringLiteral("不说话");
const QString kDeclarationFont = QStringLiteral("隶书");
constexpr double kNoDeclarationFontSize = 26;
constexpr double kSmallNoDeclarationFontSize = 18;

const QString kInvalidPlayText = QStringLiteral("不符合规则！");

bool LeadsTrick(const msg::PlayNotice& n) {
  return n.TrickCode == trick::kLastPlayerLeads || n.TrickCode == trick::kNextSeatLeads;
}

// The last code that opens the action bar; 10 and above leave it closed.
constexpr std::uint8_t kLastCodeWithButtons = 9;

// The picture code a played card is shown with: while a red ace is unrevealed every ace is
// shown face down, except a revealed red ace played by its holder.
int PlayedCardCode(const Table& t, int actor, CardWord card) {
  const int r = CardRank(card);
  const int s = CardSuitBit(card);
  if (r != rank::kAce || (t.RedAceASeat != kNoSeat && t.RedAceBSeat != kNoSeat))
    return CardCode(card);
  if (t.RedAceASeat != kNoSeat && actor == t.RedAceASeat && s == suit::kHearts)
    return kRedAceHeartsCode;
  if (t.RedAceBSeat != kNoSeat && actor == t.RedAceBSeat && s == suit::kDiamonds)
    return kRedAceDiamondsCode;
  return kCardBackCode;
}

bool ValidElement(int e) { return e >= 0 && e < kHandSlots; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Notices.

std::optional<Plays::Seats> Plays::Accept(const msg::PlayNotice& n) const {
  Client& c = client_;
  const Table& t = c.table;
  if (t.OwnSeatBit() == 0 || !t.HandInProgress) return std::nullopt;
  const Seats seats{ScreenPositionOf(n.ActorSeatBit, t.OwnSeatBit()),
                    ScreenPositionOf(n.NextSeatBit, t.OwnSeatBit())};
  if (!Seated(c, seats.actor) || !Seated(c, seats.next)) return std::nullopt;
  if (!std::all_of(n.Cards.begin(), n.Cards.end(), IsCard)) return std::nullopt;
  // The own plays are drawn when they are made; another seat's play must fit what it holds.
  if (seats.actor != 0 && !n.Cards.empty()) {
    const auto p = static_cast<std::size_t>(seats.actor);
    const int count = static_cast<int>(n.Cards.size());
    if (count > t.Players[p].CardCount || t.OpponentSlotBase[p - 1] + count > kHandSlots)
      return std::nullopt;
  }
  return seats;
}

void Plays::OnPlayNotice(const msg::PlayNotice& n) {
  const std::optional<Seats> seats = Accept(n);
  if (!seats) {
    client_.dispatch.Drop(MessageType::PlayNotice, "the table cannot take it");
    return;
  }
  client_.scoreBoard.Review.OnPlayNotice(n);
  Table& t = client_.table;
  MainFormWindow& main = client_.screen.MainForm();

  for (int k = 0; k < kSeats; ++k) main(mainform::Speak, k).visible = false;
  if (++t.PlayMessageCount == 1) BeginPlayPhase();
  phase::ControlsClosed(t);
  const int actor = seats->actor;
  if (actor == 0 && seats->next != 0) EndOwnTurn();
  if (actor == 0 && !t.OwnPlaySent.empty() &&
      (n.IsPass() || !SameCards(CardsOf(t.OwnPlaySent), n.Cards)))
    ReturnSentPlay();
  if (t.AutoPlayMode && !n.IsPass() && actor != 0)
    t.LastPlayTeamMark = t.TeamMark[static_cast<std::size_t>(actor)];
  if (n.StartsTrick()) ClearTrickStart();
  if (n.IsPass()) ShowPass(actor);
  t.OwnTurnLeads = false;
  if (n.NextSeatBit == t.OwnSeatBit()) OpenOwnTurn(n);

  t.OwnTurnPending = false;
  PlaceTurnClock(seats->next);
  if (seats->next == 0) {
    main.BringToFront(main(mainform::Time_Img));
    main.BringToFront(main(mainform::Number));
    t.OwnTurnPending = true;
    phase::TurnOpened(t, t.OwnTurnLeads);
  }
  if (!n.IsPass()) ShowPlay(n, actor);
  if (client_.Ended()) return;
  if (actor == 0) t.OwnPlaySent.clear();  // answered, whoever answered it
  StartTurnCountdown();
  if (n.StartsTrick()) t.TableType = 0;
  client_.keyboard.ShowFocus();
  if (seats->next == 0 && n.TrickCode != trick::kDealOver)
    client_.turnAlert.TurnOpened(TurnAlert::Turn::Play, t.CountdownSeconds);
}

void Plays::BeginPlayPhase() {
  Table& t = client_.table;
  MainFormWindow& main = client_.screen.MainForm();
  if (t.RedAceASeat == kNoSeat && t.RedAceBSeat == kNoSeat) {
    Control& du = main(mainform::lblDu);
    du.font.name = kDeclarationFont;
    du.font.size =
        client_.layout.TableScale == 1.0f ? kNoDeclarationFontSize : kSmallNoDeclarationFontSize;
    du.caption = kNoDeclarationCaption;
  }
  HideDeclareButtons(client_);
  // A prompt still open gets no answer now: its countdown would share the turn's seconds.
  t.DeclareCountdownOn = false;
  if (t.AutoPlayMode) {
    // The round is over and the hand is whole: what the own seat can know of the teams.
    t.TeamMark = JudgeTeams(RedAcesAmong(CardsOf(HeldSlots(t.Players[0]))), t.RedAceASeat,
                            t.RedAceBSeat, t.TeamMark);
    t.OwnTeamMark = t.TeamMark[0];
  }
}

void Plays::ClearTrickStart() {
  for (int s = 0; s < kSeats; ++s) RetireCurrentTrick(s);
}

void Plays::ShowPass(int actor) {
  Table& t = client_.table;
  MainFormWindow& main = client_.screen.MainForm();
  RetireCurrentTrick(actor);
  // The opening notice of a deal names the leader without a pass: no bubble for it.
  if (actor == 0 || t.PlayMessageCount == 1) return;
  Control& bubble = main(mainform::Speak, actor);
  SetPictureFromResource(client_, actor == 3 ? kPassBubbleRight : kPassBubbleLeft, bubble);
  bubble.visible = true;
  main.BringToFront(bubble);
}

void Plays::OpenOwnTurn(const msg::PlayNotice& n) {
  Table& t = client_.table;
  MainFormWindow& main = client_.screen.MainForm();
  // The own last play leaves the table when the turn comes back.
  RetireCurrentTrick(0);
  if (n.StartsTrick()) t.TableType = 0;
  if (n.TrickCode > kLastCodeWithButtons) return;
  for (int i : {kPlayButton, kHintButton, kPassButton}) {
    Control& op = main(mainform::Operation, i);
    op.enabled = true;
    main.BringToFront(op);
    op.visible = true;
  }
  if (LeadsTrick(n)) {
    t.OwnTurnLeads = true;
    Control& pass = main(mainform::Operation, kPassButton);
    pass.enabled = false;
    pass.visible = false;
  }
  t.HintCursor = 0;
}

void Plays::RetireCurrentTrick(int position) {
  Table& t = client_.table;
  ControlArray& group = client_.screen.MainForm()[kCardImages[position]];
  auto& previous = t.PreviousTrickTable[static_cast<std::size_t>(position)];
  auto& current = t.CurrentTrickTable[static_cast<std::size_t>(position)];
  // Cards already cleared were retired then: the previous trick keeps them.
  if (current[kTrickCountRow] <= 0) return;
  for (int j = 0; j < std::clamp<int>(previous[kTrickCountRow], 0, kTrickCountRow); ++j)
    if (ValidElement(previous[j]) && group.Loaded(previous[j])) group[previous[j]].visible = false;
  previous[kTrickCountRow] = current[kTrickCountRow];
  for (int j = 0; j < std::clamp<int>(current[kTrickCountRow], 0, kTrickCountRow); ++j) {
    if (!ValidElement(current[j])) continue;
    if (group.Loaded(current[j])) group[current[j]].visible = false;
    previous[j] = current[j];
  }
  // Nothing of it is on the table any more: the end of a previous-trick view shows none of it.
  current[kTrickCountRow] = 0;
}

void Plays::PlaceTurnClock(int next) {
  MainFormWindow& main = client_.screen.MainForm();
  const double s = client_.layout.TableScale;
  Control& clock = main(mainform::Time_Img);
  switch (next) {
    case 0:
      clock.Move(kClockOwnLeft * s, kClockOwnTop * s);
      break;
    case 1:
      clock.Move(kClockSideInset * clock.width, kClockSideTop * s);
      break;
    case kTopSeat:
      clock.Move(kClockTopLeft, kClockTopTop);
      break;
    default:
      clock.Move(kSurfaceWidth * s - kClockRightInset * clock.width, kClockSideTop * s);
      break;
  }
  main(mainform::Number).Move(clock.left + kNumberLeft * s, clock.top + kNumberTop * s);
}

void Plays::StartTurnCountdown() {
  client_.countdowns.Start(Countdown::Turn, client_.table.TurnSeconds);
}

void Plays::ShowPlay(const msg::PlayNotice& n, int actor) {
  Table& t = client_.table;
  if (n.StartsTrick()) t.TableType = 0;
  if (actor == 0) {
    TakeOwnPlay(n);
    return;
  }
  MainFormWindow& main = client_.screen.MainForm();
  ControlArray& group = main[kCardImages[actor]];
  const auto p = static_cast<std::size_t>(actor);
  RetireCurrentTrick(actor);

  const int count = static_cast<int>(n.Cards.size());
  t.TableType = n.PlayType;
  t.TableCount = static_cast<std::int16_t>(count);
  if (t.BubbleSeat != actor && t.BubbleSeat >= 0 && t.BubbleSeat < kSeats)
    main(mainform::Speak, t.BubbleSeat).visible = false;
  t.BubbleSeat = static_cast<std::int16_t>(actor);

  const double s = client_.layout.TableScale;
  const double cardWidth = group[0].width;
  const PlayerRecord& player = t.Players[p];
  double top = player.PlayTop;
  if (actor == kTopSeat) top += s >= 1 ? kTopRowDrop : kSmallTopRowDrop;
  const int base = t.OpponentSlotBase[p - 1];
  auto& current = t.CurrentTrickTable[p];
  for (int k = 0; k < count; ++k) {
    const CardWord card = n.Cards[static_cast<std::size_t>(k)];
    t.TableCards[static_cast<std::size_t>(k)] = TableCardOf(card);
    const int e = player.Hand[static_cast<std::size_t>(base + k)].Picture;
    current[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(e);
    if (!group.Loaded(e)) continue;
    ShowCardPicture(client_, actor, e, PlayedCardCode(t, actor, card));
    if (client_.Ended()) return;
    Control& c = group[e];
    // The other seats' rows start right of the anchor.
    c.Place(player.PlayLeft + RowHalfWidth(count, s) + s * cardWidth * kCardOverlap * k, top,
            kPlayedWidth * s, kPlayedHeight * s);
    c.visible = true;
    main.BringToFront(c);
    c.stretch = true;
  }
  current[kTrickCountRow] = static_cast<std::int16_t>(count);
  t.Players[p].CardCount = static_cast<std::int16_t>(t.Players[p].CardCount - count);
  t.OpponentSlotBase[p - 1] = static_cast<std::int16_t>(base + count);
  ShowFanOrPlace(actor);
}

void Plays::EndOwnTurn() {
  // After a break the server may have answered the turn itself; controls left up would answer
  // it a second time.
  phase::TurnClosed(client_.table);
  HideTurnButtons(client_);
}

void Plays::TakeOwnPlay(const msg::PlayNotice& n) {
  Table& t = client_.table;
  // The play the client sent was drawn and taken out of the hand when it was made.
  if (!t.OwnPlaySent.empty()) return;
  // Any other is the server's answer for the seat (a turn that ran out while the link was down
  // or the play was on its way): its cards leave the hand as those of an own play do.
  const std::vector<int> slots = SlotsHolding(HeldSlots(t.Players[0]), n.Cards);
  if (slots.empty()) return;
  RetireCurrentTrick(0);
  LayOwnPlay(n.PlayType, slots);
}

void Plays::ReturnSentPlay() {
  Table& t = client_.table;
  PlayerRecord& own = t.Players[0];
  // A play that emptied the hand gave the seat its place, and the seat has not gone out; no
  // other seat's place can have come in between.
  Control& place = client_.screen.MainForm()(mainform::first, 0);
  if (own.CardCount == 0 && place.visible && t.FinishedCount > 0) {
    place.visible = false;
    --t.FinishedCount;
  }
  t.CurrentTrickTable[0][kTrickCountRow] = 0;
  for (const HandSlot& slot : t.OwnPlaySent) {
    if (own.CardCount < 0 || own.CardCount >= kHandSlots) break;
    own.Hand[static_cast<std::size_t>(own.CardCount++)] = slot;
    PlaceOwnCard(client_, slot.Picture);
  }
  t.OwnPlaySent.clear();
  SortAndShowCards(client_, 0, own.CardCount);
  if (client_.Ended()) return;
  LayOutHand();
}

void Plays::ShowFanOrPlace(int actor) {
  Table& t = client_.table;
  MainFormWindow& main = client_.screen.MainForm();
  const int left = t.Players[static_cast<std::size_t>(actor)].CardCount;
  Control& fan = main(mainform::shanImage, actor - 1);
  if (left == 0) {
    GivePlace(actor);
    fan.visible = false;
    return;
  }
  const auto& ids = client_.pictures.FanPictureIds[static_cast<std::size_t>(actor - 1)];
  SetPictureFromResource(client_, ids[static_cast<std::size_t>(left - 1)], fan);
  if (actor == kTopSeat)
    main.BringToFront(fan);
  else
    main.SendToBack(fan);
  fan.visible = true;
}

void Plays::GivePlace(int position) {
  Table& t = client_.table;
  if (t.FinishedCount >= 3) return;
  MainFormWindow& main = client_.screen.MainForm();
  Control& marker = main(mainform::first, position);
  SetPictureFromResource(
      client_, client_.pictures.PlacePictureIds[static_cast<std::size_t>(t.FinishedCount)], marker);
  marker.visible = true;
  main.BringToFront(marker);
  ++t.FinishedCount;
}

// ---------------------------------------------------------------------------------------------
// The own play.

void Plays::SubmitPlay() {
  Table& t = client_.table;
  PlayerRecord& own = t.Players[0];
  std::vector<int> slots;
  std::vector<CardWord> cards;
  for (int i = 0; i < std::clamp<int>(own.CardCount, 0, kHandSlots); ++i) {
    if (!SlotPicked(client_, i)) continue;
    slots.push_back(i);
    cards.push_back(own.Hand[static_cast<std::size_t>(i)].Card);
  }
  if (slots.empty()) return;
  const int type = CheckPlay(cards, t.TableCards, t.TableType);
  if (type == 0) {
    ShowChuPai();
    return;
  }

  MainFormWindow& main = client_.screen.MainForm();
  t.CountdownSeconds = t.TurnSeconds;
  phase::ControlsClosed(t);
  client_.keyboard.ShowFocus();
  client_.tableTimer.SwitchOff(duty::kTurnCountdown);
  main(mainform::Number).visible = false;
  main(mainform::Time_Img).visible = false;
  HideTurnButtons(client_);
  msg::PlayRequest request;
  request.SeatBit = t.OwnSeatBit();
  request.Action = playrequest::kPlay;
  request.PlayType = static_cast<std::uint8_t>(type);
  for (CardWord c : cards)
    request.CardNumbers.push_back(static_cast<std::uint8_t>(CardNumberOf(c)));
  if (!t.MyTurnToPlay) return;

  phase::TurnClosed(t);
  client_.transport.SendPacket(BuildPlayRequest(request));
  t.OwnPlaySent.clear();
  for (int i : slots) t.OwnPlaySent.push_back(own.Hand[static_cast<std::size_t>(i)]);
  LayOwnPlay(type, slots);
  if (client_.Ended()) return;
  HideChuPai();
}

void Plays::LayOwnPlay(int type, std::span<const int> slots) {
  Table& t = client_.table;
  t.TableType = type;
  t.TableCount = static_cast<std::int16_t>(slots.size());
  DrawOwnPlay(slots);
  if (client_.Ended()) return;
  RemoveFromHand(slots);
  LayOutHand();
  if (t.Players[0].CardCount == 0) GivePlace(0);
}

void Plays::DrawOwnPlay(std::span<const int> slots) {
  Table& t = client_.table;
  MainFormWindow& main = client_.screen.MainForm();
  ControlArray& hand = main[mainform::cardImage0];
  const Control& played = main(mainform::cardImage1, 0);
  const double sx = client_.layout.TableScale;
  const PlayerRecord& own = t.Players[0];
  const int n = static_cast<int>(slots.size());
  auto& current = t.CurrentTrickTable[0];
  for (int m = 0; m < n; ++m) {
    const HandSlot& slot = own.Hand[static_cast<std::size_t>(slots[static_cast<std::size_t>(m)])];
    const int e = slot.Picture;
    current[static_cast<std::size_t>(m)] = static_cast<std::int16_t>(e);
    t.TableCards[static_cast<std::size_t>(m)] = TableCardOf(slot.Card);
    if (!hand.Loaded(e)) continue;
    Control& c = hand[e];
    c.width = played.width;
    c.height = played.height;
    c.Move(own.PlayLeft - RowHalfWidth(n, sx) + m * kCardOverlap * c.width * sx, own.PlayTop);
    c.visible = true;
    ShowCardPicture(client_, 0, e, CardCode(slot.Card));
    if (client_.Ended()) return;
    main.BringToFront(c);
  }
  current[kTrickCountRow] = static_cast<std::int16_t>(n);
}

void Plays::RemoveFromHand(std::span<const int> slots) {
  PlayerRecord& own = client_.table.Players[0];
  int kept = 0;
  for (int i = 0; i < own.CardCount; ++i) {
    if (std::find(slots.begin(), slots.end(), i) != slots.end()) continue;
    own.Hand[static_cast<std::size_t>(kept++)] = own.Hand[static_cast<std::size_t>(i)];
  }
  own.CardCount = static_cast<std::int16_t>(kept);
}

void Plays::LayOutHand() {
  const PlayerRecord& own = client_.table.Players[0];
  ControlArray& hand = client_.screen.MainForm()[mainform::cardImage0];
  const double sx = client_.layout.TableScale;
  const double first = (sx == 1.0 ? kHandRowLeft : kSmallHandRowLeft) * sx;
  for (int t = 0; t < own.CardCount; ++t) {
    const int e = own.Hand[static_cast<std::size_t>(t)].Picture;
    if (!hand.Loaded(e)) continue;
    Control& c = hand[e];
    c.left = t * kCardOverlap * kHandCardWidth + first;
    c.visible = true;
  }
}

void Plays::ShowChuPai() {
  auto& window = client_.screen[chupai::kForm];
  if (!window.loaded) {
    window.loaded = true;
    window.topmost = true;
    client_.screen.CentreOverTable(window);
    Control& notice = window(chupai::Label2);
    notice.caption = kInvalidPlayText;
    window.BringToFront(notice);
    window.BringToFront(window(chupai::Label1));
  }
  window.visible = true;
}

void Plays::HideChuPai() { client_.screen[chupai::kForm].visible = false; }

// ---------------------------------------------------------------------------------------------
// Hints.

void Plays::Hint() {
  LowerRaisedCards(client_);
  RunHint(client_.table.TableType == 0);
}

void Plays::RunHint(bool lead) {
  Table& t = client_.table;
  const std::vector<CardWord> hand = CardsOf(HeldSlots(t.Players[0]));
  ApplyHint(lead ? HintLead(hand, t.HintCursor)
                 : HintFollow(t.TableType, t.TableCards, hand, t.HintCursor));
}

void Plays::ApplyHint(const HintChoice& choice) {
  Table& t = client_.table;
  t.HintCursor = static_cast<std::int16_t>(choice.cursor);
  MainFormWindow& main = client_.screen.MainForm();
  switch (choice.action) {
    case HintChoice::Action::Nothing:
      return;
    case HintChoice::Action::Pass:
      SendPass();
      for (int i : {kPlayButton, kHintButton, kPassButton})
        main(mainform::Operation, i).visible = false;
      return;
    case HintChoice::Action::Raise: {
      ControlArray& hand = main[mainform::cardImage0];
      for (int slot : choice.slots) {
        const int e = t.Players[0].Hand[static_cast<std::size_t>(slot)].Picture;
        if (hand.Loaded(e)) hand[e].top = t.HandBaseTop - kHintRaise;
      }
      return;
    }
  }
}

void Plays::SendPass() {
  msg::PlayRequest pass;
  pass.SeatBit = client_.table.OwnSeatBit();
  pass.Action = playrequest::kPass;
  client_.transport.SendPacket(BuildPlayRequest(pass));
}

// ---------------------------------------------------------------------------------------------
// The turn countdown.

void Plays::TurnCountdownStep() {
  Table& t = client_.table;
  MainFormWindow& main = client_.screen.MainForm();
  Control& number = main(mainform::Number);
  if (t.CountdownSeconds >= 1) {
    --t.CountdownSeconds;
    client_.countdowns.ShowSeconds(t.CountdownSeconds);
    if (t.CountdownSeconds < kCountdownWarnBelow) client_.sound.PlayEffect(Effect::TurnAlert);
    client_.tableTimer.RestartCount(duty::kTurnCountdown);
    return;
  }
  HideTurnButtons(client_);
  if (t.OwnTurnPending) {
    AnswerForPlayer();
    if (client_.Ended()) return;
  }
  phase::TurnClosed(t);
  client_.keyboard.ShowFocus();
  main(mainform::Time_Img).visible = false;
  number.visible = false;
  t.CountdownSeconds = t.TurnSeconds;
  client_.tableTimer.SwitchOff(duty::kTurnCountdown);
}

void Plays::AnswerForPlayer() {
  Table& t = client_.table;
  if (!t.HideKeyPressed) {
    ++t.MissedTurns;
    if (t.MissedTurnLimit > 0 && t.MissedTurns >= t.MissedTurnLimit) {
      PressHideKey(client_);
      if (client_.Ended()) return;
    }
  }
  const PlayerRecord& own = t.Players[0];
  if (t.OwnTurnLeads) {
    if (own.CardCount < 1) return;
    LowerRaisedCards(client_);
    const int lowest =
        own.Hand[static_cast<std::size_t>(std::min<int>(own.CardCount, kHandSlots) - 1)].Picture;
    if (!ValidElement(lowest)) return;
    RunHint(true);
    SubmitPlay();
    return;
  }
  if (!t.AutoPlayMode) {
    SendPass();
    return;
  }
  // The own mark is always known: the same mark is a known partner, whose trick stays theirs.
  if (t.OwnTeamMark == t.LastPlayTeamMark) {
    SendPass();
    return;
  }
  // The answer searches the whole hand for the lowest combination that beats the table, with
  // nothing the player had raised: it plays it, or passes.
  LowerRaisedCards(client_);
  t.HintCursor = 0;
  RunHint(false);
  SubmitPlay();
}

}  // namespace tarvel
