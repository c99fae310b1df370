// tarvel-lobby: a small stand-in for the operator's lobby. It owns the lobby endpoint, seats
// one player by launching tarvel, and with --demo first starts tarvel-server with three
// computer players.

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>

#include "lobby/demopage.h"
#include "lobby/demoserver.h"
#include "lobby/lobbyarguments.h"
#include "lobby/lobbywindow.h"
#include "server/account.h"
#include "server/credential.h"
#include "wire/secretenvironment.h"

namespace {

// Filled by socketpair in main: the handler writes a byte to end 1, and a QSocketNotifier on end 0
// turns it into quit inside the event loop.
int signalPipe[2] = {-1, -1};  // written by the signal handler, read in the event loop

// Does nothing but write one byte, a call allowed in a signal handler; the event loop does the
// rest.
void OnSignal(int) {
  const char c = 1;
  [[maybe_unused]] const auto n = ::write(signalPipe[1], &c, 1);
}

// Prints the message to stderr with the program's prefix and gives exit status 2 for main to
// return.
int Fail(const QString& message) {
  std::fprintf(stderr, "tarvel-lobby: %s\n", qPrintable(message));
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Secrets leave the environment before any thread runs: neither the client nor the demo server
  // inherits them, and /proc/PID/environ no longer shows them.
  const QByteArray proxyPassword = tarvel::TakeEnvironmentSecret(tarvel::kProxyPasswordVariable);
  const QByteArray sharedSecret = tarvel::TakeEnvironmentSecret(tarvel::server::kSecretVariable);
  // Options a platform plugin would take out of argv reach the parser below all the same.
  tarvel::lobby::LobbyArguments arguments(argc, argv);
  // QApplication keeps references to the count and the pointer array, so arguments must outlive
  // app, as its earlier declaration ensures.
  QApplication app(arguments.Count(), arguments.Values());
  app.setApplicationName(QStringLiteral("tarvel-lobby"));
  app.setApplicationVersion(QStringLiteral(TARVEL_VERSION));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Tarvel substitute lobby"));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption demo(QStringLiteral("demo"),
                                QStringLiteral("Start tarvel-server with three computer players "
                                               "and seat the player at once."));
  const QCommandLineOption title(QStringLiteral("title"), QStringLiteral("Lobby window title."),
                                 QStringLiteral("title"), tarvel::kDefaultLobbyTitle);
  const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("Login name (ASCII, 1-16)."),
                                QStringLiteral("name"), QStringLiteral("player"));
  const QCommandLineOption room(QStringLiteral("room"), QStringLiteral("Room name."),
                                QStringLiteral("name"), QStringLiteral("新手房"));
  const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Game server host."),
                                QStringLiteral("host"), QStringLiteral("127.0.0.1"));
  const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Game server port."),
                                QStringLiteral("port"), QStringLiteral("7000"));
  const QCommandLineOption secretFile(
      QStringLiteral("secret-file"),
      QStringLiteral("File holding the secret shared with the server (else $TARVEL_SECRET)."),
      QStringLiteral("path"));
  const QCommandLineOption proxy(QStringLiteral("proxy"),
                                 QStringLiteral("Connect through a SOCKS5 proxy host:port; the "
                                                "password comes from $TARVEL_PROXY_PASSWORD."),
                                 QStringLiteral("host:port"));
  const QCommandLineOption proxyUser(QStringLiteral("proxy-user"), QStringLiteral("Proxy user."),
                                     QStringLiteral("user"));
  const QCommandLineOption autoPlay(
      QStringLiteral("autoplay"),
      QStringLiteral("Start the client in auto-play mode (it then finds this lobby by --title)."));
  const QCommandLineOption client(QStringLiteral("client"),
                                  QStringLiteral("The table client (default: tarvel beside this)."),
                                  QStringLiteral("path"));
  const QCommandLineOption seatNow(QStringLiteral("seat"),
                                   QStringLiteral("Launch the client at once, as 入座 does."));
  parser.addOptions({demo, title, name, room, host, port, secretFile, proxy, proxyUser, autoPlay,
                     client, seatNow});
  // Handles --help and --version, and ends the program on an unknown option or a missing value.
  parser.process(app);

  const QString binDir = QCoreApplication::applicationDirPath();
  tarvel::lobby::LobbyOptions options;
  options.title = parser.value(title);
  options.clientProgram =
      parser.isSet(client) ? parser.value(client) : QDir(binDir).filePath(QStringLiteral("tarvel"));
  tarvel::LaunchSettings& launch = options.launch;
  launch.LoginName = parser.value(name);
  // A bad name ends the program here with status 2, before any window or server exists, not later
  // at the first launch.
  if (!tarvel::server::ValidLoginName(launch.LoginName)) {
    return Fail(QStringLiteral("--name must be 1-16 printable ASCII characters"));
  }
  launch.RoomName = parser.value(room);
  launch.ServerHost = parser.value(host);
  bool ok = false;
  // toUInt rejects non-digits; 0 and values above 65535 are refused too, since the port must fit a
  // quint16.
  const uint serverPort = parser.value(port).toUInt(&ok);
  if (!ok || serverPort == 0 || serverPort > 65535) return Fail(QStringLiteral("bad --port"));
  launch.ServerPort = static_cast<quint16>(serverPort);
  if (parser.isSet(proxy)) {
    const QString p = parser.value(proxy);
    const qsizetype colon = p.lastIndexOf(QLatin1Char(':'));
    // The last ':' splits host from port: "h:1080" gives host h and port 1080. ":1080" has its
    // colon at 0 and "h" has none (-1), and both are refused; with no colon, mid(0) parses the
    // whole string.
    const uint proxyPort = p.mid(colon + 1).toUInt(&ok);
    if (colon <= 0 || !ok || proxyPort == 0 || proxyPort > 65535) {
      return Fail(QStringLiteral("bad --proxy"));
    }
    launch.ConnectMode = tarvel::connectmode::kProxy;
    launch.ProxyHost = p.left(colon);
    launch.ProxyPort = static_cast<quint16>(proxyPort);
    launch.ProxyUser = parser.value(proxyUser);
    // The password was taken out of the environment at the top of main.
    launch.ProxyPassword = QString::fromLocal8Bit(proxyPassword);
  }
  launch.AutoPlayMode = parser.isSet(autoPlay);
  launch.LobbyWindowTitle = options.title;
  launch.WindowCaption = QStringLiteral("Tarvel");
  // The client uses this title only in auto-play mode, so a custom title without --autoplay gets a
  // note on stderr.
  if (!launch.AutoPlayMode && options.title != tarvel::kDefaultLobbyTitle) {
    std::fprintf(stderr,
                 "tarvel-lobby: note: outside --autoplay the client looks for the lobby under "
                 "its default title\n");
  }

  // In demo mode no secret is loaded: the demo server makes its own, and SetServer hands it over
  // on Ready.
  if (!parser.isSet(demo)) {
    // LoadSecret is used when --secret-file is given or the environment held no secret (a null
    // array); otherwise the environment's copy is used below.
    if (parser.isSet(secretFile) || sharedSecret.isNull()) {
      QString error;
      const auto secret = tarvel::server::LoadSecret(parser.value(secretFile), &error);
      if (!secret) return Fail(error);
      options.secret = *secret;
    } else {
      // As LoadSecret takes it from the environment, which no longer holds it.
      options.secret = sharedSecret.trimmed();
      // The secret is trimmed first, so surrounding whitespace does not count toward
      // kMinSecretBytes.
      if (options.secret.size() < tarvel::server::kMinSecretBytes) {
        return Fail(QStringLiteral("%1 holds fewer than %2 bytes")
                        .arg(QLatin1String(tarvel::server::kSecretVariable))
                        .arg(tarvel::server::kMinSecretBytes));
      }
    }
  }

  tarvel::lobby::LobbyWindow window(options);
  QString error;
  if (!window.OpenEndpoint(&error)) return Fail(QStringLiteral("lobby endpoint: ") + error);
  window.show();

  // Declared after window, so it is destroyed first and its destructor stops the demo server while
  // the window still exists.
  std::unique_ptr<tarvel::lobby::DemoServer> server;
  tarvel::lobby::DemoPage page;
  // Outside demo mode --seat launches at once; in demo mode the launch waits for Ready, since the
  // port and secret come from the server.
  if (!parser.isSet(demo) && parser.isSet(seatNow)) window.LaunchClient();
  if (parser.isSet(demo)) {
    server = std::make_unique<tarvel::lobby::DemoServer>(
        QDir(binDir).filePath(QStringLiteral("tarvel-server")), launch.RoomName);
    // The demo's advertising and rules pages; without them the table just shows its logo, and
    // its rules button opens the default page.
    if (page.Listen()) {
      // Only a page that is listening is named: to the server for its pane, and to the window for
      // clients launched from then on.
      server->SetPageAddress(page.Address().toString());
      window.SetRulesPage(page.RulesAddress().toString());
    }
    QObject::connect(server.get(), &tarvel::lobby::DemoServer::Ready, &window,
                     [&window, &server](quint16 p) {
                       window.AddLine(QStringLiteral("演示服务器已启动，端口 %1").arg(p));
                       // The lambda reads server by reference; Qt drops the connection when the
                       // DemoServer is destroyed, so it never runs after that.
                       window.SetServer(p, server->Secret());
                       window.LaunchClient();
                     });
    QObject::connect(server.get(), &tarvel::lobby::DemoServer::Failed, &window,
                     [&window](const QString& reason) {
                       window.AddLine(QStringLiteral("演示服务器启动失败：") + reason);
                     });
    window.AddLine(QStringLiteral("正在启动演示服务器..."));
    // Start returns at once; Ready or Failed arrives from the event loop once app.exec runs.
    server->Start();
  }
  // SIGINT and SIGTERM end the event loop, so the demo server is stopped on the way out.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
    // Handlers are installed only once the pair exists, so a signal never writes to descriptor -1.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
  }
  QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
  // quit makes exec return; the destructors of page, server and window then run, stopping the demo
  // server and the client.
  QObject::connect(&notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
  return app.exec();
}
