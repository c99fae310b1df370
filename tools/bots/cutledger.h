#pragma once
// The account of a run's cuts: each cut of a bot's link is open until the bot's seat is judged
// restored (its client came back on a new link, was accepted, kept its seat and table and
// finished the deal with a table model that passes the checks) or not (it gave up, was refused,
// went back to the lobby, ended, faulted, stalled, or took too long).

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>

namespace tarvel::bots {

// What the run sees of one bot at a moment.
struct BotSnapshot {
  int connects = 0;            // connections its client started
  int reconnectsAccepted = 0;  // accepted reconnection results that reached it
  int reconnectsRefused = 0;
  int lobbyRestores = 0;  // times it gave the table back to the lobby
  int dealsFinished = 0;  // deals its client has settled
  // The most deals any other bot at its table has settled (0 with no other bot there).
  int tableDealsFinished = 0;
  bool reconnecting = false;
  int attempts = 0;  // of the reconnection under way, or of the last one
  bool ended = false;
  bool faulty = false;  // it failed the checks (Bot::CheckTable)
  std::uint8_t ownSeat = 0;
  QString table;             // the names at its table
  std::int64_t quietMs = 0;  // game time since bytes last reached it
};

// Game time limits on the way back. A deal lasts as long as its turns and timeouts make it (a
// slow link makes it longer), so the bound of a cut is the deal's own end: once another seat at
// the table has settled the deal that the cut fell in, the cut seat has settleGraceMs to settle
// it too.
struct CutBounds {
  std::int64_t stallMs = 60000;        // nothing reached the bot for this long
  std::int64_t settleGraceMs = 60000;  // from the table's settlement of the deal to the bot's
};

enum class CutOutcome { Open, Restored, NotRestored };

struct CutVerdict {
  CutOutcome outcome = CutOutcome::Open;
  QString what;  // what happened, when not restored
};

// Whether another seat at the bot's table has settled the deal that the cut fell in.
bool TableSettledCutDeal(const BotSnapshot& atCut, const BotSnapshot& now);

// Judges a cut from the bot as it was cut and as it is now; sinceTableSettledMs: game time since
// the table settled the deal the cut fell in, once it has.
CutVerdict JudgeCut(const BotSnapshot& atCut, const BotSnapshot& now,
                    std::optional<std::int64_t> sinceTableSettledMs, const CutBounds& bounds);

class CutLedger {
 public:
  CutLedger(int target, CutBounds bounds) : target_(target), bounds_(bounds) {}

  // A cut of bot awaits its verdict.
  bool Open(const QString& bot) const { return open_.count(bot) > 0; }
  // The link of bot was cut; where says at which deal and trick.
  void Cut(const QString& bot, const BotSnapshot& atCut, const QString& where);
  // Judges bot's open cut, if any, at nowMs; true when it has just been judged not restored.
  bool Judge(const QString& bot, const BotSnapshot& now, std::int64_t nowMs);
  // bot's open cut, if any, counts as not restored, for why (the run ends).
  void Abandon(const QString& bot, const QString& why);

  int Target() const { return target_; }
  int Made() const { return made_; }
  int Restored() const { return restored_; }
  bool Done() const { return made_ >= target_ && open_.empty(); }
  // One line for each cut that was not restored: the bot, where it was cut, what happened.
  const QStringList& NotRestored() const { return notRestored_; }

 private:
  struct OpenCut {
    BotSnapshot atCut;
    QString where;
    std::optional<std::int64_t> tableSettledAtMs;  // when first seen
  };
  void Lose(QString bot, OpenCut cut, const QString& what);

  int target_;
  CutBounds bounds_;
  int made_ = 0;
  int restored_ = 0;
  std::map<QString, OpenCut> open_;
  QStringList notRestored_;
};

}  // namespace tarvel::bots
