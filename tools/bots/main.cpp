// tarvel-bots: tables of headless client cores in auto-play mode against tarvel-server. Prints
// the deals completed, deals per second, CPU of the client cores per deal and any table that
// stalled or client that faulted; fails on a stall or a fault. With --cuts it also cuts links of
// clients in a deal and prints how many seats came back; it fails unless all did.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <cstdio>

#include "bots/botrun.h"
#include "server/credential.h"
#include "wire/secretenvironment.h"

namespace {

// Parses text as a whole integer and accepts it only within low..high inclusive; on a non-number
// or a value out of range it returns false and leaves *out as it was, so each caller bails out
// before reading v. For example "0" passes for --cuts (low 0) but fails for --deals (low 1).
bool ReadNumber(const QString& text, long long low, long long high, long long* out) {
  bool ok = false;
  const long long v = text.toLongLong(&ok);
  if (!ok || v < low || v > high) return false;
  *out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  app.setApplicationName(QStringLiteral("tarvel-bots"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Headless client cores playing whole deals against tarvel-server"));
  parser.addHelpOption();
  // Every valued option is built the same way, with a value name for the help text and a default
  // that parser.value returns when the option is absent.
  auto option = [](const char* name, const char* help, const char* value, const char* byDefault) {
    return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help),
                              QString::fromLatin1(value), QString::fromLatin1(byDefault));
  };
  const QCommandLineOption tables =
      option("tables", "Tables of four clients (2 with --cuts).", "count", "1");
  const QCommandLineOption deals = option("deals", "Deals each table completes.", "count", "3");
  const QCommandLineOption speed =
      option("speed", "Clocks run this many times faster than real time (50 with --cuts).",
             "factor", "10");
  const QCommandLineOption cuts = option(
      "cuts", "Links to cut during deals; fails unless every seat comes back.", "count", "0");
  const QCommandLineOption cutEvery =
      option("cut-every", "Mean game seconds between two cuts.", "s", "8");
  const QCommandLineOption seed = option("seed", "The server's random seed.", "number", "1");
  const QCommandLineOption stall =
      option("stall-seconds", "Game seconds of silence that make a table stalled.", "s", "60");
  const QCommandLineOption limit = option("limit-seconds", "Bound of the whole run.", "s", "300");
  const QCommandLineOption serverProgram =
      option("server", "The tarvel-server program to start.", "path", "");
  const QCommandLineOption connectTo =
      option("connect", "Play at a running server (with --secret-file) instead.", "host:port", "");
  const QCommandLineOption secretFile =
      option("secret-file", "The running server's secret (else $TARVEL_SECRET).", "path", "");
  const QCommandLineOption room =
      option("room", "The room (a running server's --room).", "name", "bots");
  // Flags with no value: only parser.isSet tells whether they were given.
  const QCommandLineOption cutInFlight(
      QStringLiteral("cut-in-flight"),
      QStringLiteral("Cut links also while server packets are on their way (they are lost)."));
  const QCommandLineOption noContinue(
      QStringLiteral("no-continue"),
      QStringLiteral("A deal is complete once settled; the clients need not go on."));
  parser.addOptions({tables, deals, speed, seed, stall, limit, serverProgram, connectTo, secretFile,
                     room, noContinue, cuts, cutEvery, cutInFlight});
  parser.process(app);

  // Bad input exits with 2, kept apart from the 1 that a run that stalled or faulted returns at
  // the end.
  auto fail = [](const QString& message) {
    std::fprintf(stderr, "tarvel-bots: %s\n", qPrintable(message));
    return 2;
  };
  tarvel::bots::BotRunConfig config;
  long long v = 0;
  // --cuts is read before --tables and --speed because whether it is nonzero decides their
  // defaults.
  if (!ReadNumber(parser.value(cuts), 0, 100000, &v)) return fail(QStringLiteral("bad --cuts"));
  config.cuts = static_cast<int>(v);
  if (!ReadNumber(parser.value(cutEvery), 1, 3600, &v))
    return fail(QStringLiteral("bad --cut-every"));
  config.cutEverySeconds = static_cast<int>(v);
  // A run with cuts plays many deals: faster clocks and a second table by default.
  const bool cutting = config.cuts > 0;
  // Every cut makes a client say that it lost its link; QT_LOGGING_RULES can bring that back.
  if (cutting) QLoggingCategory::setFilterRules(QStringLiteral("tarvel.reconnect.warning=false"));
  // Only an option left unset takes the cutting default: --cuts 5 alone gives 2 tables, while
  // --cuts 5 --tables 3 gives 3.
  const QString tableCount =
      cutting && !parser.isSet(tables) ? QStringLiteral("2") : parser.value(tables);
  // Likewise 50 for the speed when cutting and unset, else the given value or the default 10;
  // either way it must then lie within 1..100.
  const QString speedFactor =
      cutting && !parser.isSet(speed) ? QStringLiteral("50") : parser.value(speed);
  if (!ReadNumber(tableCount, 1, 250, &v)) return fail(QStringLiteral("bad --tables"));
  config.tables = static_cast<int>(v);
  if (!ReadNumber(parser.value(deals), 1, 100000, &v)) return fail(QStringLiteral("bad --deals"));
  config.deals = static_cast<int>(v);
  if (!ReadNumber(speedFactor, 1, 100, &v)) return fail(QStringLiteral("bad --speed"));
  config.speed = static_cast<int>(v);
  // The seed may take any 32-bit unsigned value, so the cast below cannot lose bits.
  if (!ReadNumber(parser.value(seed), 0, 0xFFFFFFFFLL, &v))
    return fail(QStringLiteral("bad --seed"));
  config.seed = static_cast<std::uint32_t>(v);
  if (!ReadNumber(parser.value(stall), 1, 3600, &v))
    return fail(QStringLiteral("bad --stall-seconds"));
  config.stallSeconds = static_cast<int>(v);
  // The whole run may be bounded by up to a week of seconds.
  if (!ReadNumber(parser.value(limit), 1, 7 * 24 * 3600, &v))
    return fail(QStringLiteral("bad --limit-seconds"));
  config.limitSeconds = static_cast<int>(v);
  config.continues = !parser.isSet(noContinue);
  config.cutInFlight = parser.isSet(cutInFlight);
  // Surrounding spaces are dropped, so a room of only spaces counts as empty.
  config.room = parser.value(room).trimmed();
  if (config.room.isEmpty()) return fail(QStringLiteral("empty --room"));

  if (parser.isSet(connectTo)) {
    const QString target = parser.value(connectTo);
    // The last colon splits host from port: "localhost:7000" gives host "localhost" and port 7000;
    // a missing colon (-1) or a leading one as in ":7000" (0) leaves no host and is refused.
    const qsizetype colon = target.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0 || !ReadNumber(target.mid(colon + 1), 1, 65535, &v))
      return fail(QStringLiteral("bad --connect"));
    config.host = target.left(colon);
    config.port = static_cast<std::uint16_t>(v);
    QString error;
    // An unset --secret-file reaches the loader as an empty path; if loading fails, the message it
    // set is printed as the reason.
    const auto secret = tarvel::server::LoadSecret(parser.value(secretFile), &error);
    if (!secret) return fail(error);
    config.secret = *secret;
    tarvel::TakeEnvironmentSecret(tarvel::kSharedSecretVariable);
  } else {
    // Without --connect the run starts its own server, by default the tarvel-server beside this
    // program.
    config.serverProgram = parser.isSet(serverProgram)
                               ? parser.value(serverProgram)
                               : QDir(QCoreApplication::applicationDirPath())
                                     .filePath(QStringLiteral("tarvel-server"));
  }

  // Exit 0 only when the report passes, 1 otherwise; the summary is printed either way.
  const tarvel::bots::BotRunReport report = tarvel::bots::RunBots(config);
  std::fputs(qPrintable(report.Summary()), stdout);
  return report.Passed() ? 0 : 1;
}
