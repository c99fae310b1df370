/*
 * Settles each cut of a bot's link by comparing two snapshots of that bot: one taken at the cut
 * and one taken now. Cut opens an entry under the bot's name. Judge notes the first moment the
 * rest of the table has settled the deal the cut fell in, and passes the time since then to
 * JudgeCut. A Restored verdict erases the entry and counts it. A NotRestored verdict goes through
 * Lose, which writes a line and erases the entry. Abandon forces that loss when the run ends.
 */
#include "bots/cutledger.h"

namespace tarvel::bots {

namespace {

CutVerdict Lost(QString what) { return {CutOutcome::NotRestored, std::move(what)}; }

// Where the client stood on its way back.
QString WayBack(const BotSnapshot& atCut, const BotSnapshot& now) {
  return QStringLiteral("%1 connection(s), %2 accepted, %3, attempt %4")
      .arg(now.connects - atCut.connects)
      .arg(now.reconnectsAccepted - atCut.reconnectsAccepted)
      .arg(now.reconnecting ? QStringLiteral("reconnecting") : QStringLiteral("not reconnecting"))
      .arg(now.attempts);
}

}  // namespace

// Uses the best count among the other seats, not the bot's own: with dealsFinished 2 at the cut, a
// table count of 3 means someone has settled the cut deal.
bool TableSettledCutDeal(const BotSnapshot& atCut, const BotSnapshot& now) {
  return now.tableDealsFinished > atCut.dealsFinished;
}

// The checks run in a fixed order and the first one that fails names the verdict, so a failure
// seen in the same snapshot as a finished deal wins over a restoration.
CutVerdict JudgeCut(const BotSnapshot& atCut, const BotSnapshot& now,
                    std::optional<std::int64_t> sinceTableSettledMs, const CutBounds& bounds) {
  if (now.ended) return Lost(QStringLiteral("the client ended its program"));
  if (now.reconnectsRefused > atCut.reconnectsRefused) {
    return Lost(QStringLiteral("the server refused the reconnection"));
  }
  if (now.lobbyRestores > atCut.lobbyRestores) {
    return Lost(QStringLiteral("the client gave the table back to the lobby (%1)")
                    .arg(WayBack(atCut, now)));
  }
  if (now.faulty)
    return Lost(QStringLiteral("its table model or its deal's packets failed the checks"));
  const bool accepted = now.reconnectsAccepted > atCut.reconnectsAccepted;
  // A change of seat or table counts only after the server has accepted a reconnection; before
  // that the client's own view may still be in flux.
  if (accepted && (now.ownSeat != atCut.ownSeat || now.table != atCut.table)) {
    return Lost(QStringLiteral("it came back to seat %1 at [%2], not seat %3 at [%4]")
                    .arg(now.ownSeat)
                    .arg(now.table)
                    .arg(atCut.ownSeat)
                    .arg(atCut.table));
  }
  // A finished deal decides the cut: it is restored only if a reconnection was accepted and the
  // client opened at least one new connection since the cut; otherwise it is lost.
  if (now.dealsFinished > atCut.dealsFinished) {
    if (accepted && now.connects > atCut.connects) return {CutOutcome::Restored, {}};
    return Lost(QStringLiteral("the deal ended without the seat coming back (%1)")
                    .arg(WayBack(atCut, now)));
  }
  if (now.quietMs > bounds.stallMs) {
    return Lost(QStringLiteral("stalled: nothing reached it for %1 s (%2)")
                    .arg(now.quietMs / 1000)
                    .arg(WayBack(atCut, now)));
  }
  // The grace clock starts only once the table has settled the cut deal, so a long deal on its own
  // never ends the cut.
  if (sinceTableSettledMs && *sinceTableSettledMs > bounds.settleGraceMs) {
    return Lost(QStringLiteral("the table settled the deal %1 s ago, the seat has not (%2)")
                    .arg(*sinceTableSettledMs / 1000)
                    .arg(WayBack(atCut, now)));
  }
  // A default verdict is Open: nothing decided yet, ask again on a later snapshot.
  return {};
}

// Cutting a bot that still has an open cut replaces that entry, clears its settle time and still
// counts toward made_.
void CutLedger::Cut(const QString& bot, const BotSnapshot& atCut, const QString& where) {
  ++made_;
  open_[bot] = {atCut, where, std::nullopt};
}

bool CutLedger::Judge(const QString& bot, const BotSnapshot& now, std::int64_t nowMs) {
  const auto it = open_.find(bot);
  if (it == open_.end()) return false;
  // The settle time is recorded once, at the first Judge that sees it, so the grace is measured
  // from when it was observed, not from when it happened.
  if (!it->second.tableSettledAtMs && TableSettledCutDeal(it->second.atCut, now)) {
    it->second.tableSettledAtMs = nowMs;
  }
  // Copied so its values stay usable after the map entry is erased below.
  const OpenCut cut = it->second;
  std::optional<std::int64_t> sinceSettled;
  if (cut.tableSettledAtMs) sinceSettled = nowMs - *cut.tableSettledAtMs;
  const CutVerdict verdict = JudgeCut(cut.atCut, now, sinceSettled, bounds_);
  switch (verdict.outcome) {
    case CutOutcome::Open:
      return false;
    case CutOutcome::Restored:
      ++restored_;
      open_.erase(it);
      return false;
    case CutOutcome::NotRestored:
      // Only this path returns true, which the caller uses to retire the table.
      Lose(bot, cut, verdict.what);
      return true;
  }
  return false;
}

void CutLedger::Abandon(const QString& bot, const QString& why) {
  const auto it = open_.find(bot);
  if (it != open_.end()) Lose(bot, it->second, why);
}

// Takes the bot name and the cut by value, so erasing the map entry cannot invalidate them while
// the line is built.
void CutLedger::Lose(QString bot, OpenCut cut, const QString& what) {
  notRestored_.push_back(QStringLiteral("%1, cut at %2: %3").arg(bot, cut.where, what));
  open_.erase(bot);
}

}  // namespace tarvel::bots
