/*
 * Reads each received packet into a typed message and routes it through the Deliver overloads.
 * Each message goes either to another subsystem or to the handlers here for login, joins, leaves,
 * exit notices and ready marks. These handlers keep the seat bookkeeping in Table (own seat bit,
 * seated count, names, player info) in step with the main form, the score board and the rankings
 * forms. Joins and ready marks both check whether every other seat shows its ready mark, and that
 * check or a full table triggers PrepareTable. Dropped messages are logged through DropLog, which
 * thins repeats.
 */
#include "client/session/dispatch.h"

#include <QLoggingCategory>

#include "client/client.h"
#include "client/play/dealing.h"
#include "client/sound/voiceassignment.h"
#include "client/table/resets.h"
#include "client/table/seats.h"
#include "client/ui/picturecatalog.h"
#include "client/ui/tablereset.h"
#include "client/ui/webpages.h"
#include "wire/seats.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcSession, "tarvel.session", QtWarningMsg)

namespace {

constexpr int kQuickTurnSeconds = 2;
constexpr double kTierOneGold = 20000;
constexpr double kTierTwoGold = 60000;
constexpr int kExitNoticeSleepSeconds = 2;
constexpr int kJoinsBeforeVoices = 3;

}  // namespace

int ReadyTier(double gold) {
  if (gold < kTierOneGold) return 0;
  if (gold < kTierTwoGold) return 1;
  return 2;
}

void Dispatch::HandlePacket(const Packet& packet) {
  // StoredTag is the tag SendPacket stamps on later packets.
  if (packet.Type() != ToByte(MessageType::ReconnectResult))
    client_.transport.StoredTag = packet.Tag();
  // The own hand's card count is the reading context. std::visit then calls the Deliver overload
  // that matches the message's alternative.
  const ReceiveContext context{client_.table.Players[0].CardCount};
  std::visit([this](const auto& message) { Deliver(message); },
             ReadServerMessage(packet, context));
}

void Dispatch::Drop(MessageType type, const char* reason) {
  // Note is true only at counts 1, 2, 4, 8 and so on, so a flood of one kind of drop yields a log
  // line only at those counts.
  if (!drops_.Note(type, reason)) return;
  qCWarning(lcSession).noquote() << MessageTypeName(type) << "dropped:" << reason << "("
                                 << drops_.Count(type, reason) << "so far)";
}

void Dispatch::Deliver(const msg::Malformed& malformed) { Drop(malformed.Type, "unreadable"); }
void Dispatch::Deliver(const msg::ReconnectResult& m) { client_.reconnection.OnReconnectResult(m); }
void Dispatch::Deliver(const msg::Deal& m) { OnDeal(client_, m); }
void Dispatch::Deliver(const msg::DeclarePrompt& m) { client_.declarations.OnDeclarePrompt(m); }
void Dispatch::Deliver(const msg::Declaration& m) { client_.declarations.OnDeclaration(m); }
void Dispatch::Deliver(const msg::PlayNotice& m) { client_.plays.OnPlayNotice(m); }
void Dispatch::Deliver(const msg::Settlement& m) { client_.settlement.OnSettlement(m); }
void Dispatch::Deliver(const msg::ContinueOrLeave& m) { client_.settlement.OnContinueOrLeave(m); }
void Dispatch::Deliver(const msg::ChatMessage& m) { client_.chat.OnChatMessage(m); }

void Dispatch::OnLoginResult(const msg::LoginResult& result) {
  Transport& net = client_.transport;
  Table& table = client_.table;
  // The keep-alive is enabled whatever the result.
  client_.timers[timername::kKeepAlive].SetEnabled(true);
  loginphase::Answered(net, result.Result == login::kAccepted);
  if (result.Result == login::kAccepted) {
    client_.lobby.PostToLobby(lobbymsg::kStatus);
    table.MissedTurnLimit = result.MissedTurnLimit;
    MainFormWindow& main = client_.screen.MainForm();
    client_.screen.SystemNotice(QStringLiteral("连接服务器成功！"));
    Control& second = main(mainform::Sysmsg, 1);
    second.lines = QStringList{QStringLiteral("欢迎进入") + kOperatorSiteAddress};
    second.topLine = 0;
    // With QuickAnswers set, the server's turn length is replaced by 2 seconds.
    table.TurnSeconds = table.QuickAnswers ? kQuickTurnSeconds : result.TurnSeconds;
    LoadAdvertisingPage(client_, result.PageAddress);
    return;
  }
  client_.lobby.PostToLobby(lobbymsg::kConnect);
  // kCannotStart gets the start-failure notice. Every other refusal gets the verification-error
  // notice.
  client_.screen.SystemNotice(result.Result == login::kCannotStart
                                  ? QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")
                                  : QStringLiteral("验证错误，请重新在大厅就座后进入游戏！"));
  client_.lobby.RestoreLobby();
  client_.EndProgram();
}

bool Dispatch::OtherReadyMarksShown() {
  // Only positions 1 and up are checked; the own position 0 is never required to show a mark.
  for (int k = 1; k < kSeats; ++k)
    if (!ReadyShown(client_, k)) return false;
  return true;
}

void Dispatch::PrepareTable() {
  ResetTable(client_);
  ResetOnLeave(client_);
  phase::TablePrepared(client_.table);
}

void Dispatch::OnPlayerJoin(const msg::PlayerJoin& join) {
  Table& table = client_.table;
  // The own seat is learned only from a seat bit.
  if (table.OwnSeatBit() == 0 && !IsSeatBit(join.ReceiverSeatBit)) {
    Drop(MessageType::PlayerJoin, "no own seat yet and none given");
    return;
  }
  if (join.CountsOutOfRange)
    qCWarning(lcSession) << "PlayerJoin with a count of 2^31 or more; shown as 2147483647";
  const QString& name = join.Player.AccountName;
  // SeatsSeen is counted before the duplicate-name check, so a join rejected there still counts.
  ++table.SeatsSeen;
  if (table.OwnSeatBit() == 0) table.Players[0].SeatBit = join.ReceiverSeatBit;
  const std::uint8_t seatBit = join.JoinerSeatBit;
  const int p = ScreenPositionOf(seatBit, table.OwnSeatBit());
  if (p == 0) table.ButtonInactive.ArmContinue();

  for (int k = 0; k < kSeats; ++k) {
    // A name already seated at any position aborts the join with a message, and nothing on the
    // forms changes.
    if (Seated(client_, k) && table.Players[static_cast<std::size_t>(k)].Name == name) {
      client_.host.ShowMessage(QStringLiteral("出现相同的seatid"), QStringLiteral("Tarvel"), {});
      return;
    }
  }

  MainFormWindow& main = client_.screen.MainForm();
  // A join on an occupied position replaces its player; it does not add one.
  if (!Seated(client_, p) && ++table.SeatedCount == kSeats) {
    main.state = WindowState::Normal;
    client_.lobby.MinimizeLobby();
    if (client_.Ended()) return;
    client_.screen.focusForm = main.name;
  }

  PlayerRecord& player = table.Players[static_cast<std::size_t>(p)];
  player.Name = name;
  if (p != 0) player.SeatBit = seatBit;
  PlayerInfoRecord& info = table.PlayerInfo[static_cast<std::size_t>(p)];
  TakePlayerData(info, join.Player);

  const PictureTables& pictures = client_.pictures;
  Control& ready = main(mainform::OK, p);
  // The picture is chosen even for a player who is not ready; for example, 35000 gold gives tier 1
  // and ReadyPictureIds[1]. The mark is shown only when Ready is set.
  SetPicture(ready, pictures.ReadyPictureIds[static_cast<std::size_t>(ReadyTier(info.Gold))]);
  if (join.Ready) {
    ready.visible = true;
    main.BringToFront(ready);
  }
  if (OtherReadyMarksShown()) PrepareTable();

  const int portrait =
      pictures.AvatarPictureIds[static_cast<std::size_t>(PortraitIndex(info.PortraitCode))];
  SetPicture(main(mainform::Tou, p), portrait);
  Control& nid = main(mainform::Nid, p);
  Control& cash = main(mainform::Cash, p);
  Control& level = main(mainform::Level, p);
  nid.caption = QStringLiteral("[") + info.Title + QStringLiteral("] ") + info.DisplayName;
  // Gold is shown with no decimals, so 35000.6 reads "35001".
  cash.caption = QStringLiteral("金币") + QString::number(info.Gold, 'f', 0);
  level.caption = info.LevelText;
  for (Control* label : {&nid, &cash, &level}) main.BringToFront(*label);

  auto& scoreBoard = client_.screen[score::kForm];
  scoreBoard(score::ID, p).caption = info.DisplayName;
  SetPicture(scoreBoard(score::Tou, p), portrait);
  auto& rankings = client_.screen[hero::kForm];
  rankings(hero::ID, p).caption = info.DisplayName;
  SetPicture(rankings(hero::Tou, p), portrait);

  if (table.SeatedCount == kSeats && !table.TablePrepared) {
    PrepareTable();
    client_.screen.SystemNotice(QStringLiteral("游戏将在15秒内开始"));
  }

  // On the third counted join, voices are assigned and the record buttons opened. After that, once
  // VoicesAssigned is set, each join gets a late voice for its position.
  if (table.SeatsSeen == kJoinsBeforeVoices) {
    table.SeatsSeen = kSeats;
    table.ButtonInactive.OpenRecordButtons();
    AssignVoices(client_);
  } else if (table.VoicesAssigned) {
    AssignLateVoice(client_, p);
  }
}

void Dispatch::OnPlayerLeave(const msg::PlayerLeave& leave) {
  Table& table = client_.table;
  const QString& name = leave.Name;
  // An empty name never matches the own name, and it also skips the seat loop below.
  if (!name.isEmpty() && name == table.Players[0].Name) {
    client_.EndProgram();
    return;
  }
  // Any leave other than the player's own stops the continue countdown, even when the name matches
  // no seat.
  client_.tableTimer.SwitchOff(duty::kContinueCountdown);
  MainFormWindow& main = client_.screen.MainForm();
  for (int k = 1; k < kSeats && !name.isEmpty(); ++k) {
    PlayerRecord& player = table.Players[static_cast<std::size_t>(k)];
    if (player.Name != name) continue;
    phase::SeatVacated(table);
    // The count is floored at 0.
    if (table.SeatedCount > 0) --table.SeatedCount;
    main(mainform::OK, k).visible = false;
    ClearSeatDisplay(client_, k);
    PlayerInfoRecord& info = table.PlayerInfo[static_cast<std::size_t>(k)];
    const QTime now = client_.host.TimeOfDay();
    // Time parts are not zero-padded, so 9:05:03 shows as "9:5:3".
    client_.screen.SystemNotice(
        info.DisplayName + QStringLiteral("退出了游戏 ") +
        QStringLiteral("%1:%2:%3").arg(now.hour()).arg(now.minute()).arg(now.second()));
    player.Name.clear();
    ClearPlayerInfo(info);
  }
  // In watch mode, any leave that is not the player's own ends the program once the message is
  // closed.
  if (table.WatchMode) {
    client_.host.ShowMessage(QStringLiteral("有用户退出，旁观结束！"), QStringLiteral("Tarvel"),
                             [this] { client_.EndProgram(); });
  }
}

void Dispatch::OnExitNotice(const msg::ExitNotice& notice) {
  // The text is copied because the closure runs after the sleep.
  const QString text = notice.Text;
  phase::DealEnded(client_.table);
  if (!client_.table.HiddenMode) client_.scoreBoard.ShowHero();
  client_.SleepSeconds(kExitNoticeSleepSeconds,
                       [this, text] { ShowOtherExitWindow(client_, text); });
}

void Dispatch::OnReadyMark(const msg::ReadyMark& mark) {
  const QString& name = mark.Name;
  MainFormWindow& main = client_.screen.MainForm();
  // A mark that is not ready hides nothing here, yet the readiness check below still runs.
  if (mark.Ready) {
    for (int k = 0; k < kSeats; ++k) {
      if (Seated(client_, k) && client_.table.Players[static_cast<std::size_t>(k)].Name == name) {
        Control& ready = main(mainform::OK, k);
        ready.visible = true;
        main.BringToFront(ready);
      }
    }
  }
  if (OtherReadyMarksShown()) PrepareTable();
}

}  // namespace tarvel
