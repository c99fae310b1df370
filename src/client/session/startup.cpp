#include "client/session/startup.h"

#include <QLoggingCategory>

#include "client/client.h"
#include "client/table/hidemode.h"
#include "client/ui/picturetables.h"
#include "wire/login.h"
#include "wire/socks5.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcStartup, "tarvel.startup", QtWarningMsg)

namespace {

const QString kWarningTitle = QStringLiteral("警告");
constexpr int kStartTurnSeconds = 10;
constexpr int kAutoPlayTurnSeconds = 1;
constexpr double kRoomFontSize = 12;
constexpr double kSmallScreenRoomFontSize = 10;
constexpr int kLongRoomName = 10;
constexpr double kLongRoomNameReduction = 2;

const QString kStartFailed = QStringLiteral("游戏启动失败！");
// Why the proxy settings cannot be used: the handshake carries each length in one byte.
const QString kProxyCredentialsUnusable =
    QStringLiteral("代理服务器的用户名和密码只能由单字节字符组成，且各不超过255个字节。");

const QString kUnknownConnectMode =
    QStringLiteral("大厅给出的连接方式%1无法识别：只能是0（直接连接）或5（通过代理连接）。");

void FailStartUp(Client& client, const QString& reason = {}) {
  const QString text = reason.isEmpty() ? kStartFailed : kStartFailed + QLatin1Char('\n') + reason;
  client.host.ShowMessage(text, kProgramTitle, [&client] {
    client.lobby.RestoreLobby();
    client.EndProgram();
  });
}

bool IsProxyField(int field) {
  return field == launchfield::kProxyUser || field == launchfield::kProxyPassword;
}

void ShowRoomName(Client& client, const QString& roomName) {
  Control& location = client.screen.MainForm()(mainform::Location);
  location.caption = roomName;
  double size = client.layout.TableScale == 1.0f ? kRoomFontSize : kSmallScreenRoomFontSize;
  if (roomName.size() > kLongRoomName) size -= kLongRoomNameReduction;
  location.font.size = size;
}

}  // namespace

void StartUp(Client& client, const QString& rawCommandLine) {
  const QStringView commandLine = QStringView(rawCommandLine).trimmed();
  Table& table = client.table;
  // 1. One instance per program folder.
  if (!client.host.AcquireSingleInstance()) {
    client.host.ShowMessage(QStringLiteral("Tarvel已经运行！"), kWarningTitle, [&client] {
      client.lobby.RestoreLobby();
      client.EndProgram();
    });
    return;
  }
  // 2. Turn length and hide state at their defaults.
  table.TurnSeconds = kStartTurnSeconds;
  hidemode::Cleared(table);
  // 3. Window size and table scale for the host's screen.
  client.layout.SizeWindow();
  // 4. Table timer idle, flags clear. The sound channel and background track start here.
  client.tableTimer.Reset();
  phase::TurnClosed(table);
  phase::TableClosed(table);
  loginphase::NothingAwaited(client.transport);
  client.transport.SilenceCount = 0;
  client.sound.StartUp();
  // 5. Picture tables, then the first layout pass.
  InitPictureTables(client.pictures, client.layout.TableScale);
  client.layout.simpleinit();
  // 6. The command line.
  if (commandLine.isEmpty()) {
    client.host.ShowMessage(QStringLiteral("本游戏需从游戏大厅中启动！"), kWarningTitle,
                            [&client] { client.EndProgram(); });
    return;
  }
  int failedField = 0;
  std::optional<LaunchSettings> settings = ParseLaunchLine(commandLine, &failedField);
  if (!settings) {
    qCWarning(lcStartup) << "command line field" << failedField << "not readable";
    FailStartUp(client, IsProxyField(failedField) ? kProxyCredentialsUnusable : QString());
    return;
  }
  LaunchSettings& launch = client.launch;
  launch = std::move(*settings);
  table.Players[0].Name = launch.LoginName;
  table.WatchMode = launch.WatchMode;
  table.AutoPlayMode = launch.AutoPlayMode;
  if (launch.WatchPlayerNumber) table.PlayerInfo[0].PlayerNumber = *launch.WatchPlayerNumber;
  ShowRoomName(client, launch.RoomName);
  // 7. Waiting for the connection; arriving bytes go to the receive ring.
  client.screen.SystemNotice(QStringLiteral("正在连接服务器..."));
  client.tableTimer.Stop();
  client.transport.ReceiveToRing = true;
  // 8. Auto-play takes the lobby title and caption from its line; others use the default.
  if (launch.AutoPlayMode) {
    client.screen.MainForm().caption = launch.WindowCaption;
    table.TurnSeconds = kAutoPlayTurnSeconds;
    hidemode::QuickAnswersOn(table);
    client.lobby.LobbyWindowTitle = launch.LobbyWindowTitle;
  } else {
    client.lobby.LobbyWindowTitle = kDefaultLobbyTitle;
  }
  // 9. The login packet, kept for the whole run; the credential is not kept anywhere else.
  std::optional<Packet> loginPacket = BuildLogin({launch.LoginName, launch.SeatCredential});
  WipeText(launch.SeatCredential);
  if (!loginPacket) {
    qCWarning(lcStartup) << "login name or credential cannot be sent";
    FailStartUp(client);
    return;
  }
  client.transport.LoginPacket = *loginPacket;
  if (launch.ConnectMode != connectmode::kDirect && launch.ConnectMode != connectmode::kProxy) {
    // No connection could ever be made: the player would wait for nothing.
    qCWarning(lcStartup) << "unknown connect mode" << launch.ConnectMode;
    FailStartUp(client, kUnknownConnectMode.arg(launch.ConnectMode));
    return;
  }
  if (launch.ConnectMode == connectmode::kProxy &&
      (!FitsSocksField(launch.ProxyUser) || !FitsSocksField(launch.ProxyPassword))) {
    qCWarning(lcStartup) << "proxy user name or password cannot be sent";
    FailStartUp(client, kProxyCredentialsUnusable);
    return;
  }
  // 10. Connection.
  StartConnection(client);
  // 11. The window is shown, then laid out a second time.
  MainFormWindow& main = client.screen.MainForm();
  main.loaded = true;
  main.visible = true;
  client.layout.showinit();
  // 12. The seat is learned from the first PlayerJoin.
  table.Players[0].SeatBit = 0;
  // 13. Open the link on which the lobby's messages arrive.
  client.lobby.Found();
}

void StartConnection(Client& client) {
  const LaunchSettings& launch = client.launch;
  TableTimer& timer = client.tableTimer;
  if (launch.ConnectMode == connectmode::kDirect) {
    loginphase::NewConnection(client.transport);
    client.transport.UpdateReadRoom();
    client.socket.Connect(launch.ServerHost, launch.ServerPort);
    timer.Start();
    timer.SwitchOn(duty::kLogin);
  } else if (launch.ConnectMode == connectmode::kProxy) {
    timer.SwitchOff(duty::kLogin);
    client.proxy.ProxyConnect();
  }
  // Start-up lets no other mode through.
}

void OnMainFormActivate(Client& client) {
  client.screen.focusForm = mainform::kForm.Name();
  client.chat.FocusBox();
  client.screen.MainForm().active = true;
}

void OnMainFormDeactivate(Client& client) { client.screen.MainForm().active = false; }

void OnMainFormUnload(Client& client) {
  client.sound.Exit();
  client.EndProgram();
}

}  // namespace tarvel
