// tarvel-server: the reference game server. Prints "listening on HOST:PORT" once it listens.

#include <sys/socket.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <csignal>
#include <cstdio>

#include "server/credential.h"
#include "server/gameserver.h"
#include "wire/login.h"
#include "wire/secretenvironment.h"

namespace {

// The poll interval in real milliseconds at speed 1.
constexpr int kPollMs = 100;
constexpr int kMaxSpeed = 100;
// The file limit bounds the links anyway (linkgate.h); this only catches a mistyped figure.
constexpr long long kMaxWaitingLinks = 1000000;
// Element 1 is written by the signal handler and element 0 is watched by the notifier. Both stay
// -1 unless socketpair succeeds.
int signalPipe[2] = {-1, -1};  // written by the signal handler, read in the event loop

// The handler does no more than write one byte. The shutdown work is left to the event loop. The
// byte's value means nothing, and a failed write is ignored.
void OnSignal(int) {
  const char c = 1;
  [[maybe_unused]] const auto n = ::write(signalPipe[1], &c, 1);
}

// Accepts only a whole integer within [low, high], and leaves out untouched on failure. For
// example, "7000" passes for 0..65535, while "70k" and "-1" fail.
bool ReadNumber(const QString& text, long long low, long long high, long long* out) {
  bool ok = false;
  const long long v = text.toLongLong(&ok);
  if (!ok || v < low || v > high) return false;
  *out = v;
  return true;
}

// Only an http or https address with a host, short enough for the login result, is sent.
bool IsPageAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // The last test rejects every non-ASCII character. Latin-1 and UTF-8 encodings are equal only
  // for ASCII, and toLatin1 replaces characters outside Latin-1.
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty() && address.size() <= tarvel::login::kMaxPageAddressCharacters &&
         address.toLatin1() == address.toUtf8();
}

}  // namespace

// Every option is read and checked before the server opens a socket. Any bad value ends the
// process with status 2 through fail.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("tarvel-server"));
  app.setApplicationVersion(QStringLiteral(TARVEL_VERSION));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Tarvel reference game server"));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Address to listen on."),
                                  QStringLiteral("address"), QStringLiteral("127.0.0.1"));
  const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("TCP port (0: any free)."),
                                QStringLiteral("port"), QStringLiteral("7000"));
  const QCommandLineOption room(QStringLiteral("room"), QStringLiteral("Room name."),
                                QStringLiteral("name"), QStringLiteral("新手房"));
  const QCommandLineOption figure(QStringLiteral("figure"), QStringLiteral("Room figure (stake)."),
                                  QStringLiteral("gold"), QStringLiteral("100"));
  const QCommandLineOption turn(QStringLiteral("turn-seconds"), QStringLiteral("Seconds a turn."),
                                QStringLiteral("seconds"), QStringLiteral("15"));
  const QCommandLineOption missed(
      QStringLiteral("missed-turns"),
      QStringLiteral("Missed turns before the server plays (0: never)."), QStringLiteral("count"),
      QStringLiteral("3"));
  const QCommandLineOption secretFile(
      QStringLiteral("secret-file"),
      QStringLiteral("File holding the shared credential secret (else $TARVEL_SECRET)."),
      QStringLiteral("path"));
  const QCommandLineOption computers(QStringLiteral("computers"),
                                     QStringLiteral("Computer players at each table (0-3)."),
                                     QStringLiteral("count"), QStringLiteral("0"));
  const QCommandLineOption seed(QStringLiteral("seed"),
                                QStringLiteral("Random seed, for reproducible deals."),
                                QStringLiteral("number"));
  const QCommandLineOption speed(
      QStringLiteral("speed"),
      QStringLiteral("Run the table clocks this many times faster than real time (soak runs)."),
      QStringLiteral("factor"), QStringLiteral("1"));
  const QCommandLineOption page(
      QStringLiteral("page"),
      QStringLiteral("Web page (http or https) for the clients' advertising pane."),
      QStringLiteral("address"));
  // The waiting-link defaults shown in the help come from LinkLimits itself.
  const tarvel::server::LinkLimits defaultLimits;
  const QCommandLineOption waitingLinks(
      QStringLiteral("waiting-links"),
      QStringLiteral("Links that have not logged in yet, from all addresses together."),
      QStringLiteral("count"), QString::number(defaultLimits.waitingTotal));
  const QCommandLineOption waitingPerAddress(
      QStringLiteral("waiting-per-address"),
      QStringLiteral("Links that have not logged in yet, from one peer address."),
      QStringLiteral("count"), QString::number(defaultLimits.waitingPerAddress));
  parser.addOptions({listen, port, room, figure, turn, missed, secretFile, computers, seed, speed,
                     page, waitingLinks, waitingPerAddress});
  parser.process(app);

  // Prints the message to stderr under the program's name and yields exit status 2.
  auto fail = [](const QString& message) {
    std::fprintf(stderr, "tarvel-server: %s\n", qPrintable(message));
    return 2;
  };

  tarvel::server::ServerConfig config;
  long long v = 0;
  if (!config.address.setAddress(parser.value(listen))) return fail(QStringLiteral("bad --listen"));
  if (!ReadNumber(parser.value(port), 0, 65535, &v)) return fail(QStringLiteral("bad --port"));
  config.port = static_cast<quint16>(v);
  // The room name is trimmed first, so a name made only of spaces counts as empty.
  config.table.room = parser.value(room).trimmed();
  if (config.table.room.isEmpty()) return fail(QStringLiteral("empty --room"));
  if (!ReadNumber(parser.value(figure), 1, 1000000, &v))
    return fail(QStringLiteral("bad --figure"));
  config.table.figure = static_cast<std::uint32_t>(v);
  if (!ReadNumber(parser.value(turn), 1, 255, &v))
    return fail(QStringLiteral("bad --turn-seconds"));
  config.table.turnSeconds = static_cast<int>(v);
  if (!ReadNumber(parser.value(missed), 0, 255, &v))
    return fail(QStringLiteral("bad --missed-turns"));
  config.table.missedTurnLimit = static_cast<int>(v);
  if (!ReadNumber(parser.value(computers), 0, 3, &v))
    return fail(QStringLiteral("bad --computers"));
  config.table.computerPlayers = static_cast<int>(v);
  if (parser.isSet(seed)) {
    if (!ReadNumber(parser.value(seed), 0, 0xFFFFFFFFLL, &v))
      return fail(QStringLiteral("bad --seed"));
    config.seed = static_cast<std::uint32_t>(v);
  } else {
    // Without --seed, every run deals differently.
    config.seed = std::random_device{}();
  }
  if (!ReadNumber(parser.value(speed), 1, kMaxSpeed, &v))
    return fail(QStringLiteral("bad --speed"));
  // Kept apart because it sets the clock, the config and the poll interval.
  const int clockSpeed = static_cast<int>(v);
  if (parser.isSet(page)) {
    config.pageAddress = parser.value(page).trimmed();
    if (!IsPageAddress(config.pageAddress)) return fail(QStringLiteral("bad --page"));
  }
  if (!ReadNumber(parser.value(waitingLinks), 1, kMaxWaitingLinks, &v))
    return fail(QStringLiteral("bad --waiting-links"));
  config.limits.waitingTotal = static_cast<int>(v);
  if (!ReadNumber(parser.value(waitingPerAddress), 1, kMaxWaitingLinks, &v))
    return fail(QStringLiteral("bad --waiting-per-address"));
  config.limits.waitingPerAddress = static_cast<int>(v);
  QString error;
  // On failure LoadSecret fills error, which becomes the exit message.
  const auto secret = tarvel::server::LoadSecret(parser.value(secretFile), &error);
  if (!secret) return fail(error);
  config.secret = *secret;
  // Read once; no child or /proc/PID/environ shows it after this.
  tarvel::TakeEnvironmentSecret(tarvel::kSharedSecretVariable);
  config.clockSpeed = clockSpeed;

  // The server keeps a reference to clock, so clock is declared first and outlives it.
  tarvel::server::SystemClock clock(clockSpeed);
  tarvel::server::GameServer server(config, clock);
  if (!server.Listen()) return fail(QStringLiteral("cannot listen: ") + server.ErrorString());
  // Port() is asked after Listen, so with --port 0 the printed port is the one actually bound. The
  // output is flushed so a watching process sees the line at once.
  std::printf("listening on %s:%u\n", qPrintable(config.address.toString()), server.Port());
  std::fflush(stdout);

  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &server, &tarvel::server::GameServer::Poll);
  // The interval shrinks with the speed so the faster clock is still polled often: speed 10 gives
  // 10 ms, and speed 100 gives 1 ms.
  poll.start(std::max(1, kPollMs / clockSpeed));

  // The handlers are installed only when the socket pair exists. Otherwise SIGINT and SIGTERM keep
  // their default action.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) == 0) {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
  }
  QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
  // Runs in the event loop once the handler's byte arrives, so Shutdown never runs inside the
  // signal handler.
  QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
    server.Shutdown(QStringLiteral("服务器已关闭，游戏结束！"));
    QTimer::singleShot(200, &app, &QCoreApplication::quit);  // lets the notices go out
  });
  return app.exec();
}
