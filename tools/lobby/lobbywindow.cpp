/*
 * Runs the lobby window: a label with player and room, a log list, a seat button, and buttons that
 * send fixed messages to the client through the LobbyEndpoint. Seating issues a fresh credential
 * from the shared secret, builds the launch line and hands it to launcher_. By default that starts
 * one client process at a time, with the secret removed from its environment. Frames from the
 * client are logged, and system-command frames restore or minimize the window. SetServer must have
 * supplied a port and secret before LaunchClient can succeed.
 */
#include "lobbywindow.h"

#include <sys/prctl.h>

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QVBoxLayout>
#include <csignal>

#include "server/credential.h"

namespace tarvel::lobby {
namespace {
constexpr int kClientStopWaitMs = 1000;
}  // namespace

// Gives each known message a fixed caption for the log; an unknown system-command parameter is
// shown in hex and any other message by its number.
QString DescribeClientFrame(const LobbyFrame& f) {
  using namespace lobbymsg;
  switch (f.message) {
    case kConnect:
      return QStringLiteral("22 开始登录 / 登录被拒绝");
    case kStatus:
      return QStringLiteral("771 登录进行中 / 登录成功");
    case kLeave:
      return QStringLiteral("1024 没有牌局 / 已离开牌桌");
    case kDealQuery:
      return QStringLiteral("1125 牌局进行中");
    case kLoginAwaited:
      return QStringLiteral("1126 等待登录结果");
    case kDealStarted:
      return QStringLiteral("1127 新的一局开始");
    case kSysCommand:
      if (f.wParam == kRestore) return QStringLiteral("274 还原大厅窗口");
      if (f.wParam == kMinimize) return QStringLiteral("274 最小化大厅窗口");
      return QStringLiteral("274 系统命令 %1").arg(f.wParam, 0, 16);
    default:
      return QStringLiteral("%1 未知消息").arg(f.message);
  }
}

LobbyWindow::LobbyWindow(LobbyOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), list_(new QListWidget(this)) {
  setWindowTitle(options_.title);
  resize(480, 360);
  // The default launcher; SetLauncher replaces it, and LaunchClient then runs without starting a
  // real process.
  launcher_ = [this](const QString& program, const QStringList& arguments) {
    return StartProcess(program, arguments);
  };

  auto* layout = new QVBoxLayout(this);
  auto* who = new QLabel(
      QStringLiteral("玩家 %1 · 房间 %2").arg(options_.launch.LoginName, options_.launch.RoomName),
      this);
  layout->addWidget(who);
  layout->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  auto* seat = new QPushButton(QStringLiteral("入座"), this);
  seat->setObjectName(QStringLiteral("seat"));
  connect(seat, &QPushButton::clicked, this, [this] { LaunchClient(); });
  buttons->addWidget(seat);
  const std::pair<std::uint32_t, QString> sends[] = {
      {lobbymsg::kConnect, QStringLiteral("22 连接")},
      {lobbymsg::kStatus, QStringLiteral("771 状态")},
      {lobbymsg::kLeave, QStringLiteral("1024 离桌")},
      {lobbymsg::kDealQuery, QStringLiteral("1125 询问")},
  };
  for (const auto& [message, caption] : sends) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QStringLiteral("send%1").arg(message));
    // The message is copied into the lambda, since the loop's structured binding does not outlive
    // the loop.
    connect(b, &QPushButton::clicked, this, [this, m = message] { SendToClient(m); });
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);

  connect(&endpoint_, &LobbyEndpoint::FrameReceived, this, &LobbyWindow::OnFrame);
  // ClientsChanged carries the count after the change, so any count above zero is logged as
  // connected.
  connect(&endpoint_, &LobbyEndpoint::ClientsChanged, this, [this](int n) {
    AddLine(n > 0 ? QStringLiteral("客户端已连接") : QStringLiteral("客户端已断开"));
  });
}

LobbyWindow::~LobbyWindow() {
  if (!client_) return;
  // The list goes before the process does: its end must not be reported any more.
  client_->disconnect(this);
  if (client_->state() != QProcess::NotRunning) {
    client_->terminate();
    // The client gets kClientStopWaitMs to end on SIGTERM before it is killed.
    if (!client_->waitForFinished(kClientStopWaitMs)) client_->kill();
  }
}

bool LobbyWindow::OpenEndpoint(QString* error) {
  if (endpoint_.Open(options_.title)) return true;
  if (error) *error = endpoint_.ErrorString();
  return false;
}

void LobbyWindow::SetServer(quint16 port, const QByteArray& secret) {
  options_.launch.ServerPort = port;
  options_.secret = secret;
}

void LobbyWindow::AddLine(const QString& line) {
  // Keeps at most kMaxListedLines; takeItem hands the oldest item over to the caller, so it is
  // deleted here.
  if (list_->count() >= kMaxListedLines) delete list_->takeItem(0);
  list_->addItem(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss ")) + line);
  list_->scrollToBottom();
}

QStringList LobbyWindow::Lines() const {
  QStringList out;
  for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->text();
  return out;
}

bool LobbyWindow::LaunchClient() {
  if (options_.secret.isEmpty() || options_.launch.ServerPort == 0) {
    AddLine(QStringLiteral("服务器尚未就绪"));
    return false;
  }
  LaunchSettings s = options_.launch;
  // A new credential is issued at each launch, for this login name and room, with an expiry of now
  // plus kCredentialLifetimeSeconds.
  s.SeatCredential = server::IssueCredential(
      options_.secret, s.LoginName, s.RoomName,
      QDateTime::currentSecsSinceEpoch() + server::kCredentialLifetimeSeconds);
  const std::optional<QString> line = FormatLaunchLine(s);
  if (!line) {
    AddLine(QStringLiteral("无法生成启动参数（名字须为1-16个英文字符，各项不能含$）"));
    return false;
  }
  // The line carries the credential: it is handed over, never shown.
  if (!launcher_(options_.clientProgram, {*line})) {
    AddLine(QStringLiteral("无法启动 %1").arg(options_.clientProgram));
    return false;
  }
  AddLine(QStringLiteral("已启动游戏客户端，服务器 %1:%2").arg(s.ServerHost).arg(s.ServerPort));
  return true;
}

bool LobbyWindow::StartProcess(const QString& program, const QStringList& arguments) {
  // A client still running counts as started: no second one is launched, and the log only notes
  // it.
  if (client_ && client_->state() != QProcess::NotRunning) {
    AddLine(QStringLiteral("游戏客户端已在运行"));
    return true;
  }
  // The previous process has finished, so it is deleted before a new one takes its place.
  delete client_;
  client_ = new QProcess(this);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QString::fromLatin1(server::kSecretVariable));  // the client has no business with it
  if (!rulesPage_.isEmpty()) env.insert(QString::fromLatin1(kRulesPageVariable), rulesPage_);
  client_->setProcessEnvironment(env);
  client_->setProcessChannelMode(QProcess::ForwardedChannels);
  // Runs in the child before exec, so the client gets SIGTERM when the lobby dies.
  client_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
  connect(client_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus) {
    AddLine(QStringLiteral("游戏客户端已退出（%1）").arg(code));
  });
  client_->start(program, arguments);
  // Blocks until the process has started or failed to, so the launcher's result reflects a real
  // start.
  return client_->waitForStarted();
}

void LobbyWindow::SendToClient(std::uint32_t message) {
  // Send returns how many connected clients got the frame; a zero is logged as having no client.
  const int n = endpoint_.Send(message);
  AddLine(n > 0 ? QStringLiteral("→ 客户端 %1").arg(message)
                : QStringLiteral("→ %1：没有连接的客户端").arg(message));
}

void LobbyWindow::OnFrame(const LobbyFrame& frame) {
  AddLine(QStringLiteral("← ") + DescribeClientFrame(frame));
  if (frame.message != lobbymsg::kSysCommand) return;
  if (frame.wParam == lobbymsg::kRestore) {
    showNormal();
    raise();
    activateWindow();
  } else if (frame.wParam == lobbymsg::kMinimize) {
    showMinimized();
  }
}

}  // namespace tarvel::lobby
