/*
 * Driven by a periodic Tick, the cutter first thaws freezes that are due and finishes pending
 * client-end resets. It then judges every open cut and, once the planned moment has come, picks
 * one cuttable bot at random to freeze or cut. A relay hook feeds one LinkTracker per link with
 * the bytes passing each way, learns each player's newest link, and tells Cuttable whether a
 * deal's end is on its way. Snapshot turns a bot's client state into what the ledger judges. A
 * table where a cut was lost is retired and never cut again. Finish judges one last time, abandons
 * what is still open and thaws every link.
 */
#include "bots/cutter.h"

#include <algorithm>

#include "bots/bot.h"
#include "client/client.h"

namespace tarvel::bots {

namespace {

QString ActionName(CutAction action) {
  switch (action) {
    case CutAction::Close:
      return QStringLiteral("an orderly close");
    case CutAction::Reset:
      return QStringLiteral("a reset");
    case CutAction::Freeze:
      break;
  }
  return QStringLiteral("a freeze");
}

// Which bot, where it sat and how far its deal had come.
QString Where(Bot& bot, CutAction action) {
  // A trick of 0 or below is reported as "declaring".
  const int trick = bot.Trick();
  return QStringLiteral("%1 (seat %2 at [%3]) in deal %4, %5, by %6")
      .arg(bot.Name())
      .arg(bot.Core().table.OwnSeatBit())
      .arg(bot.TableKey())
      .arg(bot.Counts().deals)
      .arg(trick > 0 ? QStringLiteral("trick %1").arg(trick) : QStringLiteral("declaring"))
      .arg(ActionName(action));
}

}  // namespace

Cutter::Cutter(const CutConfig& config, LinkRelay& relay,
               const std::vector<std::unique_ptr<Bot>>& bots)
    : config_(config),
      relay_(relay),
      bots_(bots),
      plan_(config.seed, config.everyMs),
      ledger_(config.cuts, config.bounds) {
  nextMomentMs_ = plan_.NextGapMs();
  // A link's player is learned from its bytes towards the server. The name is mapped to the link
  // only when the player first becomes known on it, so a reconnection on a new link points the
  // name at the newer link.
  relay_.OnPass([this](LinkRelay::Link& link, LinkRelay::Towards towards, const QByteArray& bytes) {
    LinkTracker& tracker = trackers_[&link];
    if (towards == LinkRelay::Towards::Client) {
      tracker.ToClient(bytes);
      return;
    }
    const bool known = !tracker.Player().isEmpty();
    tracker.ToServer(bytes);
    if (!known && !tracker.Player().isEmpty()) linkOf_[tracker.Player()] = &link;
  });
}

// Clears the hook so the relay no longer calls into this object once it is gone.
Cutter::~Cutter() { relay_.OnPass({}); }

BotSnapshot Cutter::Snapshot(Bot& bot, const std::set<const Bot*>& faulty) const {
  const Client& client = bot.Core();
  BotSnapshot s;
  s.connects = bot.Counts().connects;
  s.reconnectsAccepted = bot.Counts().reconnectsAccepted;
  s.reconnectsRefused = bot.Counts().reconnectsRefused;
  s.lobbyRestores = bot.LobbyRestores();
  s.dealsFinished = client.chrome.DealsPlayed;
  s.reconnecting = client.reconnection.Active();
  s.attempts = client.reconnection.AttemptCount;
  s.ended = bot.Ended();
  s.faulty = faulty.count(&bot) > 0;
  s.ownSeat = client.table.OwnSeatBit();
  s.table = bot.TableKey();
  // Scaled from real to game time: 500 ms of quiet at speed 10 counts as 5000 ms against the
  // game-time stall bound.
  s.quietMs = bot.QuietMs() * config_.speed;
  // The others at the table the bot was cut from (or is at, as it is cut).
  const auto cutFrom = tableOfCut_.find(bot.Name());
  // A table key is the comma-separated names, e.g. "a,b,c,d". After a cut, the table recorded then
  // is used, since the bot's own key may change while it is away.
  const QStringList names =
      (cutFrom != tableOfCut_.end() ? cutFrom->second : s.table).split(QLatin1Char(','));
  for (const auto& other : bots_) {
    if (other.get() != &bot && names.contains(other->Name())) {
      s.tableDealsFinished = std::max<int>(s.tableDealsFinished, other->Core().chrome.DealsPlayed);
    }
  }
  return s;
}

LinkRelay::Link* Cutter::Cuttable(Bot& bot, const std::set<const Bot*>& faulty) {
  if (ledger_.Open(bot.Name()) || faulty.count(&bot) || bot.Ended()) return nullptr;
  const Client& client = bot.Core();
  const QString table = bot.TableKey();
  // Only full tables are cut: kSeats names give kSeats-1 commas, three for four seats.
  if (table.count(QLatin1Char(',')) != kSeats - 1 || retired_.count(table)) return nullptr;
  if (!client.table.HandInProgress || !client.transport.SessionActive ||
      client.reconnection.Active()) {
    return nullptr;
  }
  const auto it = linkOf_.find(bot.Name());
  if (it == linkOf_.end()) return nullptr;
  LinkRelay::Link* link = it->second;
  // A down or frozen link is skipped, as is one with the deal's end already on its way to the
  // client.
  if (!link->Up() || link->frozen || trackers_[link].DealEnding()) return nullptr;
  return link;
}

void Cutter::Judge(Bot& bot, std::int64_t nowMs, const std::set<const Bot*>& faulty) {
  if (!ledger_.Open(bot.Name())) return;
  if (ledger_.Judge(bot.Name(), Snapshot(bot, faulty), nowMs)) {
    // A lost seat retires its table, so no later cut falls there.
    retired_.insert(tableOfCut_[bot.Name()]);
  }
  if (!ledger_.Open(bot.Name())) tableOfCut_.erase(bot.Name());
}

void Cutter::Tick(std::int64_t nowMs, const std::set<const Bot*>& faulty) {
  for (auto it = thawAt_.begin(); it != thawAt_.end();) {
    if (it->second > nowMs) {
      ++it;
      continue;
    }
    relay_.Thaw(*it->first);
    it = thawAt_.erase(it);
  }
  ResetClientEnds();
  for (const auto& bot : bots_) Judge(*bot, nowMs, faulty);

  // Once the target is reached, freezes stop too, since they are drawn here.
  if (ledger_.Made() >= ledger_.Target() || nowMs < nextMomentMs_) return;
  std::vector<std::pair<Bot*, LinkRelay::Link*>> candidates;
  for (const auto& bot : bots_) {
    if (LinkRelay::Link* link = Cuttable(*bot, faulty)) candidates.emplace_back(bot.get(), link);
  }
  // Nobody in a deal right now: the moment waits for the first who is.
  if (candidates.empty()) return;
  const auto [bot, link] = candidates[plan_.Choose(candidates.size())];
  const CutStep step = plan_.NextStep();
  // The next gap counts from this Tick, not from the moment that was planned.
  nextMomentMs_ = nowMs + plan_.NextGapMs();
  if (step.action == CutAction::Freeze) {
    LinkRelay::Freeze(*link);
    // The link stays frozen until the first Tick at or after this time.
    thawAt_[link] = nowMs + step.freezeMs;
    ++freezes_;
    return;
  }
  Cut(*bot, *link, step.action, faulty);
}

void Cutter::Cut(Bot& bot, LinkRelay::Link& link, CutAction action,
                 const std::set<const Bot*>& faulty) {
  // Taken before the link is touched, so the ledger's baseline reflects the bot at the cut.
  const BotSnapshot atCut = Snapshot(bot, faulty);
  ledger_.Cut(bot.Name(), atCut, Where(bot, action));
  tableOfCut_[bot.Name()] = atCut.table;
  const bool reset = action == CutAction::Reset;
  if (config_.cutInFlight) {
    LinkRelay::CutLink(link, reset ? LinkRelay::Cut::Reset : LinkRelay::Cut::Close);
    return;
  }
  // Only the server end goes now. The client still receives what was relayed; a reset is queued to
  // reach its end in ResetClientEnds.
  relay_.CloseServerEnd(link, reset);
  if (reset) resets_.emplace_back(&bot, &link);
}

void Cutter::ResetClientEnds() {
  for (auto it = resets_.begin(); it != resets_.end();) {
    const auto [bot, link] = *it;
    const bool clientUp = link->client->state() == QAbstractSocket::ConnectedState;
    const bool serverGone = link->server->state() == QAbstractSocket::UnconnectedState;
    // The client has taken everything when nothing is left to write and the bot's byte count on
    // this connection equals the bytes relayed towards it.
    const bool taken =
        link->client->bytesToWrite() == 0 && bot->ArrivedOnConnection() == link->toClientBytes;
    // A pending reset waits while the client end is up, until the server end is gone and all bytes
    // are taken. If the client end is already down, the entry is dropped without a reset.
    if (clientUp && !(serverGone && taken)) {
      ++it;
      continue;
    }
    if (clientUp) LinkRelay::CutLink(*link, LinkRelay::Cut::Reset);
    it = resets_.erase(it);
  }
}

void Cutter::Finish(std::int64_t nowMs, const std::set<const Bot*>& faulty) {
  for (const auto& bot : bots_) {
    // Judged first, so a cut that resolved in this last snapshot is counted as it stands before
    // the rest are abandoned.
    Judge(*bot, nowMs, faulty);
    if (ledger_.Open(bot->Name())) {
      ledger_.Abandon(bot->Name(), QStringLiteral("the run ended before the seat was back -- ") +
                                       bot->Describe());
      tableOfCut_.erase(bot->Name());
    }
  }
  // Every frozen link is released, due or not.
  for (const auto& [link, at] : thawAt_) relay_.Thaw(*link);
  thawAt_.clear();
}

}  // namespace tarvel::bots
