/*
 * Keeps a log of deals fed by the table's messages and shows one deal in a small review window,
 * one trick at a time, with each seat's name and last cards. Each On* handler passes its message
 * to log_ and then calls Refresh, which draws only while the form is loaded and visible; Open
 * draws it again. The shown deal is held by serial_ rather than by position, so it survives deals
 * leaving the log, and trick_ indexes that deal's tricks. RegisterInput wires the window's mouse
 * and keys, and TableKey lets the table toggle the window with Ctrl+R.
 */
#include "client/ui/reviewwindow.h"

#include <QStringList>
#include <algorithm>

#include "client/client.h"
#include "client/ui/picturecatalog.h"

namespace tarvel {

namespace {

// A letter key has its capital's code; with Ctrl it types nothing.
constexpr int kReviewKey = 'R';
// Seat names are drawn in kSeatText; the seat that took a closed trick is drawn in kTakerText.
constexpr std::uint32_t kSeatText = 0xF4E6C4;
constexpr std::uint32_t kTakerText = 0xFFD54A;

// The small table of the window (form pixels): each position's row of cards and its name. The
// cards are the table's own pictures at half their full size, overlapping as in a hand.
constexpr double kCardWidth = 46;
constexpr double kCardHeight = 61;
// Cards in a row overlap by this step, so a row of n cards is 46 + 20 * (n - 1) wide. For example,
// 5 cards give 126.
constexpr double kCardStep = 20;
constexpr double kNameWidth = 200;
constexpr double kNameHeight = 18;
constexpr double kPassHeight = 30;
enum class Anchor { Centre, Left, Right };
struct SeatPlace {
  Anchor anchor;
  double x;  // the row's centre, left or right edge
  double cardsTop;
  double nameTop;
};
// Indexed by screen position 0..3, as computed by PositionIn.
constexpr SeatPlace kSeatPlaces[kSeats] = {
    {Anchor::Centre, 280, 276, 342},  // own seat, bottom
    {Anchor::Left, 30, 196, 176},     // left
    {Anchor::Centre, 280, 98, 76},    // top
    {Anchor::Right, 530, 196, 176},   // right
};

// Returns the left edge of a row of the given width. For example, a 126-wide row anchored at
// Centre 280 starts at 217, and one anchored at Right 530 starts at 404.
double RowLeft(const SeatPlace& place, double width) {
  switch (place.anchor) {
    case Anchor::Left:
      return place.x;
    case Anchor::Right:
      return place.x - width;
    case Anchor::Centre:
      break;
  }
  return place.x - width / 2;
}

// Uses the own seat bit stored with the deal, so an old deal keeps the seating it was played with.
int PositionIn(const DealLog& deal, std::uint8_t seatBit) {
  return ScreenPositionOf(seatBit, deal.OwnSeatBit);
}

// Names are indexed by the seat's bit index. An empty name falls back to a generic label numbered
// by screen position.
QString SeatNameIn(const DealLog& deal, std::uint8_t seatBit) {
  const QString& name = deal.Names[BitIndex(seatBit)];
  return name.isEmpty() ? QStringLiteral("玩家%1").arg(PositionIn(deal, seatBit)) : name;
}

// The latest settled deal, else the latest one; 0 when the log is empty.
int DefaultSerial(const std::deque<DealLog>& deals) {
  // Searches from the newest deal backwards, so the latest settled deal wins.
  const auto settled =
      std::find_if(deals.rbegin(), deals.rend(), [](const DealLog& d) { return d.Settled(); });
  if (settled != deals.rend()) return settled->Serial;
  return deals.empty() ? 0 : deals.back().Serial;
}

// Linear search by serial. The result is -1 when the serial is not in the log, which ShownDeal
// passes on.
int IndexOf(const std::deque<DealLog>& deals, int serial) {
  for (std::size_t i = 0; i < deals.size(); ++i)
    if (deals[i].Serial == serial) return static_cast<int>(i);
  return -1;
}

// Only one note is shown. A gap in this trick comes first, then the deal-wide conditions in this
// order. The result is empty when nothing is missing, and trick may be null.
QString NoteOf(const DealLog& deal, const LoggedTrick* trick) {
  if (trick && trick->MissingPlays) return QStringLiteral("本墩有出牌没有收到");
  if (deal.Unfinished) return QStringLiteral("未打完：之后的出牌没有收到");
  if (deal.MissingStart) return QStringLiteral("本局开头没有收到");
  if (deal.HasGap()) return QStringLiteral("本局有出牌没有收到");
  return {};
}

}  // namespace

namespace reviewtext {

// Jokers get no suit sign. Ranks 3..10 print as numbers and 11..15 come from kCourt, so rank 14
// gives "A" and rank 15 gives "2". Any other rank gives the suit followed by "?".
QString CardText(CardWord card) {
  const int rank = CardRank(card);
  if (rank == rank::kSmallJoker) return QStringLiteral("小王");
  if (rank == rank::kBigJoker) return QStringLiteral("大王");
  QString suit;
  switch (CardSuitBit(card)) {
    case suit::kDiamonds:
      suit = QStringLiteral("♦");
      break;
    case suit::kClubs:
      suit = QStringLiteral("♣");
      break;
    case suit::kHearts:
      suit = QStringLiteral("♥");
      break;
    case suit::kSpades:
      suit = QStringLiteral("♠");
      break;
    default:
      suit = QStringLiteral("?");
      break;
  }
  static constexpr const char* kCourt[] = {"J", "Q", "K", "A", "2"};
  if (rank >= rank::kThree && rank <= 10) return suit + QString::number(rank);
  if (rank > 10 && rank <= rank::kTwo) return suit + QLatin1String(kCourt[rank - 11]);
  return suit + QStringLiteral("?");
}

// Any value not listed gives an empty string, which DeclaredLine skips.
QString DeclarationText(std::uint16_t value) {
  switch (value) {
    case declaration::kSilent:
      return QStringLiteral("不说话");
    case declaration::kFollow:
      return QStringLiteral("跟");
    case declaration::kDeclare:
      return QStringLiteral("宣");
    case declaration::kLoneDeclare:
      return QStringLiteral("独宣");
    case declaration::kHeavenDeclare:
      return QStringLiteral("天宣");
    case declaration::kSurrender:
      return QStringLiteral("投降");
    case declaration::kHeavenFollow:
      return QStringLiteral("天跟");
    case declaration::kHeavenLone:
      return QStringLiteral("天独");
    default:
      return {};
  }
}

// Silent and unknown declarations are dropped. If none remain, the line carries the silent word
// instead of an empty list. A seat bit of 0 adds no ace holder.
QString DeclaredLine(const DealLog& deal) {
  QStringList said;
  for (const LoggedDeclaration& d : deal.Declarations) {
    const QString word = DeclarationText(d.Value);
    if (d.Value == declaration::kSilent || word.isEmpty()) continue;
    said << SeatNameIn(deal, d.SeatBit) + QLatin1Char(' ') + word;
  }
  QString line = QStringLiteral("叫牌：") +
                 (said.isEmpty() ? QStringLiteral("不说话") : said.join(QStringLiteral("，")));
  if (deal.HeavenDeclareVoid) line += QStringLiteral("（天宣无效）");
  if (deal.HeartsAceSeat != 0)
    line += QStringLiteral("　红桃A：") + SeatNameIn(deal, deal.HeartsAceSeat);
  if (deal.DiamondsAceSeat != 0)
    line += QStringLiteral("　方块A：") + SeatNameIn(deal, deal.DiamondsAceSeat);
  return line;
}

// A marker for missing plays comes first, then every logged play in order. A pass is shown as a
// word instead of cards.
QString PlaysLine(const DealLog& deal, const LoggedTrick& trick) {
  QStringList turns;
  if (trick.MissingPlays) turns << QStringLiteral("……");
  for (const LoggedPlay& play : trick.Plays) {
    QStringList cards;
    for (CardWord card : play.Cards) cards << CardText(card);
    turns << SeatNameIn(deal, play.SeatBit) + QLatin1Char(' ') +
                 (play.IsPass() ? QStringLiteral("过") : cards.join(QLatin1Char(' ')));
  }
  return turns.join(QStringLiteral(" → "));
}

}  // namespace reviewtext

// Turns the table's players, which are indexed by screen position, into names in seat order for
// the log. OnDeal calls it before the log sees the new deal.
void ReviewWindow::Seat() {
  const Table& table = client_.table;
  const std::uint8_t own = table.OwnSeatBit();
  std::array<QString, kSeats> names;
  for (int s = 0; s < kSeats; ++s) {
    const int position = ScreenPositionOf(SeatBitOf(s), own);
    names[static_cast<std::size_t>(s)] =
        table.PlayerInfo[static_cast<std::size_t>(position)].DisplayName;
  }
  log_.SeatPlayers(own, names);
}

void ReviewWindow::OnDeal(const msg::Deal& deal) {
  Seat();
  log_.OnDeal(deal);
  Refresh();
}

void ReviewWindow::OnDeclarePrompt(const msg::DeclarePrompt& prompt) {
  log_.OnDeclarePrompt(prompt);
  Refresh();
}

void ReviewWindow::OnDeclaration(const msg::Declaration& declaration) {
  log_.OnDeclaration(declaration);
  Refresh();
}

void ReviewWindow::OnPlayNotice(const msg::PlayNotice& notice) {
  log_.OnPlayNotice(notice);
  Refresh();
}

void ReviewWindow::OnSettlement(const msg::Settlement& sheet) {
  log_.OnSettlement(sheet);
  Refresh();
}

int ReviewWindow::ShownDeal() const { return IndexOf(log_.Deals(), serial_); }

// Each opening goes back to the default deal and its first trick. Refresh draws now because the
// form is visible at this point.
void ReviewWindow::Open() {
  serial_ = DefaultSerial(log_.Deals());
  trick_ = 0;
  auto& f = client_.screen[review::kForm];
  f.loaded = true;
  f.visible = true;
  f.raisePending = true;
  Refresh();
}

void ReviewWindow::OpenOverScoreBoard() {
  Open();
  auto& f = client_.screen[review::kForm];
  const Form& board = client_.screen[score::kForm];
  if (!board.loaded) {
    client_.screen.CentreOverTable(f);
    return;
  }
  // Centres on the score board. For example, a board 600 wide with a window 400 wide puts the
  // window 100 right of the board's left edge.
  f.left = board.left + (board.width - f.width) / 2;
  f.top = board.top + (board.height - f.height) / 2;
}

void ReviewWindow::OpenOverTable() {
  Open();
  client_.screen.CentreOverTable(client_.screen[review::kForm]);
}

void ReviewWindow::Toggle() {
  const Form& f = client_.screen[review::kForm];
  if (f.loaded && f.visible) {
    Hide();
  } else {
    OpenOverTable();
  }
}

void ReviewWindow::Hide() { client_.screen[review::kForm].visible = false; }

// The upper bound is max(tricks - 1, 0), so a deal with no tricks stays at 0. For example, with 5
// tricks and trick_ at 4, a step of +1 leaves it at 4.
void ReviewWindow::StepTrick(int step) {
  const int deal = ShownDeal();
  if (deal < 0) return;
  const int tricks = static_cast<int>(log_.Deals()[static_cast<std::size_t>(deal)].Tricks.size());
  trick_ = std::clamp(trick_ + step, 0, std::max(tricks - 1, 0));
  Refresh();
}

void ReviewWindow::StepDeal(int step) {
  const auto& deals = log_.Deals();
  const int deal = ShownDeal();
  if (deal < 0) return;
  // Clamping means stepping past either end does nothing; in that case the method returns without
  // a redraw. A real move starts at the new deal's first trick.
  const int next = std::clamp(deal + step, 0, static_cast<int>(deals.size()) - 1);
  if (next == deal) return;
  serial_ = deals[static_cast<std::size_t>(next)].Serial;
  trick_ = 0;
  Refresh();
}

// Forgets every logged deal and hides the window.
void ReviewWindow::ClearStay() {
  log_.Clear();
  serial_ = 0;
  trick_ = 0;
  Hide();
}

void ReviewWindow::Refresh() {
  auto& f = client_.screen[review::kForm];
  if (!f.loaded || !f.visible) return;  // drawn again when it opens
  using namespace review;
  const auto& deals = log_.Deals();
  // A deal that has left the log gives way to the latest one.
  if (ShownDeal() < 0) {
    serial_ = DefaultSerial(deals);
    trick_ = 0;
  }
  const int index = ShownDeal();
  // Everything from the previous drawing is hidden or cleared first, so no cards, passes or names
  // of another deal remain.
  ControlArray& cards = f[Card];
  for (int i = 0; i < cards.Size(); ++i) cards[i].visible = false;
  for (int p = 0; p < kSeats; ++p) {
    f(Pass, p).visible = false;
    f(SeatName, p).caption.clear();
  }
  // Step elements 0 and 3 move between deals, and 1 and 2 move between tricks, matching the kDeal
  // and kTrick tables in RegisterInput.
  f(Step, 0).enabled = index > 0;
  f(Step, 3).enabled = index >= 0 && index + 1 < static_cast<int>(deals.size());
  if (index < 0) {
    f(DealLine).caption = QStringLiteral("还没有牌局记录");
    for (const Id& line : {Note, Declared, review::Plays}) f(line).caption.clear();
    f(Step, 1).enabled = false;
    f(Step, 2).enabled = false;
    return;
  }
  const DealLog& deal = deals[static_cast<std::size_t>(index)];
  const int tricks = static_cast<int>(deal.Tricks.size());
  // Clamped again because the deal may have gained or lost tricks since trick_ was set.
  trick_ = std::clamp(trick_, 0, std::max(tricks - 1, 0));
  f(Step, 1).enabled = trick_ > 0;
  f(Step, 2).enabled = trick_ + 1 < tricks;
  const LoggedTrick* trick = tricks > 0 ? &deal.Tricks[static_cast<std::size_t>(trick_)] : nullptr;

  QString title = deal.Settled() ? QStringLiteral("第 %1 局").arg(deal.SettledNumber)
                                 : QStringLiteral("本局（未结算）");
  title += trick ? QStringLiteral("　第 %1 墩 / 共 %2 墩").arg(trick_ + 1).arg(tricks)
                 : QStringLiteral("　还没有出牌");
  f(DealLine).caption = title;
  f(Note).caption = NoteOf(deal, trick);
  f(Declared).caption = reviewtext::DeclaredLine(deal);
  f(review::Plays).caption = trick ? reviewtext::PlaysLine(deal, *trick) : QString();

  for (int s = 0; s < kSeats; ++s) {
    const std::uint8_t seat = SeatBitOf(s);
    const int p = PositionIn(deal, seat);
    const SeatPlace& place = kSeatPlaces[p];
    Control& name = f(SeatName, p);
    name.caption = SeatNameIn(deal, seat);
    name.color = kSeatText;
    name.Place(RowLeft(place, kNameWidth), place.nameTop, kNameWidth, kNameHeight);
    // Without a trick, only the names are placed.
    if (!trick) continue;
    if (trick->LeaderSeatBit == seat) name.caption += QStringLiteral(" · 先出");
    if (trick->Closed && trick->TakerSeatBit == seat) {
      name.caption += QStringLiteral(" · 收牌");
      name.color = kTakerText;
    }
    // At its place, the seat's last cards in the trick, or 过 when it only passed.
    const auto turn = [seat](const LoggedPlay& play) { return play.SeatBit == seat; };
    const auto played = [seat](const LoggedPlay& play) {
      return play.SeatBit == seat && !play.IsPass();
    };
    // Prefers the seat's last real play in the trick. It falls back to the seat's last turn, which
    // can then only be a pass, and a seat with no turn shows nothing.
    auto last = std::find_if(trick->Plays.rbegin(), trick->Plays.rend(), played);
    if (last == trick->Plays.rend())
      last = std::find_if(trick->Plays.rbegin(), trick->Plays.rend(), turn);
    if (last == trick->Plays.rend()) continue;
    if (last->IsPass()) {
      Control& pass = f(Pass, p);
      // The pass mark is centred in the card row's height: (61 - 30) / 2 = 15.5 below cardsTop.
      pass.Place(RowLeft(place, kCardWidth), place.cardsTop + (kCardHeight - kPassHeight) / 2,
                 kCardWidth, kPassHeight);
      pass.visible = true;
      f.BringToFront(pass);
      continue;
    }
    // Capped at kCardsPerSeat because each position owns that many Card elements, starting at p *
    // kCardsPerSeat.
    const int n = std::min(static_cast<int>(last->Cards.size()), kCardsPerSeat);
    const double left = RowLeft(place, kCardWidth + kCardStep * (n - 1));
    const auto& ids = client_.pictures.CardPictureIds;
    for (int k = 0; k < n; ++k) {
      const int code = CardCode(last->Cards[static_cast<std::size_t>(k)]);
      Control& card = f(Card, p * kCardsPerSeat + k);
      // A code outside the table or without a picture leaves that element hidden, which leaves a
      // gap in the row.
      if (code < 0 || code >= static_cast<int>(ids.size()) ||
          !SetPicture(card, ids[static_cast<std::size_t>(code)]))
        continue;
      card.Place(left + kCardStep * k, place.cardsTop, kCardWidth, kCardHeight);
      card.visible = true;
      // Raising each card in turn keeps later cards over earlier ones, so the overlap reads left
      // to right.
      f.BringToFront(card);
    }
  }
}

void ReviewWindow::KeyDown(const InputEvent& event) {
  // Only the Ctrl and Alt bits count, so Shift does not stop a key. Ctrl+R closes the window, and
  // every other Ctrl or Alt combination is ignored.
  const int modifiers = event.shift & (shiftkey::kCtrl | shiftkey::kAlt);
  if (modifiers == shiftkey::kCtrl && event.key == kReviewKey) {
    Hide();
    return;
  }
  if (modifiers != 0) return;
  switch (event.key) {
    case vk::kLeft:
      StepTrick(-1);
      break;
    case vk::kRight:
      StepTrick(1);
      break;
    case vk::kUp:
      StepDeal(-1);
      break;
    case vk::kDown:
      StepDeal(1);
      break;
    case vk::kEscape:
      Hide();
      break;
    default:
      break;
  }
}

void ReviewWindow::RegisterInput() {
  Input& in = client_.input;
  in.On(review::ImgClose, ControlEvent::Click, [this](int, const InputEvent&) { Hide(); });
  // The table's close button lights up under the mouse, here as there.
  in.On(review::ImgClose, ControlEvent::MouseMove, [this](int, const InputEvent&) {
    SetPicture(client_.screen[review::kForm](review::ImgClose), mainform::kClosePictures[1]);
  });
  in.On(review::kForm, ControlEvent::MouseMove, [this](int, const InputEvent&) {
    Control& close = client_.screen[review::kForm](review::ImgClose);
    if (close.picture != mainform::kClosePictures[0])
      SetPicture(close, mainform::kClosePictures[0]);
  });
  in.On(review::kForm, ControlEvent::MouseDown, [this](int, const InputEvent& e) {
    // A left press anywhere on the form asks the shell to start moving the window.
    if (e.button & mousebutton::kLeft) client_.screen[review::kForm].systemMovePending = true;
  });
  in.On(review::Step, ControlEvent::Click, [this](int i, const InputEvent&) {
    // Step element i moves by kDeal[i] deals and kTrick[i] tricks: 0 goes to the previous deal, 1
    // to the previous trick, 2 to the next trick and 3 to the next deal.
    constexpr int kDeal[] = {-1, 0, 0, 1};
    constexpr int kTrick[] = {0, -1, 1, 0};
    if (i < 0 || i >= 4) return;
    if (kDeal[i] != 0) StepDeal(kDeal[i]);
    if (kTrick[i] != 0) StepTrick(kTrick[i]);
  });
  in.On(review::kForm, ControlEvent::KeyDown, [this](int, const InputEvent& e) { KeyDown(e); });
}

bool ReviewWindow::TableKey(const InputEvent& event) {
  const int modifiers = event.shift & (shiftkey::kCtrl | shiftkey::kAlt);
  // Returns true only for Ctrl+R, so the table's own key handling can stop there.
  if (modifiers != shiftkey::kCtrl || event.key != kReviewKey) return false;
  Toggle();
  return true;
}

}  // namespace tarvel
