#include "bots/botrun.h"

#include <sys/prctl.h>
#include <time.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "bots/bot.h"
#include "bots/cutter.h"
#include "bots/linkrelay.h"
#include "server/credential.h"
#include "server/linkgate.h"
#include "wire/launchsettings.h"

namespace tarvel::bots {

namespace {

constexpr int kPlayersPerTable = 4;
constexpr int kCheckMs = 20;
constexpr int kStartTogether = 4;  // clients started before the event loop turns
constexpr int kServerStartMs = 20000;
constexpr int kServerStopMs = 5000;
constexpr std::int64_t kCredentialSeconds = 3600;
const QString kLobbyTitle = QStringLiteral("tarvel-bots");

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The caps on links waiting for their login that let `clients` log in at once from one address,
// on top of the server's own.
server::LinkLimits WaitingCapsFor(int clients) {
  server::LinkLimits limits;
  limits.waitingTotal += clients;
  limits.waitingPerAddress += clients;
  return limits;
}

// tarvel-server started for the run, on a free port, with a secret of its own.
class ServerProcess {
 public:
  ~ServerProcess() { Stop(); }

  // The port it listens on, or 0 with a reason.
  std::uint16_t Start(const BotRunConfig& config, const QByteArray& secret, QString* error) {
    const QString secretPath = folder_.filePath(QStringLiteral("secret"));
    QFile file(secretPath);
    if (!folder_.isValid() || !file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(secret + '\n') != secret.size() + 1) {
      *error = QStringLiteral("cannot write the server's secret file");
      return 0;
    }
    file.close();
    // Every client logs in at once from this machine's one address: the server's caps on links
    // waiting for their login, meant for strangers, make room for all of them.
    const server::LinkLimits limits = WaitingCapsFor(config.tables * kPlayersPerTable);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The server goes when the run goes, however it ends (a signal included).
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process_.start(
        config.serverProgram,
        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--secret-file"), secretPath,
         QStringLiteral("--room"), config.room, QStringLiteral("--speed"),
         QString::number(config.speed), QStringLiteral("--seed"), QString::number(config.seed),
         QStringLiteral("--computers"), QStringLiteral("0"), QStringLiteral("--waiting-links"),
         QString::number(limits.waitingTotal), QStringLiteral("--waiting-per-address"),
         QString::number(limits.waitingPerAddress)});
    // "listening on HOST:PORT" once it listens.
    static const QRegularExpression listening(QStringLiteral("listening on .*:(\\d+)"));
    QElapsedTimer waited;
    waited.start();
    QByteArray out;
    while (waited.elapsed() < kServerStartMs) {
      if (!process_.waitForReadyRead(kCheckMs)) {
        if (process_.state() == QProcess::NotRunning) break;
        continue;
      }
      out += process_.readAllStandardOutput();
      const auto m = listening.match(QString::fromUtf8(out));
      if (m.hasMatch()) return static_cast<std::uint16_t>(m.captured(1).toUInt());
    }
    *error = QStringLiteral("%1 did not start listening (%2)")
                 .arg(config.serverProgram, process_.errorString());
    return 0;
  }

  bool Running() const { return process_.state() != QProcess::NotRunning; }
  // How it ended, once it has.
  QString Ending() const {
    return process_.exitStatus() == QProcess::CrashExit
               ? QStringLiteral("it crashed or was killed")
               : QStringLiteral("status %1").arg(process_.exitCode());
  }

  // Asks it to shut down; a fault when it had ended by itself or does not end cleanly.
  QString Stop() {
    if (process_.state() == QProcess::NotRunning) return {};
    process_.terminate();
    if (!process_.waitForFinished(kServerStopMs)) {
      process_.kill();
      process_.waitForFinished(kServerStopMs);
      return QStringLiteral("the server did not end when asked");
    }
    if (process_.exitStatus() != QProcess::NormalExit || process_.exitCode() != 0) {
      return QStringLiteral("the server ended with status %1").arg(process_.exitCode());
    }
    return {};
  }

 private:
  QTemporaryDir folder_;
  QProcess process_;
};

QString LaunchLine(const BotRunConfig& config, const QByteArray& secret, std::uint16_t port,
                   const QString& name) {
  LaunchSettings s;
  s.LoginName = name;
  s.SeatCredential = server::IssueCredential(
      secret, name, config.room, QDateTime::currentSecsSinceEpoch() + kCredentialSeconds);
  s.ServerHost = config.host;
  s.ServerPort = port;
  s.RoomName = config.room;
  s.AutoPlayMode = true;
  s.LobbyWindowTitle = kLobbyTitle;
  s.WindowCaption = name;
  return FormatLaunchLine(s).value_or(QString());
}

// The bots seated together, by the names their clients showed once their table was full (kept,
// so that a player leaving later does not split the table).
class Seating {
 public:
  std::map<QString, std::vector<const Bot*>> Tables(const std::vector<std::unique_ptr<Bot>>& bots) {
    for (const auto& bot : bots) {
      if (keys_.count(bot.get())) continue;
      const QString key = bot->TableKey();
      if (key.count(QLatin1Char(',')) == kPlayersPerTable - 1) keys_[bot.get()] = key;
    }
    std::map<QString, std::vector<const Bot*>> tables;
    for (const auto& [bot, key] : keys_) tables[key].push_back(bot);
    return tables;
  }
  bool Seated(const Bot* bot) const { return keys_.count(bot) > 0; }
  QString KeyOf(const Bot* bot) const {
    const auto it = keys_.find(bot);
    return it == keys_.end() ? QString() : it->second;
  }

 private:
  std::map<const Bot*, QString> keys_;
};

// Deals a table has completed: settled by every client at it, and gone on from by every one when
// the run continues. (At a running server the other seats may be its computer players.)
int CompletedDeals(const std::vector<const Bot*>& table, bool continues) {
  int deals = -1;
  for (const Bot* bot : table) {
    const int done = continues ? std::min(bot->Counts().settled, bot->Counts().continues)
                               : bot->Counts().settled;
    deals = deals < 0 ? done : std::min(deals, done);
  }
  return std::max(deals, 0);
}

}  // namespace

QString BotRunReport::Summary() const {
  const double perSecond = wallSeconds > 0 ? deals / wallSeconds : 0;
  const double cpuPerDealMs = clientDeals > 0 ? cpuSeconds * 1000 / clientDeals : 0;
  QString s = QStringLiteral(
                  "%1 table(s): %2 deal(s) completed in %3 s: %4 deals/s\n"
                  "client cores: %5 s CPU for %6 client deals: %7 ms CPU a deal per client (their "
                  "start-up, %8 s, left out)\n")
                  .arg(tables)
                  .arg(deals)
                  .arg(wallSeconds, 0, 'f', 2)
                  .arg(perSecond, 0, 'f', 2)
                  .arg(cpuSeconds, 0, 'f', 2)
                  .arg(clientDeals)
                  .arg(cpuPerDealMs, 0, 'f', 2)
                  .arg(startCpuSeconds, 0, 'f', 2);
  s += QStringLiteral(
           "answers to another seat's play: %1; passes on an opponent's play the hand could beat: "
           "%2 (%3 with the team known); plays over a partner: %4 (%5 with the team known)\n")
           .arg(follows.follows)
           .arg(follows.passedOnOpponent)
           .arg(follows.passedOnKnown)
           .arg(follows.overPartner)
           .arg(follows.overKnownPartner);
  if (cutsAsked > 0) {
    s += QStringLiteral("cuts: %1, seats restored: %2 (goal: all)").arg(cuts).arg(restored);
    if (cuts < cutsAsked) s += QStringLiteral("; %1 cut(s) asked").arg(cutsAsked);
    s += QStringLiteral("; short freezes (not cuts): %1\n").arg(freezes);
  }
  for (const QString& cut : notRestored)
    s += QStringLiteral("NOT RESTORED: ") + cut + QLatin1Char('\n');
  for (const QString& table : stalled) s += QStringLiteral("STALLED: ") + table + QLatin1Char('\n');
  for (const QString& fault : faults) s += QStringLiteral("FAULT: ") + fault + QLatin1Char('\n');
  return s;
}

BotRunReport RunBots(const BotRunConfig& config) {
  BotRunReport report;
  report.tables = config.tables;
  ServerProcess server;
  QByteArray secret = config.secret;
  std::uint16_t port = config.port;
  if (!config.serverProgram.isEmpty()) {
    secret = server::NewSecret();
    QString error;
    port = server.Start(config, secret, &error);
    if (port == 0) {
      report.faults.push_back(error);
      return report;
    }
  }

  // With cuts, the clients reach the server through a relay that can cut their links.
  std::unique_ptr<LinkRelay> relay;
  std::uint16_t clientPort = port;
  if (config.cuts > 0) {
    const QHostAddress host(config.host);
    if (config.host != QStringLiteral("localhost") && !host.isLoopback()) {
      report.faults.push_back(QStringLiteral("cuts need the server on this machine"));
      return report;
    }
    relay = std::make_unique<LinkRelay>(port);
    if (!relay->Listening()) {
      report.faults.push_back(QStringLiteral("the relay for the cuts cannot listen"));
      return report;
    }
    clientPort = relay->Port();
  }

  QElapsedTimer wall;
  wall.start();
  const double cpuStart = ProcessCpuSeconds();
  TickClock clock(config.speed);
  std::vector<std::pair<QString, QString>> launches;  // name, command line
  for (int i = 1; i <= config.tables * kPlayersPerTable; ++i) {
    const QString name = QStringLiteral("bot%1").arg(i);
    const QString line = LaunchLine(config, secret, clientPort, name);
    if (line.isEmpty()) {
      report.faults.push_back(QStringLiteral("no launch line for %1").arg(name));
      return report;
    }
    launches.emplace_back(name, line);
  }
  // A client's link is up as it starts, and its login leaves on a tick of its table timer, once
  // the event loop turns. Started all in one go, the first links would wait for the last client
  // to start (seconds for a few hundred on a busy machine), longer than the server lets a link
  // wait for its login (30 s of its clock, which runs as fast as the run's). So a few start at a
  // time and the loop turns between them.
  std::vector<std::unique_ptr<Bot>> bots;
  bots.reserve(launches.size());
  QTimer starter;
  double startCpu = 0;  // making and starting the clients, once a run: not a deal's cost
  QObject::connect(&starter, &QTimer::timeout, [&] {
    const double before = ProcessCpuSeconds();
    for (int n = 0; n < kStartTogether && bots.size() < launches.size(); ++n) {
      const auto& [name, line] = launches[bots.size()];
      bots.push_back(std::make_unique<Bot>(name, clock));
      bots.back()->Start(line);
    }
    startCpu += ProcessCpuSeconds() - before;
    if (bots.size() == launches.size()) starter.stop();
  });
  starter.start(0);

  const qint64 stallMs = static_cast<qint64>(config.stallSeconds) * 1000 / config.speed;
  std::unique_ptr<Cutter> cutter;
  if (relay) {
    CutConfig cuts;
    cuts.cuts = config.cuts;
    cuts.everyMs = static_cast<std::int64_t>(config.cutEverySeconds) * 1000;
    cuts.seed = config.seed;
    cuts.speed = config.speed;
    cuts.cutInFlight = config.cutInFlight;
    cuts.bounds.stallMs = static_cast<std::int64_t>(config.stallSeconds) * 1000;
    cuts.bounds.settleGraceMs = cuts.bounds.stallMs;
    cutter = std::make_unique<Cutter>(cuts, *relay, bots);
  }
  auto gameMs = [&] { return clock.NowMs(); };
  std::set<const Bot*> faulty;  // each bot's first fault is enough
  Seating seating;
  // A table where a cut seat did not come back is left alone: its fault is told by the cut.
  auto retired = [&](const QString& table) { return cutter && cutter->Retired(table); };
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    for (const auto& bot : bots) {
      if (faulty.count(bot.get()) || retired(seating.KeyOf(bot.get()))) continue;
      QStringList faults = bot->CheckTable();
      if (bot->Ended()) {
        faults.push_back(QStringLiteral("the client ended its program") +
                         (bot->Messages().isEmpty()
                              ? QString()
                              : QStringLiteral(" (") + bot->Messages().join(QStringLiteral("; ")) +
                                    QLatin1Char(')')));
      }
      if (!faults.isEmpty()) {
        faulty.insert(bot.get());
        report.faults.push_back(faults.join(QStringLiteral("; ")) + QStringLiteral(" -- ") +
                                bot->Describe());
      }
    }
    // After the checks: a seat is not restored with a fault found in the same turn.
    if (cutter) cutter->Tick(gameMs(), faulty);
    if (!config.serverProgram.isEmpty() && !server.Running()) {
      report.faults.push_back(
          QStringLiteral("the server ended during the run (%1)").arg(server.Ending()));
    }
    const auto tables = seating.Tables(bots);
    int completeTables = 0;
    // With cuts the tables play on past their deals until every cut is judged.
    const bool cutting = cutter && !cutter->Done();
    int retiredTables = 0;
    for (const auto& [key, players] : tables) {
      if (retired(key)) {
        ++retiredTables;
        continue;
      }
      if (CompletedDeals(players, config.continues) >= config.deals) {
        ++completeTables;
        if (!cutting) continue;
      }
      const bool quiet = std::all_of(players.begin(), players.end(),
                                     [&](const Bot* b) { return b->QuietMs() > stallMs; });
      if (quiet) {
        QString where = key;
        for (const Bot* b : players) where += QStringLiteral("\n  ") + b->Describe();
        report.stalled.push_back(where);
      }
    }
    // Players not seated at a full table cannot stall a table; they stall the run.
    const bool allSeated = bots.size() == launches.size() &&
                           std::all_of(bots.begin(), bots.end(),
                                       [&](const auto& b) { return seating.Seated(b.get()); });
    QString unseated;
    for (const auto& b : bots) {
      if (!seating.Seated(b.get()) && b->QuietMs() > stallMs)
        unseated += QStringLiteral("\n  ") + b->Describe();
    }
    if (!unseated.isEmpty()) {
      report.stalled.push_back(QStringLiteral("a player was never seated at a full table") +
                               unseated);
    }
    const int tableCount = static_cast<int>(tables.size());
    const bool done = allSeated && completeTables + retiredTables == tableCount &&
                      (!cutting || retiredTables == tableCount);
    if (done || !report.Passed() || wall.elapsed() > config.limitSeconds * 1000LL) loop.quit();
  });
  check.start(kCheckMs);
  loop.exec();
  check.stop();
  starter.stop();

  report.wallSeconds = static_cast<double>(wall.elapsed()) / 1000;
  report.startCpuSeconds = startCpu;
  report.cpuSeconds = ProcessCpuSeconds() - cpuStart - startCpu;
  const auto tables = seating.Tables(bots);
  report.tables = std::max<int>(report.tables, static_cast<int>(tables.size()));
  for (const auto& [key, players] : tables) {
    report.deals += CompletedDeals(players, config.continues);
  }
  for (const auto& bot : bots) {
    report.clientDeals += bot->Counts().settled;
    report.follows += bot->Follows();
  }
  if (cutter) {
    cutter->Finish(gameMs(), faulty);
    const CutLedger& ledger = cutter->Ledger();
    report.cutsAsked = ledger.Target();
    report.cuts = ledger.Made();
    report.restored = ledger.Restored();
    report.freezes = cutter->Freezes();
    report.notRestored = ledger.NotRestored();
    if (report.Passed() && report.cuts < report.cutsAsked) {
      report.faults.push_back(QStringLiteral("only %1 of %2 cuts made within %3 s")
                                  .arg(report.cuts)
                                  .arg(report.cutsAsked)
                                  .arg(config.limitSeconds));
    }
  }
  if (report.Passed() && report.deals < report.tables * config.deals) {
    report.faults.push_back(QStringLiteral("only %1 of %2 deals completed within %3 s")
                                .arg(report.deals)
                                .arg(report.tables * config.deals)
                                .arg(config.limitSeconds));
  }
  cutter.reset();
  bots.clear();
  relay.reset();
  if (const QString stopped = server.Stop(); !stopped.isEmpty()) report.faults.push_back(stopped);
  return report;
}

}  // namespace tarvel::bots
