/*
 * Settles a deal on the client and ends the table when the server says so. Each seat's Settlement
 * message goes to the review log, stops the turn clock and empties the score lists, then is
 * buffered by seat bit until four are held. The fourth drives Settle, which runs the deal-wide
 * display steps once and SettleSeat once per sheet, each step inside Guarded so that one failing
 * step is logged and the rest still run. ContinueOrLeave leads to PlayerLeft or NotEnoughGold;
 * both stop the continue countdown, empty the departed seats through VacateSeat and show an exit
 * window after a two-second sleep.
 */
#include "client/play/settlement.h"

#include <QLoggingCategory>
#include <algorithm>
#include <exception>
#include <limits>

#include "client/client.h"
#include "client/play/scoreboard.h"
#include "client/play/scoresheet.h"
#include "client/table/handdisplay.h"
#include "client/table/redaces.h"
#include "client/table/resets.h"
#include "client/table/seats.h"
#include "client/ui/tablereset.h"
#include "wire/seatmessages.h"
#include "wire/seats.h"

namespace tarvel {

// Messages below warning level in this category are off unless logging rules enable them; the
// warnings logged here pass by default.
Q_LOGGING_CATEGORY(lcSettle, "tarvel.settle", QtWarningMsg)

namespace {

// Settle runs once the buffer holds this many sheets, and SettleDeal keeps at most one sheet per
// seat bit.
constexpr std::size_t kSheetsPerDeal = 4;
// Delay between the departure notice and the exit window.
constexpr double kDepartureSleepSeconds = 2;

// One step of the settlement: a step that fails is skipped and the next one runs, so that a
// settlement never stops half-way.
template <class Step>
void Guarded(const char* name, Step&& step) {
  // Only exceptions derived from std::exception are caught; anything else thrown leaves the
  // settlement.
  try {
    step();
  } catch (const std::exception& e) {
    qCWarning(lcSettle) << "settlement step" << name << "skipped:" << e.what();
  }
}

std::int32_t PlusOne(std::int32_t n) {
  // Saturates instead of overflowing: 2147483647 stays 2147483647, so win and loss counts never
  // wrap negative.
  return n < std::numeric_limits<std::int32_t>::max() ? n + 1 : n;
}

// Each seat bit of mask, in seat order 1, 2, 4, 8.
std::vector<std::uint8_t> SeatBitsOf(std::uint8_t mask) {
  std::vector<std::uint8_t> out;
  // The bit goes 1, 2, 4, 8, then 16 ends the loop; mask 0x0A gives {2, 8}, and bits above 8 are
  // ignored.
  for (std::uint8_t bit = 1; bit <= 8; bit = static_cast<std::uint8_t>(bit << 1))
    if (mask & bit) out.push_back(bit);
  return out;
}

QString TimeOfDayText(const QTime& t) {
  // Fields are not zero-padded: 9 h 5 min 3 s reads "9:5:3".
  return QStringLiteral("%1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second());
}

std::uint8_t RedAceMask(const msg::Settlement& s) {
  // Neither ace flag set gives mask 0.
  return static_cast<std::uint8_t>((s.HeartsAce ? redace::kHearts : 0) |
                                   (s.DiamondsAce ? redace::kDiamonds : 0));
}

}  // namespace

int Settlement::PositionOf(std::uint8_t seatBit) const {
  // Positions are counted from the own seat; SettleSeat treats position 0 as the own seat.
  return ScreenPositionOf(seatBit, client_.table.OwnSeatBit());
}

void Settlement::OnSettlement(const msg::Settlement& sheet) {
  // The review log sees every sheet, including repeats that SettleDeal later replaces.
  client_.scoreBoard.Review.OnSettlement(sheet);
  if (sheet.UnreadableCards > 0) {
    qCWarning(lcSettle) << "Settlement of seat" << int{sheet.SeatBit} << "holds"
                        << int{sheet.UnreadableCards} << "card words that are no cards; not shown";
  }
  MainFormWindow& main = client_.screen.MainForm();
  main(mainform::Time_Img).visible = false;
  main(mainform::Number).visible = false;
  client_.tableTimer.SwitchOff(duty::kTurnCountdown);
  client_.scoreBoard.ClearSheets();
  SettleDeal(sheet);
}

void Settlement::SettleDeal(const msg::Settlement& sheet) {
  // A second sheet for the same seat replaces the first, so four buffered sheets always have four
  // different seat bits.
  std::erase_if(SettlementBuffer,
                [&](const msg::Settlement& s) { return s.SeatBit == sheet.SeatBit; });
  SettlementBuffer.push_back(sheet);
  if (SettlementBuffer.size() < kSheetsPerDeal) return;
  // The buffer is empty again whatever happens below.
  std::vector<msg::Settlement> sheets;
  // Swapping empties the buffer before Settle runs, so a sheet that arrives afterwards starts a
  // new deal even if a step throws.
  sheets.swap(SettlementBuffer);
  Settle(sheets);
}

void Settlement::Settle(const std::vector<msg::Settlement>& sheets) {
  Client& c = client_;
  MainFormWindow& main = c.screen.MainForm();
  Table& table = c.table;
  Guarded("fans and places", [&] {
    for (int i = 0; i < 3; ++i) main(mainform::shanImage, i).visible = false;
    for (int p = 0; p < kSeats; ++p) main(mainform::first, p).visible = false;
  });
  Guarded("red aces", [&] {
    for (const msg::Settlement& s : sheets) ShowRedAces(c, PositionOf(s.SeatBit), RedAceMask(s));
  });
  Guarded("room line", [&] {
    auto& board = c.screen[score::kForm];
    // The room figure comes from the sheet that completed the deal. The room line goes into all
    // four columns before any seat's lines are appended below it.
    const QString room = RoomLine(sheets.back().RoomFigure);
    for (int p = 0; p < kSeats; ++p) board(score::State, p).lines << room;
  });
  for (const msg::Settlement& s : sheets) {
    SettleSeat(s);
    // Once a step has ended the client, no later step runs.
    if (c.Ended()) return;
  }
  Guarded("deal number", [&] {
    ++c.chrome.DealsPlayed;
    c.scoreBoard.AddDealNumber(c.chrome.DealsPlayed);
  });
  Guarded("score board", [&] {
    // In hidden mode the score is loaded without being shown.
    if (table.HiddenMode) {
      c.scoreBoard.LoadScore();
    } else {
      c.scoreBoard.ShowScore();
    }
  });
  Guarded("messages", [&] {
    c.screen.SystemNotice(QStringLiteral("请点击【继续】按钮继续游戏！"));
    table.ButtonInactive.ArmContinue();
    phase::DealSettled(table);
    Control& second = main(mainform::Sysmsg, 1);
    second.lines = QStringList{QStringLiteral("游戏将在15秒内开始")};
    second.topLine = 0;
  });
  Guarded("countdown", [&] {
    // A watcher gets no continue countdown.
    if (table.WatchMode) return;
    c.countdowns.Start(Countdown::Continue, kContinueSeconds);
  });
  Guarded("sound", [&] { c.sound.PlayEffect(Effect::Settlement); });
  // DealsPlayed has already been incremented, so the record carries this deal's number.
  Guarded("record file", [&] { c.scoreBoard.SaveDealRecord(c.chrome.DealsPlayed); });
}

void Settlement::SettleSeat(const msg::Settlement& s) {
  Client& c = client_;
  const int p = PositionOf(s.SeatBit);
  const auto at = static_cast<std::size_t>(p);
  Guarded("revealed hand", [&] {
    // Position 0 is skipped; only the other positions get their cards from the sheet.
    if (p == 0) return;
    PlayerRecord& player = c.table.Players[at];
    // Cards whose words could not be read are not shown.
    const int count = std::min({int{s.CardCount}, static_cast<int>(s.Cards.size()), kHandSlots});
    player.CardCount = static_cast<std::int16_t>(count);
    for (int j = 0; j < count; ++j) {
      HandSlot& slot = player.Hand[static_cast<std::size_t>(j)];
      slot.Card = s.Cards[static_cast<std::size_t>(j)];
      // Slots keep the elements the deal gave them; one that has none shows on its own.
      if (slot.Picture < 0 || slot.Picture >= kHandSlots)
        slot.Picture = static_cast<std::int16_t>(j);
    }
    if (count > 0) SortAndShowCards(c, p, count);
  });
  // The hand step may have ended the client.
  if (c.Ended()) return;
  Guarded("score sheet", [&] {
    auto& board = c.screen[score::kForm];
    const ScoreSheet sheet = MakeScoreSheet(s);
    board(score::State, p).lines << sheet.lines;
    // Column p takes the sheet lines, and column p + kSeats takes the result line.
    board(score::State, p + kSeats).lines << sheet.resultLine;
  });
  Guarded("rankings", [&] { c.scoreBoard.AddRanking(p, GradeLine(s), SignedResult(s)); });
  PlayerInfoRecord& info = c.table.PlayerInfo[at];
  Guarded("player record", [&] {
    const double amount = static_cast<double>(s.Final);
    // Results other than won and lost leave the record unchanged. A loss cannot push gold below 0:
    // 30 gold losing 50 leaves 0.
    if (s.Result == settlement::kWon) {
      info.Wins = PlusOne(info.Wins);
      info.Gold += amount;
    } else if (s.Result == settlement::kLost) {
      info.Losses = PlusOne(info.Losses);
      info.Gold = std::max(0.0, info.Gold - amount);
    }
  });
  MainFormWindow& main = c.screen.MainForm();
  Guarded("level", [&] {
    const auto name = LevelName(s.Level);
    // A level outside 1..40 leaves the caption as it was.
    if (!name) return;
    Control& level = main(mainform::Level, p);
    level.caption = *name;
    main.BringToFront(level);
  });
  Guarded("gold", [&] {
    const QString unit =
        s.Currency == settlement::kGold ? QStringLiteral("金币") : QStringLiteral("金条");
    // Gold is shown rounded to whole units.
    main(mainform::Cash, p).caption = QString::number(info.Gold, 'f', 0) + unit;
  });
}

void Settlement::OnContinueOrLeave(const msg::ContinueOrLeave& notice) {
  // Without a seat there is no table to end.
  if (client_.table.OwnSeatBit() == 0) return;
  // When both flags are set, the player-left case is taken.
  if (notice.PlayerLeft()) {
    PlayerLeft(notice.LostSeats());
  } else if (notice.NotEnoughGold()) {
    NotEnoughGold(notice.LostSeats());
  }
}

void Settlement::VacateSeat(int k) {
  Table& table = client_.table;
  phase::SeatVacated(table);
  // The seated count never drops below zero.
  if (table.SeatedCount > 0) --table.SeatedCount;
  client_.screen.MainForm()(mainform::OK, k).visible = false;
  ClearSeatDisplay(client_, k);
  table.Players[static_cast<std::size_t>(k)].Name.clear();
  ClearPlayerInfo(table.PlayerInfo[static_cast<std::size_t>(k)]);
}

void Settlement::PlayerLeft(std::uint8_t lost) {
  if (lost == 0) return;
  Table& table = client_.table;
  client_.tableTimer.SwitchOff(duty::kContinueCountdown);
  phase::DealEnded(table);
  // When the own seat is among the lost, the program ends at once, with no notice.
  if (lost & table.OwnSeatBit()) {
    // The server has taken the own seat away.
    client_.socket.Close();
    client_.screen.MainForm().Unload();
    client_.EndProgram();
    return;
  }
  // Normally one seat; should several be missing, each is emptied and named.
  QStringList names;
  for (std::uint8_t bit : SeatBitsOf(lost)) {
    const int p = PositionOf(bit);
    names << table.PlayerInfo[static_cast<std::size_t>(p)].DisplayName;
    VacateSeat(p);
  }
  // Several names are joined with a full-width comma.
  const QString name = names.join(QStringLiteral("，"));
  client_.screen.SystemNotice(name + QStringLiteral("退出了游戏！ ") +
                              TimeOfDayText(client_.host.TimeOfDay()));
  if (!table.HiddenMode) client_.scoreBoard.ShowHero();
  // The name is captured by value because the callback runs after the sleep.
  client_.SleepSeconds(kDepartureSleepSeconds, [this, name] {
    ShowOtherExitWindow(client_,
                        QStringLiteral("玩家") + name + QStringLiteral("退出了游戏！游戏结束！"));
    if (client_.table.WatchMode) {
      client_.host.ShowMessage(QStringLiteral("有用户退出，旁观结束！"), QStringLiteral("Tarvel"),
                               [this] { client_.EndProgram(); });
    }
  });
}

void Settlement::NotEnoughGold(std::uint8_t lost) {
  Table& table = client_.table;
  phase::DealEnded(table);
  const std::uint8_t own = table.OwnSeatBit();
  QStringList others;
  for (std::uint8_t bit : SeatBitsOf(lost)) {
    if (bit != own)
      others << table.PlayerInfo[static_cast<std::size_t>(PositionOf(bit))].DisplayName;
  }
  const QString othersText = others.join(QStringLiteral("，"));
  const bool ownLacks = (lost & own) != 0;
  // The own name is read from position 0.
  const QString ownText = ownLacks ? QStringLiteral("，") + table.Players[0].Name : QString();
  client_.screen.SystemNotice(QStringLiteral("玩家") + othersText + ownText +
                              QStringLiteral("金币不够，退出游戏！"));
  client_.tableTimer.SwitchOff(duty::kContinueCountdown);
  // Starting at 1 keeps the own position from being vacated. Seats are matched by each position's
  // stored seat bit, not through PositionOf.
  for (int i = 1; i < kSeats; ++i) {
    if (lost & table.Players[static_cast<std::size_t>(i)].SeatBit) VacateSeat(i);
  }
  // The score board is shown only when the main window is not minimized.
  if (client_.screen.MainForm().state != WindowState::Minimized) client_.scoreBoard.ShowScore();
  client_.socket.Close();
  QString text;
  // Three wordings: only others lack gold, others and you lack it, or only you lack it.
  if (!ownLacks) {
    text = othersText + QStringLiteral("的金币不够，退出游戏！游戏结束！");
  } else if (!othersText.isEmpty()) {
    text = othersText + QStringLiteral("以及您的金币不够，退出游戏！游戏结束！");
  } else {
    text = QStringLiteral("您的金币不够，退出游戏！游戏结束！");
  }
  client_.SleepSeconds(kDepartureSleepSeconds, [this, text] {
    // The table is given back to the lobby; the notice stays up until the player closes it.
    client_.leaving.GiveTableBack(GiveBack::Close, {}, [this, text] {
      ShowOtherExitWindow(client_, text);
      if (client_.table.WatchMode) {
        client_.host.ShowMessage(QStringLiteral("有用户退出，旁观结束！"), QStringLiteral("Tarvel"),
                                 [this] { client_.EndProgram(); });
      }
    });
  });
}

}  // namespace tarvel
