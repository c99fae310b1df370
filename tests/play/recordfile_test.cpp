/*
 * Tests an INI-style record file and the score board's per-deal save and load built on it.
 * IniFileTest checks the exact bytes IniFile writes (GBK text, CRLF endings, new sections
 * appended, existing ones merged in place) and how GetIniKey reads back hand-made, cut, edited or
 * deleted files. RecordNames pins the section and key names and the clamping of line counts.
 * DealRecord drives a Harness: Fill sets the eight State lists, SaveDealRecord(n) writes them
 * under juNum:n, LoadDealRecord(n) puts them back, and ClearStay deletes the file. Each fixture
 * owns a fresh QTemporaryDir, so every test starts with no record file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "client/inifile.h"
#include "client/play/scoreboard.h"
#include "support/harness.h"
#include "wire/packettext.h"

namespace tarvel::testing {
namespace {

// Yields an empty array when the file cannot be opened, so a missing file compares equal to "".
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate makes the file hold exactly these bytes, replacing whatever a test wrote before.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString Path() const { return dir.filePath(QStringLiteral("info.kbx")); }
  QTemporaryDir dir;
};

TEST_F(IniFileTest, WritesPlainIniInGbkWithKeysAsGiven) {
  IniFile ini(Path());
  ASSERT_TRUE(ini.WriteSection(
      "juNum:3", {{"count( 0 )", "2"}, {"count( 0 )( 0 )", "第 1名"}, {"count( 0 )( 1 )", ""}}));
  // Keys keep their spaces and parentheses, and an empty value still writes "key=" plus CRLF. Only
  // the value is compared after conversion to GBK.
  EXPECT_EQ(ReadAll(Path()), QByteArray("[juNum:3]\r\ncount( 0 )=2\r\ncount( 0 )( 0 )=") +
                                 ToGbk("第 1名") + QByteArray("\r\ncount( 0 )( 1 )=\r\n"));
}

TEST_F(IniFileTest, ANewSectionIsAppendedAndLeavesEarlierBytesAlone) {
  IniFile ini(Path());
  ASSERT_TRUE(ini.WriteSection("juNum:1", {{"a", "1"}}));
  const QByteArray first = ReadAll(Path());
  ASSERT_TRUE(ini.WriteSection("juNum:2", {{"a", "2"}}));
  const QByteArray both = ReadAll(Path());
  // The second write only appends bytes, so the first section's bytes stay a prefix of the file.
  EXPECT_TRUE(both.startsWith(first));
  EXPECT_EQ(both.mid(first.size()), "[juNum:2]\r\na=2\r\n");
  EXPECT_EQ(ini.GetIniKey("juNum:1", "a"), "1");
  EXPECT_EQ(ini.GetIniKey("juNum:2", "a"), "2");
  // Another reader of the same file sees the same.
  IniFile other(Path());
  // A fresh reader with differently cased section and key names still finds the value, so lookup
  // ignores case and reads from the file.
  EXPECT_EQ(other.GetIniKey("JUNUM:2", "A"), "2");
}

TEST_F(IniFileTest, AnExistingSectionIsMergedInPlace) {
  IniFile ini(Path());
  ASSERT_TRUE(ini.WriteSection("s1", {{"a", "1"}, {"b", "2"}}));
  ASSERT_TRUE(ini.WriteSection("s2", {{"a", "x"}}));
  ASSERT_TRUE(ini.WriteSection("s1", {{"b", "20"}, {"c", "30"}}));
  // The b line is replaced where it stood, c is added at the end of s1 ahead of s2, and the
  // untouched a and s2 keep their order.
  EXPECT_EQ(ReadAll(Path()), "[s1]\r\na=1\r\nb=20\r\nc=30\r\n[s2]\r\na=x\r\n");
  EXPECT_EQ(ini.GetIniKey("s1", "c"), "30");
  EXPECT_EQ(ini.GetIniKey("s2", "a"), "x");
}

// Builds a file with a comment, padded key and value, a line without '=', a duplicate key, an
// over-long value, NUL bytes, a repeated [s] and an LF-only section.
TEST_F(IniFileTest, ReadsValuesAsTheProfileFunctionsDo) {
  QByteArray text =
      "; a comment\r\n[s]\r\n  key one  =  spaced value  \r\nno equals sign\r\n"
      "dup=first\r\ndup=second\r\nlong=";
  text += QByteArray(2000, 'x');
  text += "\r\nzero=";
  text += QByteArray("\0\0v\0", 4);
  text += "\r\n[s]\r\ndup=later section\r\n[t]\nlf=only\n";
  WriteAll(Path(), text);
  IniFile ini(Path());
  EXPECT_EQ(ini.GetIniKey("s", "key one"), "spaced value");
  // The first dup in the first [s] wins. The later [s] section's value is never returned.
  EXPECT_EQ(ini.GetIniKey("s", "dup"), "first");
  EXPECT_EQ(ini.GetIniKey("s", "long").size(), IniSection::kMaxValue);
  EXPECT_EQ(ini.GetIniKey("s", "no equals sign"), "");
  EXPECT_EQ(ini.GetIniKey("s", "missing"), "");
  EXPECT_EQ(ini.GetIniKey("missing", "dup"), "");
  // The raw value bytes are NUL, NUL, 'v', NUL, and they read back as just "v".
  EXPECT_EQ(ini.GetIniKey("s", "zero"), "v");
  EXPECT_EQ(ini.GetIniKey("t", "lf"), "only");
}

TEST_F(IniFileTest, AFileCutShortKeepsEverythingBeforeTheCut) {
  IniFile ini(Path());
  ASSERT_TRUE(ini.WriteSection("juNum:1", {{"k", "one"}}));
  ASSERT_TRUE(ini.WriteSection("juNum:2", {{"k", "two"}, {"m", "cut here"}}));
  // As a kill during the write of section 2 would leave it.
  QByteArray cut = ReadAll(Path());
  // Drops the last six bytes "here\r\n", which leaves "m=cut " with no line end. Trimming then
  // reads it as "cut".
  cut.chop(6);
  WriteAll(Path(), cut);
  IniFile after(Path());
  EXPECT_EQ(after.GetIniKey("juNum:1", "k"), "one");
  EXPECT_EQ(after.GetIniKey("juNum:2", "k"), "two");
  EXPECT_EQ(after.GetIniKey("juNum:2", "m"), "cut");
  // Writing to a file that ends mid-line must still produce a readable new section without
  // damaging the cut one.
  ASSERT_TRUE(after.WriteSection("juNum:3", {{"k", "three"}}));
  EXPECT_EQ(after.GetIniKey("juNum:3", "k"), "three");
  EXPECT_EQ(after.GetIniKey("juNum:2", "m"), "cut");
}

TEST_F(IniFileTest, FollowsAFileChangedOrDeletedBehindIt) {
  IniFile ini(Path());
  ASSERT_TRUE(ini.WriteSection("a", {{"k", "1"}}));
  // The file is rewritten behind ini's back, and the next read sees the edit, so values are not
  // cached.
  WriteAll(Path(), "[zz]\r\nq=0\r\n[a]\r\nk=edited\r\n");
  EXPECT_EQ(ini.GetIniKey("a", "k"), "edited");
  QFile::remove(Path());
  EXPECT_EQ(ini.GetIniKey("a", "k"), "");
  ASSERT_TRUE(ini.WriteSection("b", {{"k", "2"}}));
  // A write after deletion starts a new file holding only the new section.
  EXPECT_EQ(ReadAll(Path()), "[b]\r\nk=2\r\n");
  EXPECT_TRUE(ini.Remove());
  EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(IniFileTest, InvalidGbkReadsAsWhatCanBeRead) {
  // Only the readable "ok" prefix is checked, since what the bad bytes decode to is not pinned.
  WriteAll(Path(), QByteArray("[s]\r\nk=ok\xFF\x81\r\n\xFE=\xA1\r\n"));
  IniFile ini(Path());
  EXPECT_TRUE(ini.GetIniKey("s", "k").startsWith("ok"));
}

TEST(RecordNames, SectionsAndKeysAsTheRecordFileNamesThem) {
  EXPECT_EQ(record::Section(3), "juNum:3");
  EXPECT_EQ(record::CountKey(0), "count( 0 )");
  EXPECT_EQ(record::LineKey(7, 12), "count( 7 )( 12 )");
  const struct {
    const char* text;
    int count;
  } counts[] = {{"17", 17}, {" 17 ", 17}, {"17abc", 17},
                {"1.9", 1}, {"+4", 4},    {"-5", 0},
                {"abc", 0}, {"", 0},      {"99999999999999999999", record::kMaxLines}};
  // CountOf takes leading digits after trimming, as in "1.9" giving 1 and "+4" giving 4. Negatives
  // and non-numbers give 0, and overflow clamps to kMaxLines.
  for (const auto& c : counts) EXPECT_EQ(record::CountOf(c.text), c.count) << c.text;
}

class DealRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    h.host.programFolder = dir.path();
  }
  QString Path() const { return dir.filePath(record::kFileName); }
  // One of the eight list controls on the score form whose lines are saved and loaded.
  Control& State(int i) { return h.Window(score::kForm)(score::State, i); }
  void Fill(const std::array<int, 8>& sizes, const QString& tag) {
    for (int i = 0; i < 8; ++i) {
      QStringList lines;
      for (int j = 0; j < sizes[i]; ++j)
        lines << (j % 3 == 1 ? QString() : tag + QString::number(j));
      State(i).lines = lines;
    }
  }
  QTemporaryDir dir;
  Harness h;
};

TEST_F(DealRecord, SavedDealLoadsBackWithEmptyLinesAsOneSpace) {
  Fill({18, 18, 17, 18, 1, 1, 1, 1}, "b");
  h.client.scoreBoard.SaveDealRecord(2);
  IniFile ini(Path());
  const IniSection section = ini.ReadSection("juNum:2");
  int lineKeys = 0;
  for (int i = 0; i < 8; ++i) {
    const int n = section.Get(record::CountKey(i)).toInt();
    EXPECT_EQ(n, State(i).lines.size());
    for (int j = 0; j < n; ++j)
      lineKeys += ini.GetIniKey("juNum:2", record::LineKey(i, j)) == State(i).lines[j];
  }
  // The count is 18+18+17+18+1+1+1+1 = 75, so every line key matched its list line, empty lines
  // included.
  EXPECT_EQ(lineKeys, 75);

  const std::array<QStringList, 8> saved = [&] {
    std::array<QStringList, 8> out;
    for (int i = 0; i < 8; ++i) out[i] = State(i).lines;
    return out;
  }();
  // Other sheets on show, one list longer than the saved one: it loses its extra lines.
  Fill({20, 3, 0, 18, 1, 1, 1, 1}, "now");
  h.client.scoreBoard.LoadDealRecord(2);
  for (int i = 0; i < 8; ++i) {
    QStringList expected = saved[i];
    for (QString& line : expected)
      if (line.isEmpty()) line = " ";
    EXPECT_EQ(State(i).lines, expected) << i;
  }
}

TEST_F(DealRecord, MissingDealOrDealZeroLeavesTheBoardAlone) {
  Fill({2, 2, 2, 2, 1, 1, 1, 1}, "a");
  h.client.scoreBoard.SaveDealRecord(1);
  Fill({3, 3, 3, 3, 1, 1, 1, 1}, "z");
  // Deal 0 and deal 7, which has no section, must each leave the lists as Fill set them.
  h.client.scoreBoard.LoadDealRecord(0);
  h.client.scoreBoard.LoadDealRecord(7);
  EXPECT_EQ(State(0).lines, (QStringList{"z0", "", "z2"}));
}

TEST_F(DealRecord, AHandEditedFileShowsWhatCanBeRead) {
  WriteAll(Path(),
           "[juNum:4]\r\ncount( 0 )=2\r\ncount( 0 )( 0 )=kept\r\n"
           "count( 1 )=4000000000\r\ngarbage line\r\n"
           "count( 2 )=-3\r\n[juNum:5]\r\ncount( 0 )=1\r\n");
  Fill({5, 5, 5, 5, 5, 5, 5, 5}, "old");
  h.client.scoreBoard.LoadDealRecord(4);
  EXPECT_EQ(State(0).lines, (QStringList{"kept", " "}));
  // 4000000000 clamps to kMaxLines lines.
  EXPECT_EQ(State(1).lines.size(), record::kMaxLines);
  // -3 reads as 0, which empties the list.
  EXPECT_TRUE(State(2).lines.isEmpty());
  // Count 3 is missing: it and the lists after it keep what they showed.
  EXPECT_EQ(State(3).lines.size(), 5);
  EXPECT_EQ(State(7).lines.first(), "old0");
}

TEST_F(DealRecord, ClosingTheStayDeletesTheFile) {
  Fill({1, 1, 1, 1, 1, 1, 1, 1}, "a");
  h.client.scoreBoard.SaveDealRecord(1);
  ASSERT_TRUE(QFile::exists(Path()));
  h.client.scoreBoard.ClearStay();
  EXPECT_FALSE(QFile::exists(Path()));
  // The next stay starts a new file.
  h.client.scoreBoard.SaveDealRecord(1);
  // count( 0 )=0 shows the lists were empty when saving again after ClearStay, and juNum:1 heads
  // the new file.
  EXPECT_TRUE(ReadAll(Path()).startsWith("[juNum:1]\r\ncount( 0 )=0\r\n"));
}

TEST_F(DealRecord, LivesInTheRecordFolderApartFromTheProgramFolder) {
  const QString records = dir.filePath("records");
  ASSERT_TRUE(QDir().mkpath(records));
  // With a record folder set, the file is kept there and nothing is made under Path().
  h.host.recordFolder = records;
  const QString kept = QDir(records).filePath(record::kFileName);
  Fill({1, 2, 1, 1, 1, 1, 1, 1}, "r");
  h.client.scoreBoard.SaveDealRecord(1);
  EXPECT_TRUE(QFile::exists(kept));
  EXPECT_FALSE(QFile::exists(Path()));
  Fill({0, 0, 0, 0, 0, 0, 0, 0}, "");
  h.client.scoreBoard.LoadDealRecord(1);
  // List 1 was filled as "r0", "", so it loads as "r0", " ".
  EXPECT_EQ(State(1).lines, (QStringList{"r0", " "}));
  h.client.scoreBoard.ClearStay();
  EXPECT_FALSE(QFile::exists(kept));
}

// Covers three kinds of link at the record path: a symbolic link to an existing file, a dangling
// symbolic link, and a hard link made with ::link.
TEST_F(DealRecord, ALinkInPlaceOfTheFileIsReplacedAndWhatItPointsToLeftAlone) {
  const QString elsewhere = dir.filePath("elsewhere");
  const struct {
    const char* what;
    bool (*link)(const QString& target, const QString& name);
    bool targetExists;
  } cases[] = {
      {"symbolic link to a file",
       [](const QString& t, const QString& n) { return QFile::link(t, n); }, true},
      {"symbolic link to nowhere",
       [](const QString& t, const QString& n) { return QFile::link(t, n); }, false},
      {"second name of a file",
       [](const QString& t, const QString& n) {
         return ::link(QFile::encodeName(t).constData(), QFile::encodeName(n).constData()) == 0;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the record path and the target between cases, since each case builds its own link.
    QFile::remove(Path());
    QFile::remove(elsewhere);
    const QByteArray kept = "[juNum:1]\r\ncount( 0 )=1\r\ncount( 0 )( 0 )=not ours\r\n";
    if (c.targetExists) WriteAll(elsewhere, kept);
    ASSERT_TRUE(c.link(elsewhere, Path()));

    Fill({2, 1, 1, 1, 1, 1, 1, 1}, "own");
    h.client.scoreBoard.SaveDealRecord(1);
    if (c.targetExists) {
      // Saving must not write through the link, so the target keeps its bytes, or is never created
      // when the link dangled.
      EXPECT_EQ(ReadAll(elsewhere), kept);
    } else {
      EXPECT_FALSE(QFile::exists(elsewhere));
    }
    const QFileInfo file(Path());
    // After the save, the record path is a regular file. For the hard link case the content checks
    // below show it no longer shares the target's bytes.
    EXPECT_TRUE(file.isFile() && !file.isSymLink());
    const QByteArray own = ReadAll(Path());
    EXPECT_TRUE(own.startsWith("[juNum:1]\r\ncount( 0 )=2\r\ncount( 0 )( 0 )=own0\r\n"));
    EXPECT_FALSE(own.contains("not ours"));
    Fill({0, 0, 0, 0, 0, 0, 0, 0}, "");
    h.client.scoreBoard.LoadDealRecord(1);
    EXPECT_EQ(State(0).lines, (QStringList{"own0", " "}));
    // The next deal goes on in the file that is now there.
    Fill({1, 1, 1, 1, 1, 1, 1, 1}, "next");
    // A second deal goes into the replaced file, and deal 1 must still read back unchanged.
    h.client.scoreBoard.SaveDealRecord(2);
    h.client.scoreBoard.LoadDealRecord(1);
    EXPECT_EQ(State(0).lines, (QStringList{"own0", " "}));
    h.client.scoreBoard.LoadDealRecord(2);
    EXPECT_EQ(State(0).lines, QStringList{"next0"});
  }
}

TEST_F(DealRecord, AFolderThatCannotBeWrittenIsToldOnceAndPlayGoesOn) {
  // A folder below a plain file cannot be made, whoever runs the test.
  WriteAll(dir.filePath("plain"), "x");
  const struct {
    const char* name;
    QString folder;
  } cases[] = {{"no record folder", QString()},
               {"folder that cannot be made", dir.filePath("plain/records")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh Harness per case, since the notice is shown only once a run.
    Harness fresh;
    fresh.host.programFolder = dir.path();
    fresh.host.recordFolder = c.folder;
    Control& line = fresh.Main(mainform::Sysmsg, 0);
    Control& list = fresh.Window(score::kForm)(score::State, 0);
    list.lines = QStringList{"sheet"};
    fresh.client.scoreBoard.SaveDealRecord(1);
    // The message line shows kNotKeptNotice after the first failed save.
    EXPECT_EQ(line.lines, QStringList{record::kNotKeptNotice});
    // Once a run: the next deal's failure leaves the message line alone.
    line.lines = QStringList{"later"};
    fresh.client.scoreBoard.SaveDealRecord(2);
    EXPECT_EQ(line.lines, QStringList{"later"});
    // Nothing to show from it, and closing the stay has nothing to delete.
    fresh.client.scoreBoard.LoadDealRecord(1);
    EXPECT_EQ(list.lines, QStringList{"sheet"});
    fresh.client.scoreBoard.ClearStay();
    // The failed saves left no record file in the program folder.
    EXPECT_FALSE(QFile::exists(Path()));
  }
}

}  // namespace
}  // namespace tarvel::testing
