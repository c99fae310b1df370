#pragma once
// What the client keeps about the deals of the stay at the table: the score board Score with the
// sheets of one deal, the rankings window Hero with one row per deal and the running totals, the
// player information pop-up Information, and the record file that keeps every deal's sheets so
// that any of them can be shown again. The file belongs to the stay: closing the table deletes
// it, and the deal numbers start again at 1.

#include <QString>
#include <array>

#include "client/inifile.h"
#include "client/ui/reviewwindow.h"

namespace tarvel {

class Client;

// The record file "info.kbx" in the record folder (the program folder unless the host keeps
// written files apart): section "juNum:n" per deal n, in it key
// "count( i )" with the number of lines of score list i (State(i)) and key "count( i )( j )"
// with line j.
namespace record {
inline const QString kFileName = QStringLiteral("info.kbx");
constexpr int kLists = 8;
// The most lines loading gives a list, whatever count a damaged file names (a sheet has 18).
constexpr int kMaxLines = 1000;
// The message line's note when a deal cannot be saved.
inline const QString kNotKeptNotice = QStringLiteral("战绩记录无法保存，游戏照常进行。");
QString Section(int deal);
QString CountKey(int list);
QString LineKey(int list, int line);
// The whole number a count starts with, as the platform's number reading takes it ("17",
// " 17 ", "17abc" -> 17); 0 for none or a negative number, kMaxLines at most.
int CountOf(const QString& text);
}  // namespace record

class ScoreBoard {
 public:
  explicit ScoreBoard(Client& client) : Review(client), client_(client) {}

  // The review of the latest deals' tricks, opened from the score board's button.
  ReviewWindow Review;

  // The signed results of the deals settled since the table was joined, by screen position.
  std::array<double, 4> RunningTotals{};

  // The windows are loaded on first use (placed and dressed then) and only hidden afterwards.
  void LoadScore();
  void LoadHero();
  void LoadInformation();
  void ShowScore();
  void ShowHero();
  // The record button: hides a visible score board, else shows the latest deal's sheets on it.
  void ToggleScore();
  // The history button: the rankings window comes and goes.
  void ToggleHero();

  // Empties the score lists State(0..7).
  void ClearSheets();
  // Adds deal n's row to the rankings: its number, and per position its entry and the running
  // total moved by result.
  void AddDealNumber(int deal);
  void AddRanking(int position, const QString& entry, double result);

  // Writes the eight score lists as deal n of the record file. When it cannot be written (no
  // record folder, a folder or file that cannot be written), the message line says so once a
  // run and play goes on without it.
  void SaveDealRecord(int deal);
  // Shows deal n of the record file in the score lists; nothing for n = 0. Lists from the first
  // one whose count is missing on keep what they show.
  void LoadDealRecord(int deal);

  // Fills the information pop-up from the player at position: name, gender, location, points,
  // credit, logins, drops, wins and losses.
  void FillInformation(int position);

  // Closing the table: lists, portraits and names of both windows emptied and the windows
  // hidden, the running totals back to 0, the record file deleted, the review emptied.
  void ClearStay();

  // Score: drag, close, the review button; Hero: list synchronisation, double-click, close.
  void RegisterInput();

 private:
  // Null when the host has no record folder.
  IniFile* RecordFile();
  void SyncRankings(int selected, int topLine);
  void ShowDealOf(int selected);
  Client& client_;
  IniFile file_;
  bool toldRecordNotKept_ = false;
};

}  // namespace tarvel
