#pragma once
// Cuts the links of bots in a deal, through the relay they connect by, at the seeded moments of
// a CutPlan, and keeps the account of whether each seat came back (CutLedger). A bot is cut only
// while its client is in a deal with its link up, its last cut judged, and no end of the deal on
// its way to it (a deal that ends before the client notices the cut is no reconnection).
//
// A cut ends the link at the server first (LinkRelay::CloseServerEnd): what the server sent
// until it saw the end still reaches the client, whose end then closes in order or is reset. Cut
// at both ends at once (cutInFlight), a link loses what is on its way for good: the server cannot
// tell what reached the client, and on a reconnection it sends what it kept once it saw the link
// go.

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "bots/cutledger.h"
#include "bots/cutplan.h"
#include "bots/linkrelay.h"
#include "bots/linktracker.h"

namespace tarvel::bots {

class Bot;

struct CutConfig {
  int cuts = 0;                 // to make
  std::int64_t everyMs = 8000;  // mean game time between two moments
  std::uint32_t seed = 1;
  int speed = 1;             // game time runs this many times faster than real time
  bool cutInFlight = false;  // both ends at once
  CutBounds bounds;
};

class Cutter {
 public:
  Cutter(const CutConfig& config, LinkRelay& relay, const std::vector<std::unique_ptr<Bot>>& bots);
  ~Cutter();
  Cutter(const Cutter&) = delete;
  Cutter& operator=(const Cutter&) = delete;

  // One turn at game time nowMs: thaws the links that are due, judges the open cuts, and cuts or
  // freezes a link once the next moment has come. faulty: bots whose table model failed.
  void Tick(std::int64_t nowMs, const std::set<const Bot*>& faulty);
  // The run is over: cuts still open are judged one last time, then count as not restored.
  void Finish(std::int64_t nowMs, const std::set<const Bot*>& faulty);

  bool Done() const { return ledger_.Done(); }
  const CutLedger& Ledger() const { return ledger_; }
  int Freezes() const { return freezes_; }
  // A table (by the names at it) where a seat was not restored: from then on it is left alone.
  bool Retired(const QString& table) const { return retired_.count(table) > 0; }

 private:
  BotSnapshot Snapshot(Bot& bot, const std::set<const Bot*>& faulty) const;
  // The bot's link, when it may be cut or frozen now.
  LinkRelay::Link* Cuttable(Bot& bot, const std::set<const Bot*>& faulty);
  void Cut(Bot& bot, LinkRelay::Link& link, CutAction action, const std::set<const Bot*>& faulty);
  void ResetClientEnds();
  void Judge(Bot& bot, std::int64_t nowMs, const std::set<const Bot*>& faulty);

  CutConfig config_;
  LinkRelay& relay_;
  const std::vector<std::unique_ptr<Bot>>& bots_;
  CutPlan plan_;
  CutLedger ledger_;
  std::map<const LinkRelay::Link*, LinkTracker> trackers_;
  std::map<QString, LinkRelay::Link*> linkOf_;  // each player's latest link
  std::map<LinkRelay::Link*, std::int64_t> thawAt_;
  // Links to reset at the client's end once the client has taken all the server sent.
  std::vector<std::pair<Bot*, LinkRelay::Link*>> resets_;
  std::map<QString, QString> tableOfCut_;  // the table of each open cut, by bot
  std::set<QString> retired_;
  std::int64_t nextMomentMs_ = 0;
  int freezes_ = 0;
};

}  // namespace tarvel::bots
