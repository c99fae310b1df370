/*
 * Keeps the score board, rankings and information windows on the client's screen, and the per-deal
 * record file behind them. The Load methods place and dress a window once and set its loaded flag.
 * The Show and Toggle methods call them first, so a toggle on a window never loaded always shows
 * it. A deal's sheets go from the State lists to the file through SaveDealRecord and come back
 * through LoadDealRecord, both keyed by the record helpers below. RegisterInput ties clicks on the
 * rankings lists to SyncRankings and double-clicks to ShowDealOf.
 */
#include "client/play/scoreboard.h"

#include "client/client.h"
#include "client/play/scoresheet.h"

namespace tarvel {

namespace record {

// For example, deal 3 gives the section "juNum:3".
QString Section(int deal) { return QStringLiteral("juNum:") + QString::number(deal); }

// For example, list 2 gives "count( 2 )". The spaces inside the parentheses are part of the key,
// so reading and writing must build it the same way.
QString CountKey(int list) {
  return QStringLiteral("count( ") + QString::number(list) + QStringLiteral(" )");
}

QString LineKey(int list, int line) {
  return CountKey(list) + QStringLiteral("( ") + QString::number(line) + QStringLiteral(" )");
}

// Trace: " +17x" trims to "+17x", the sign is skipped, then 1 and 7 are read, giving 17. "-5"
// returns 0 before any digit is read, and "abc" reads no digit and gives 0.
int CountOf(const QString& text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) ++i;
  // i is above 0 only when a sign was skipped, so t.at(0) here is that sign.
  if (i > 0 && t.at(0) == QLatin1Char('-')) return 0;
  long long value = 0;
  // Only ASCII digits are taken, since the digit value is computed as the code minus '0'.
  for (; i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128; ++i) {
    value = value * 10 + (t.at(i).unicode() - '0');
    // Stopping at the limit inside the loop also keeps value from overflowing on a long run of
    // digits.
    if (value >= kMaxLines) return kMaxLines;
  }
  return static_cast<int>(value);
}

}  // namespace record

namespace {

// Point size given to every information value label when the window loads, before it is fitted.
constexpr double kInformationFontSize = 12;
// A value label of the information pop-up grows with its text: about one em per ideograph and
// half an em per other character.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
// Width of a character below U+2E80, in ems.
constexpr double kNarrowCharacter = 0.55;
// Label height, in ems.
constexpr double kLabelLineHeight = 1.3;

// Every ListBox in every control array of the form is reset: no lines, scrolled to the start and
// nothing selected (-1).
void ClearLists(Form& form) {
  for (auto& [name, array] : form.controls) {
    for (int i = 0; i < array.Size(); ++i) {
      Control& c = array[i];
      if (c.kind != ControlKind::ListBox) continue;
      c.lines.clear();
      c.topLine = 0;
      c.selected = -1;
    }
  }
}

// Sets picture 0 on each element of the given array.
template <class Tag>
void ClearPictures(FormOf<Tag>& form, const ControlId<Tag>& images) {
  ControlArray& a = form[images];
  for (int i = 0; i < a.Size(); ++i) a[i].picture = 0;
}

template <class Tag>
void ClearCaptions(FormOf<Tag>& form, const ControlId<Tag>& labels) {
  ControlArray& a = form[labels];
  for (int i = 0; i < a.Size(); ++i) a[i].caption.clear();
}

// Makes the label as wide and high as its caption in its font.
void FitToCaption(Control& label) {
  const double em = label.font.size * kPixelsPerPoint;
  double width = 0;
  for (QChar c : label.caption) width += c.unicode() < 0x2E80 ? kNarrowCharacter * em : em;
  label.width = width;
  label.height = kLabelLineHeight * em;
}

// Fixed notation with no decimals, which rounds, e.g. 12.6 gives "13".
QString Whole(double v) { return QString::number(v, 'f', 0); }

}  // namespace

// The file name is set again on each call, and callers all get the same member IniFile.
IniFile* ScoreBoard::RecordFile() {
  const QString folder = client_.host.RecordFolder();
  if (folder.isEmpty()) return nullptr;
  file_.SetFileName(folder + QLatin1Char('/') + record::kFileName);
  return &file_;
}

// The loaded flag limits centring to the first load, so a window the user has dragged keeps its
// place when it is hidden and shown again.
void ScoreBoard::LoadScore() {
  auto& f = client_.screen[score::kForm];
  if (f.loaded) return;
  f.loaded = true;
  client_.screen.CentreOverTable(f);
}

void ScoreBoard::LoadHero() {
  auto& f = client_.screen[hero::kForm];
  if (f.loaded) return;
  f.loaded = true;
  f.state = WindowState::Normal;
  client_.screen.CentreOverTable(f);
  // The latest deal at the top of each column.
  for (int p = 0; p < kSeats; ++p) {
    Control& grade = f(hero::Grade, p);
    if (!grade.lines.isEmpty()) grade.topLine = static_cast<int>(grade.lines.size()) - 1;
  }
}

// FillInformation fits labels only once the window is loaded. Captions filled before the load are
// fitted here instead.
void ScoreBoard::LoadInformation() {
  auto& f = client_.screen[information::kForm];
  if (f.loaded) return;
  f.loaded = true;
  for (int k = 0; k < information::kRows; ++k) {
    Control& value = f(information::Inf, k);
    value.font.size = kInformationFontSize;
    FitToCaption(value);
  }
}

void ScoreBoard::ShowScore() {
  LoadScore();
  client_.screen[score::kForm].visible = true;
}

void ScoreBoard::ShowHero() {
  LoadHero();
  client_.screen[hero::kForm].visible = true;
}

void ScoreBoard::ToggleScore() {
  auto& f = client_.screen[score::kForm];
  if (f.loaded && f.visible) {
    f.visible = false;
    return;
  }
  // The sheets are read from the file each time the board is shown, using DealsPlayed as the deal.
  // With 0 deals, nothing is read and the lists keep what they show.
  LoadDealRecord(client_.chrome.DealsPlayed);
  ShowScore();
}

void ScoreBoard::ToggleHero() {
  auto& f = client_.screen[hero::kForm];
  if (f.loaded && f.visible) {
    f.visible = false;
    return;
  }
  ShowHero();
}

// Only the record::kLists State lists are emptied. Other lists on the form are untouched.
void ScoreBoard::ClearSheets() {
  auto& f = client_.screen[score::kForm];
  for (int i = 0; i < record::kLists; ++i) {
    Control& list = f(score::State, i);
    list.lines.clear();
    list.topLine = 0;
    list.selected = -1;
  }
}

void ScoreBoard::AddDealNumber(int deal) {
  // A Num line's index matches its deal minus one, since ShowDealOf loads selected + 1. One line
  // must be added per deal, in order.
  client_.screen[hero::kForm](hero::Num).lines << DealNumberLine(deal);
}

// Example: a total of 100 and a result of -40 leave 60, shown through TotalText. A position out of
// range changes nothing.
void ScoreBoard::AddRanking(int position, const QString& entry, double result) {
  if (position < 0 || position >= kSeats) return;
  auto& f = client_.screen[hero::kForm];
  f(hero::Grade, position).lines << entry;
  double& total = RunningTotals[static_cast<std::size_t>(position)];
  total += result;
  f(hero::sunScore, position).caption = TotalText(total);
}

void ScoreBoard::SaveDealRecord(int deal) {
  auto& f = client_.screen[score::kForm];
  IniFile::Entries entries;
  for (int i = 0; i < record::kLists; ++i) {
    const QStringList& lines = f(score::State, i).lines;
    entries.emplace_back(record::CountKey(i), QString::number(lines.size()));
    // Example: deal 4 with two lines in list 0 writes "count( 0 )" = "2", then "count( 0 )( 0 )"
    // and "count( 0 )( 1 )" in section "juNum:4".
    for (int j = 0; j < lines.size(); ++j) entries.emplace_back(record::LineKey(i, j), lines.at(j));
  }
  IniFile* file = RecordFile();
  // toldRecordNotKept_ is set only here and ClearStay does not reset it, so the notice appears at
  // most once per ScoreBoard.
  if ((file && file->WriteSection(record::Section(deal), entries)) || toldRecordNotKept_) return;
  toldRecordNotKept_ = true;
  client_.screen.SystemNotice(record::kNotKeptNotice);
}

void ScoreBoard::LoadDealRecord(int deal) {
  if (deal == 0) return;
  IniFile* file = RecordFile();
  if (!file) return;
  const IniSection section = file->ReadSection(record::Section(deal));
  auto& f = client_.screen[score::kForm];
  const QString blank = QStringLiteral(" ");
  for (int i = 0; i < record::kLists; ++i) {
    const QString count = section.Get(record::CountKey(i));
    if (count.isEmpty()) return;
    // The list is resized to the count, padding with one-space lines. A missing or empty line
    // value also becomes a single space.
    const int c = record::CountOf(count);
    QStringList& lines = f(score::State, i).lines;
    while (lines.size() < c) lines << blank;
    while (lines.size() > c) lines.removeLast();
    for (int j = 0; j < c; ++j) {
      const QString value = section.Get(record::LineKey(i, j));
      lines[j] = value.isEmpty() ? blank : value;
    }
  }
}

void ScoreBoard::FillInformation(int position) {
  if (position < 0 || position >= kSeats) return;
  const PlayerInfoRecord& info = client_.table.PlayerInfo[static_cast<std::size_t>(position)];
  QString gender;
  // A seat with no name gets an empty gender. Any nonzero Gender picks the first of the two
  // labels.
  if (!info.DisplayName.isEmpty()) {
    gender = info.Gender != 0 ? QStringLiteral("男") : QStringLiteral("女");
  }
  // Row k goes to label Inf(k), so this order must match the window's labels.
  const QString rows[information::kRows] = {
      info.DisplayName,
      gender,
      info.Location,
      Whole(info.Points),
      Whole(info.Credit),
      QString::number(info.LoginCount),
      QString::number(info.DropCount),
      QString::number(info.Wins),
      QString::number(info.Losses),
  };
  auto& f = client_.screen[information::kForm];
  for (int k = 0; k < information::kRows; ++k) {
    Control& value = f(information::Inf, k);
    value.caption = rows[k];
    if (f.loaded) FitToCaption(value);
  }
}

// ClearLists covers every list on both forms, including Num and all Grade columns. The file is
// deleted only when a record folder exists.
void ScoreBoard::ClearStay() {
  auto& rankings = client_.screen[hero::kForm];
  ClearLists(rankings);
  ClearPictures(rankings, hero::Tou);
  ClearCaptions(rankings, hero::ID);
  ClearCaptions(rankings, hero::sunScore);
  rankings.visible = false;
  auto& scoreBoard = client_.screen[score::kForm];
  ClearLists(scoreBoard);
  ClearPictures(scoreBoard, score::Tou);
  ClearCaptions(scoreBoard, score::ID);
  scoreBoard.visible = false;
  RunningTotals = {};
  if (IniFile* file = RecordFile()) file->Remove();
  Review.ClearStay();
}

void ScoreBoard::SyncRankings(int selected, int topLine) {
  auto& f = client_.screen[hero::kForm];
  auto follow = [&](Control& list) {
    // The selection is kept only where that list has such a line. For example, 5 on a list of 3
    // lines becomes -1. topLine is copied to every list, so all columns scroll together.
    list.selected = selected >= 0 && selected < list.lines.size() ? selected : -1;
    list.topLine = topLine;
  };
  follow(f(hero::Num));
  for (int p = 0; p < kSeats; ++p) follow(f(hero::Grade, p));
}

void ScoreBoard::ShowDealOf(int selected) {
  // selected is a 0-based line. With nothing selected (-1), deal 0 is asked for, nothing loads,
  // and the board shows its current sheets.
  LoadDealRecord(selected + 1);
  ShowScore();
}

void ScoreBoard::RegisterInput() {
  Input& in = client_.input;
  // Score: a press anywhere on the window drags it; either close area hides it.
  in.On(score::kForm, ControlEvent::MouseDown, [this](int, const InputEvent& e) {
    // Only the left button starts the drag.
    if (e.button & mousebutton::kLeft) client_.screen[score::kForm].systemMovePending = true;
  });
  in.On(score::Image1, ControlEvent::Click,
        [this](int, const InputEvent&) { client_.screen[score::kForm].visible = false; });
  in.On(score::Review, ControlEvent::Click,
        [this](int, const InputEvent&) { Review.OpenOverScoreBoard(); });
  // The review window adds its own handlers.
  Review.RegisterInput();
  // Hero: the deal number and every column follow the line clicked in any of them.
  in.On(hero::Num, ControlEvent::Click, [this](int, const InputEvent&) {
    const Control& num = client_.screen[hero::kForm](hero::Num);
    SyncRankings(num.selected, num.topLine);
  });
  // k is the index of the Grade column that was clicked.
  in.On(hero::Grade, ControlEvent::Click, [this](int k, const InputEvent&) {
    const Control& grade = client_.screen[hero::kForm](hero::Grade, k);
    SyncRankings(grade.selected, grade.topLine);
  });
  in.On(hero::Num, ControlEvent::DblClick, [this](int, const InputEvent&) {
    ShowDealOf(client_.screen[hero::kForm](hero::Num).selected);
  });
  in.On(hero::Grade, ControlEvent::DblClick, [this](int k, const InputEvent&) {
    ShowDealOf(client_.screen[hero::kForm](hero::Grade, k).selected);
  });
  in.On(hero::Image1, ControlEvent::Click,
        [this](int, const InputEvent&) { client_.screen[hero::kForm].visible = false; });
}

}  // namespace tarvel
