#pragma once
// A run of headless players: four real client cores per table against tarvel-server over
// loopback, every clock running `speed` times faster than real time, until each table has
// completed its deals, one stalls, a client ends or faults, or the time bound passes.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "bots/dealtally.h"

namespace tarvel::bots {

struct BotRunConfig {
  // The server program to start (with a fresh secret, on a free port), or, when empty, a
  // server already listening at host:port that shares `secret`.
  QString serverProgram;
  QString host = QStringLiteral("127.0.0.1");
  std::uint16_t port = 0;
  QByteArray secret;
  QString room = QStringLiteral("bots");
  int tables = 1;  // of four clients
  int deals = 3;   // per table
  // A deal is complete once it is settled; with continues, the clients also go on to the next
  // deal (and the last deal counts once its four players have gone on).
  bool continues = true;
  int speed = 10;
  std::uint32_t seed = 1;
  // A table is stalled when none of its players has had a byte for this long (game time).
  int stallSeconds = 60;
  // The whole run ends by then (real time).
  int limitSeconds = 300;
  // Links to cut while deals are played (0: none). The clients then connect through a relay in
  // front of the server, which cuts a link of a client in a deal (an orderly close or a reset,
  // now and then a short freeze that is not counted) at seeded moments about cutEverySeconds of
  // game time apart; deals go on until every cut is made and judged.
  int cuts = 0;
  int cutEverySeconds = 8;
  // Cuts also fall while server packets are on their way to the client (else they wait for a
  // quiet link); what is in flight then is lost for good.
  bool cutInFlight = false;
};

struct BotRunReport {
  int tables = 0;
  int deals = 0;  // completed, over every table
  double wallSeconds = 0;
  double cpuSeconds = 0;       // of this process: the client cores and their sockets, as they play
  double startCpuSeconds = 0;  // of making and starting the clients
  int clientDeals = 0;         // deals times the clients that completed them
  QStringList stalled;         // tables that stalled, with where each player stood
  QStringList faults;          // what went wrong on the client side, or with the server
  int cutsAsked = 0;
  int cuts = 0;             // links cut
  int restored = 0;         // seats that came back after their cut
  int freezes = 0;          // links frozen for a moment (not cuts)
  QStringList notRestored;  // a line for each cut seat that did not come back
  FollowTally follows;      // every client's answers to another seat's play, by the true teams
  bool Passed() const { return stalled.isEmpty() && faults.isEmpty() && notRestored.isEmpty(); }
  // The figures, one per line.
  QString Summary() const;
};

// Runs in the calling thread's event loop (a QCoreApplication must exist).
BotRunReport RunBots(const BotRunConfig& config);

}  // namespace tarvel::bots
