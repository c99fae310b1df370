#include "client/session/dispatch.h"

#include <QLoggingCategory>

#include "client/client.h"
#include "client/play/dealing.h"
#include "client/sound/voices.h"
#include "client/table/resets.h"
#include "client/table/seats.h"
#include "client/ui/picturecatalog.h"
#include "client/ui/tablereset.h"
#include "client/ui/webpages.h"
#include "wire/login.h"
#include "wire/messagetype.h"
#include "wire/seatmessages.h"
#include "wire/seats.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcSession, "tarvel.session", QtWarningMsg)

namespace {

constexpr int kQuickTurnSeconds = 2;
constexpr double kTierOneGold = 20000;
constexpr double kTierTwoGold = 60000;
constexpr int kExitNoticeSleepSeconds = 2;
constexpr std::uint8_t kMale = 1;
constexpr std::uint8_t kFemale = 0;
constexpr int kJoinsBeforeVoices = 3;

int VoiceSetIndex(const QString& code) {
  for (int r = 0; r < voice::kSets; ++r)
    if (code == VoiceSetCode(r)) return r;
  return -1;
}

}  // namespace

int ReadyTier(double gold) {
  if (gold < kTierOneGold) return 0;
  if (gold < kTierTwoGold) return 1;
  return 2;
}

void Dispatch::HandlePacket(const Packet& packet) {
  const auto type = static_cast<MessageType>(packet.Type());
  if (type != MessageType::ReconnectResult) client_.transport.StoredTag = packet.Tag();
  switch (type) {
    case MessageType::Login:
      LoginResult(packet);
      break;
    case MessageType::PlayerJoin:
      PlayerJoin(packet);
      break;
    case MessageType::PlayerLeave:
      PlayerLeave(packet);
      break;
    case MessageType::ExitNotice:
      ExitNotice(packet);
      break;
    case MessageType::ReadyMark:
      ReadyMark(packet);
      break;
    case MessageType::Deal:
      HandleDeal(client_, packet);
      break;
    case MessageType::DeclarePrompt:
      client_.declarations.DeclarePrompt(packet);
      break;
    case MessageType::Declaration:
      client_.declarations.Declaration(packet);
      break;
    case MessageType::PlayNotice:
      client_.plays.PlayNotice(packet);
      break;
    case MessageType::Settlement:
      client_.settlement.OnSettlement(packet);
      break;
    case MessageType::ContinueOrLeave:
      client_.settlement.OnContinueOrLeave(packet);
      break;
    case MessageType::ChatMessage:
      client_.chat.ReceiveChat(packet);
      break;
    case MessageType::ReconnectResult:
      client_.reconnection.ReconnectResult(packet);
      break;
    default:
      break;
  }
}

void Dispatch::LoginResult(const Packet& packet) {
  const auto result = ReadLoginResult(packet);
  if (!result) return;
  Transport& net = client_.transport;
  Table& table = client_.table;
  client_.timers[timername::kKeepAlive].SetEnabled(true);
  net.LoginPending = false;
  if (result->Result == login::kAccepted) {
    net.SessionActive = true;
    client_.lobby.PostToLobby(lobbymsg::kStatus);
    table.MissedTurnLimit = result->MissedTurnLimit;
    MainFormWindow& main = client_.screen.MainForm();
    client_.screen.SystemNotice(QStringLiteral("连接服务器成功！"));
    Control& second = main(mainform::Sysmsg, 1);
    second.lines = QStringList{QStringLiteral("欢迎进入") + kOperatorSiteAddress};
    second.topLine = 0;
    table.TurnSeconds = table.QuickAnswers ? kQuickTurnSeconds : result->TurnSeconds;
    LoadAdvertisingPage(client_, result->PageAddress);
    return;
  }
  client_.lobby.PostToLobby(lobbymsg::kConnect);
  client_.screen.SystemNotice(result->Result == login::kCannotStart
                                  ? QStringLiteral("启动游戏失败，请重新在大厅就座后进入游戏！")
                                  : QStringLiteral("验证错误，请重新在大厅就座后进入游戏！"));
  client_.lobby.RestoreLobby();
  client_.EndProgram();
}

bool Dispatch::OtherReadyMarksShown() {
  for (int k = 1; k < kSeats; ++k)
    if (!ReadyShown(client_, k)) return false;
  return true;
}

void Dispatch::PrepareTable() {
  ResetTable(client_);
  ResetOnLeave(client_);
  phase::TablePrepared(client_.table);
}

void Dispatch::PlayerJoin(const Packet& packet) {
  Table& table = client_.table;
  // A packet that cannot be valid changes nothing; the own seat is learned only from a seat bit.
  const auto join = ReadPlayerJoin(packet);
  if (!join || (table.OwnSeatBit() == 0 && !IsSeatBit(join->ReceiverSeatBit))) {
    qCWarning(lcSession) << "malformed PlayerJoin dropped";
    return;
  }
  if (join->CountsOutOfRange)
    qCWarning(lcSession) << "PlayerJoin with a count of 2^31 or more; shown as 2147483647";
  const QString& name = join->Player.AccountName;
  ++table.SeatsSeen;
  if (table.OwnSeatBit() == 0) table.Players[0].SeatBit = join->ReceiverSeatBit;
  const std::uint8_t seatBit = join->JoinerSeatBit;
  const int p = ScreenPositionOf(seatBit, table.OwnSeatBit());
  if (p == 0) table.ButtonInactive[kContinueButton] = false;

  for (int k = 0; k < kSeats; ++k) {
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
  TakePlayerData(info, join->Player);

  const PictureTables& pictures = client_.pictures;
  Control& ready = main(mainform::OK, p);
  SetPicture(ready, pictures.ReadyPictureIds[static_cast<std::size_t>(ReadyTier(info.Gold))]);
  if (join->Ready) {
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

  if (table.SeatsSeen == kJoinsBeforeVoices) {
    table.SeatsSeen = kSeats;
    table.ButtonInactive[kRecordButton] = false;
    table.ButtonInactive[kHistoryButton] = false;
    AssignVoices();
  } else if (table.VoicesAssigned) {
    AssignLateVoice(p);
  }
}

void Dispatch::AssignVoice(int k, UsedSets& usedMale, UsedSets& usedFemale) {
  PlayerInfoRecord& info = client_.table.PlayerInfo[static_cast<std::size_t>(k)];
  if (info.Gender != kMale && info.Gender != kFemale) return;
  UsedSets& used = info.Gender == kMale ? usedMale : usedFemale;
  int r = static_cast<int>(client_.host.Random() * voice::kSets);
  if (r < 0 || r >= voice::kSets) r = 0;
  if (used[static_cast<std::size_t>(r)]) {
    for (int free = 0; free < voice::kSets; ++free) {
      if (!used[static_cast<std::size_t>(free)]) {
        r = free;
        break;
      }
    }
  }
  used[static_cast<std::size_t>(r)] = true;
  info.VoiceGroup = voice::kGroup;
  info.VoiceSet = VoiceSetCode(r);
}

void Dispatch::AssignVoices() {
  UsedSets usedMale{};
  UsedSets usedFemale{};
  client_.host.SeedRandom(
      static_cast<std::uint32_t>(client_.host.TimeOfDay().msecsSinceStartOfDay() / 1000));
  for (int k = 0; k < kSeats; ++k) AssignVoice(k, usedMale, usedFemale);
  for (PlayerInfoRecord& info : client_.table.PlayerInfo) {
    info.VoiceKind = info.Gender != 0 ? voice::kMaleKind : voice::kFemaleKind;
  }
  client_.table.VoicesAssigned = true;
}

void Dispatch::AssignLateVoice(int p) {
  UsedSets usedMale{};
  UsedSets usedFemale{};
  const auto& infos = client_.table.PlayerInfo;
  for (int k = 0; k < kSeats; ++k) {
    const PlayerInfoRecord& other = infos[static_cast<std::size_t>(k)];
    const int r = VoiceSetIndex(other.VoiceSet);
    if (k == p || !Seated(client_, k) || r < 0) continue;
    if (other.Gender == kMale) usedMale[static_cast<std::size_t>(r)] = true;
    if (other.Gender == kFemale) usedFemale[static_cast<std::size_t>(r)] = true;
  }
  AssignVoice(p, usedMale, usedFemale);
  PlayerInfoRecord& info = client_.table.PlayerInfo[static_cast<std::size_t>(p)];
  info.VoiceKind = info.Gender != 0 ? voice::kMaleKind : voice::kFemaleKind;
}

void Dispatch::PlayerLeave(const Packet& packet) {
  const auto leave = ReadPlayerLeave(packet);
  if (!leave) return;
  Table& table = client_.table;
  const QString& name = leave->Name;
  if (!name.isEmpty() && name == table.Players[0].Name) {
    client_.EndProgram();
    return;
  }
  client_.tableTimer.SwitchOff(duty::kContinueCountdown);
  MainFormWindow& main = client_.screen.MainForm();
  for (int k = 1; k < kSeats && !name.isEmpty(); ++k) {
    PlayerRecord& player = table.Players[static_cast<std::size_t>(k)];
    if (player.Name != name) continue;
    phase::SeatVacated(table);
    if (table.SeatedCount > 0) --table.SeatedCount;
    main(mainform::OK, k).visible = false;
    ClearSeatDisplay(client_, k);
    PlayerInfoRecord& info = table.PlayerInfo[static_cast<std::size_t>(k)];
    const QTime now = client_.host.TimeOfDay();
    client_.screen.SystemNotice(
        info.DisplayName + QStringLiteral("退出了游戏 ") +
        QStringLiteral("%1:%2:%3").arg(now.hour()).arg(now.minute()).arg(now.second()));
    player.Name.clear();
    ClearPlayerInfo(info);
  }
  if (table.WatchMode) {
    client_.host.ShowMessage(QStringLiteral("有用户退出，旁观结束！"), QStringLiteral("Tarvel"),
                             [this] { client_.EndProgram(); });
  }
}

void Dispatch::ExitNotice(const Packet& packet) {
  const auto notice = ReadExitNotice(packet);
  if (!notice) return;
  const QString text = notice->Text;
  phase::DealEnded(client_.table);
  if (!client_.table.HiddenMode) client_.scoreBoard.ShowHero();
  client_.SleepSeconds(kExitNoticeSleepSeconds,
                       [this, text] { ShowOtherExitWindow(client_, text); });
}

void Dispatch::ReadyMark(const Packet& packet) {
  const auto mark = ReadReadyMark(packet);
  if (!mark) return;
  const QString& name = mark->Name;
  MainFormWindow& main = client_.screen.MainForm();
  if (mark->Ready) {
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
