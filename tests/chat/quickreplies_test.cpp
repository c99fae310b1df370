/*
 * Tests reading the GBK phrase file, parsing its count, and the quick-reply window built on them.
 * PhraseFileTest writes encoded bytes under kPhraseFileName in a temporary folder and reads them
 * back through ReadPhraseFile. QuickRepliesTest points the harness's program folder at its own
 * temporary folder, lays out the main window, starts sound, connects at seat 2, seats four named
 * players and clears the setup traffic. Its tests write phrases first, then click the phrase
 * buttons and double-click list rows. They inspect the window state, the ChatMessage packets sent
 * after ticks, and the sounds played.
 */
#include "client/chat/quickreplies.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "client/chat/phrasefile.h"
#include "client/sound/voices.h"
#include "support/harness.h"
#include "ui/tablesetup.h"
#include "wire/chatmessage.h"
#include "wire/seats.h"

namespace tarvel::testing {
namespace {

constexpr std::uint8_t kOwnSeat = 2;

// The Chinese phrases only come back intact if ReadPhraseFile decodes the file as GBK, so every
// test file is encoded that way.
QByteArray Gbk(const QString& text) { return QStringEncoder("GBK")(text); }

class PhraseFileTest : public ::testing::Test {
 protected:
  // Every call writes to the same path, and Truncate makes each case replace the previous
  // contents. A failed open is only an EXPECT, so the case still runs against whatever file
  // exists.
  QString Write(const QByteArray& bytes) {
    const QString path = QDir(dir.path()).filePath(kPhraseFileName);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
  }
  QTemporaryDir dir;
};

// The count comes from num: a missing key yields an empty phrase, "1.5" rounds to two phrases, and
// a non-number or negative count yields none. A file without a [chat] section yields nothing.
TEST_F(PhraseFileTest, ReadsNumPhrasesInOrder) {
  struct Case {
    QString file;
    QStringList phrases;
  } cases[] = {
      {QStringLiteral("[chat]\r\nnum=2\r\n1=你好！\r\n2=再见\r\n"),
       {QStringLiteral("你好！"), QStringLiteral("再见")}},
      // A missing key gives an empty line; keys beyond num are not read.
      {QStringLiteral("[chat]\nnum=3\n2=二\n1=一\n4=四\n"),
       {QStringLiteral("一"), QStringLiteral("二"), QString()}},
      // Names without regard to case, blanks around them dropped, the first of each kept;
      // other sections ignored.
      {QStringLiteral("[other]\nnum=9\n[ CHAT ]\n NUM = 1 \n1 =  hi there \n1=second\n"),
       {QStringLiteral("hi there")}},
      {QStringLiteral("[chat]\nnum=two\n1=x\n"), {}},
      {QStringLiteral("[chat]\nnum=1.5\n1=a\n2=b\n"), {QStringLiteral("a"), QStringLiteral("b")}},
      {QStringLiteral("[chat]\nnum=-4\n1=a\n"), {}},
      {QStringLiteral(""), {}},
      {QStringLiteral("no sections at all\n1=a\n"), {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadPhraseFile(Write(Gbk(c.file))), c.phrases) << c.file.toStdString();
  }
}

// The oversize file starts with a valid phrase, yet it must give nothing because its total length
// is the header plus kMaxPhraseFileBytes. The bad file checks only the ends of the results: the
// lone lead byte's phrase still ends in "x", UTF-8 input decodes to something non-empty, and ESC,
// BEL and CR are dropped, leaving "az".
TEST_F(PhraseFileTest, MissingHugeOrBadFilesGiveNothingOrCleanLines) {
  EXPECT_TRUE(ReadPhraseFile(QDir(dir.path()).filePath(QStringLiteral("none.txt"))).isEmpty());
  // Over the size limit: not read at all.
  QByteArray huge = Gbk(QStringLiteral("[chat]\r\nnum=1\r\n1=x\r\n"));
  huge += QByteArray(kMaxPhraseFileBytes, 'a');
  EXPECT_TRUE(ReadPhraseFile(Write(huge)).isEmpty());
  // Not GBK (a lone lead byte, UTF-8, control characters): read without harm.
  const QByteArray bad = QByteArrayLiteral("[chat]\nnum=3\n1=\x81 x\n2=") +
                         QString::fromUtf8("你好").toUtf8() +
                         QByteArrayLiteral("\n3=a\x1b\x07z\r\n");
  const QStringList phrases = ReadPhraseFile(Write(bad));
  ASSERT_EQ(phrases.size(), 3);
  EXPECT_TRUE(phrases[0].endsWith(QLatin1Char('x')));
  EXPECT_FALSE(phrases[1].isEmpty());
  EXPECT_EQ(phrases[2], QStringLiteral("az"));
}

// The test is skipped without the source directory. It checks the real asset: at least five
// non-empty phrases, none holding U+FFFD (so the file decodes cleanly), and each short enough for
// a sixteen-character name plus "说道： " within 100 characters.
TEST(PhraseFile, TheShippedFileOffersShortPhrases) {
  const QString source = qEnvironmentVariable("TARVEL_SOURCE_DIR");
  if (source.isEmpty()) GTEST_SKIP() << "TARVEL_SOURCE_DIR not set";
  const QStringList phrases =
      ReadPhraseFile(QDir(source).filePath(QStringLiteral("assets/") + kPhraseFileName));
  ASSERT_GE(phrases.size(), 5);
  for (const QString& phrase : phrases) {
    EXPECT_FALSE(phrase.isEmpty());
    EXPECT_FALSE(phrase.contains(QChar::ReplacementCharacter)) << phrase.toStdString();
    // With a name of sixteen characters and "说道： " the line still fits one message.
    EXPECT_LE(phrase.size() + 16 + 4, 100);
  }
}

TEST(PhraseCount, TakesTheLeadingNumberToTheNearestSixteenBitInteger) {
  struct Case {
    QString text;
    int count;
  } cases[] = {
      {QStringLiteral("12"), 12},   {QStringLiteral(" 12abc"), 12},
      {QStringLiteral("abc"), 0},   {QString(), 0},
      {QStringLiteral("2.5"), 2},   {QStringLiteral("3.5"), 4},
      {QStringLiteral("2.6"), 3},   {QStringLiteral("+7"), 7},
      {QStringLiteral("-3"), -3},   {QStringLiteral("99999"), 32767},
      {QStringLiteral("1e400"), 1}, {QStringLiteral("."), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PhraseCount(c.text), c.count) << c.text.toStdString();
}

class QuickRepliesTest : public ::testing::Test {
 protected:
  // The program folder must be set before any phrase file is looked up. The join packets use seat
  // bits counted from the own seat, so names[0], "alice", is the own player and PlayerInfo[0].
  // ClearSent drops the login and join traffic so tests see only their own packets.
  void SetUp() override {
    h.host.programFolder = dir.path();
    LayOut(h, {1024, 768});
    h.client.sound.StartUp();
    h.Connect(kOwnSeat);
    const QString names[kSeats] = {QStringLiteral("alice"), QStringLiteral("bob"),
                                   QStringLiteral("carol"), QStringLiteral("dave")};
    for (int p = 0; p < kSeats; ++p) {
      h.client.HandlePacket(PlayerJoinPacket(kOwnSeat, SeatBitOf(BitIndex(kOwnSeat) + p),
                                             Player(names[p], 1000, QStringLiteral("m1"), 1)));
    }
    PlayerInfoRecord& me = h.client.table.PlayerInfo[0];
    me.VoiceSet = QStringLiteral("30");
    h.ClearSent();
  }
  // Tests call this before opening the list, because the list lines are checked right after the
  // button click. A failed ASSERT here only returns from this helper.
  void WritePhrases(const QString& text) {
    QFile file(QDir(dir.path()).filePath(kPhraseFileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Gbk(text));
  }
  FormOf<huifu::Tag>& Huifu() { return h.Window(huifu::kForm); }
  // Row -1 means nothing is selected. Rows outside the list exercise the guard against a missing
  // phrase.
  void DoubleClick(const huifu::Id& list, int row) {
    Huifu()(list).selected = row;
    h.Act(list, 0, ControlEvent::DblClick, mousebutton::kLeft);
  }
  // Two ticks pass before collecting, so chat queued by a double-click has gone out before the
  // check.
  std::vector<Packet> SentLines() {
    h.Ticks(2);
    return h.Sent(MessageType::ChatMessage);
  }

  QTemporaryDir dir;
  Harness h;
};

// The first button hides the talk window and shows the list window topmost with List1 only. The
// window is placed at 0.3 of the surface's width and 0.66 of its height. The second button swaps
// lists; clicking it again hides the window, and Label1 also closes it.
TEST_F(QuickRepliesTest, ThePhraseButtonsShowSwitchAndHideTheLists) {
  WritePhrases(QStringLiteral("[chat]\nnum=2\n1=一\n2=二\n"));
  auto& talk = h.Window(talk::kForm);
  talk.loaded = talk.visible = true;
  h.Click(mainform::imgword1);
  EXPECT_FALSE(talk.visible);
  EXPECT_TRUE(Huifu().loaded && Huifu().visible && Huifu().topmost);
  EXPECT_TRUE(Huifu()(huifu::List1).visible);
  EXPECT_FALSE(Huifu()(huifu::List2).visible);
  EXPECT_EQ(Huifu()(huifu::List1).lines, (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
  EXPECT_EQ(Huifu()(huifu::List2).lines.size(), static_cast<int>(kVoicePhrases.size()));
  EXPECT_EQ(Huifu()(huifu::List2).toolTip, QStringLiteral("双击后发送你想说的话"));
  const Control& surface = h.Main(mainform::Pic1);
  EXPECT_DOUBLE_EQ(Huifu().left, h.Main().left + surface.left + 0.3 * surface.width);
  EXPECT_DOUBLE_EQ(Huifu().top, h.Main().top + surface.top + 0.66 * surface.height);
  h.Click(mainform::imgword2);
  EXPECT_TRUE(Huifu().visible);
  EXPECT_TRUE(Huifu()(huifu::List2).visible);
  EXPECT_FALSE(Huifu()(huifu::List1).visible);
  h.Click(mainform::imgword2);
  EXPECT_FALSE(Huifu().visible);
  h.Click(mainform::imgword1);
  h.Click(huifu::Label1);
  EXPECT_FALSE(Huifu().visible);
}

// A double-click sends and hides the window, so the first phrase goes to everyone with no voice
// cue. Clicking portrait 3 sets a whisper prefix. The next phrase then replaces the typed text,
// goes only to that seat's bit, and clears both the box and the prefix.
TEST_F(QuickRepliesTest, ATextPhraseGoesToEveryoneOrToTheAddressee) {
  WritePhrases(QStringLiteral("[chat]\nnum=2\n1=一\n2=二\n"));
  h.Click(mainform::imgword1);
  DoubleClick(huifu::List1, 1);
  EXPECT_FALSE(Huifu().visible);
  // Addressed by a portrait, with typed text that is dropped.
  h.Click(mainform::Tou, 3);
  Control& box = h.Main(mainform::Chat);
  box.text += QStringLiteral("typed");
  DoubleClick(huifu::List1, 0);
  EXPECT_TRUE(box.text.isEmpty());
  EXPECT_TRUE(h.client.chat.WhisperPrefix.isEmpty());
  const auto sent = SentLines();
  ASSERT_EQ(sent.size(), 2u);
  const auto everyone = ReadChatMessage(sent[0]);
  EXPECT_EQ(everyone->Text, QStringLiteral("alice说道： 二"));
  EXPECT_EQ(everyone->Addressee, 0);
  EXPECT_FALSE(everyone->VoiceCue);
  const auto whisper = ReadChatMessage(sent[1]);
  EXPECT_EQ(whisper->Text, QStringLiteral("一"));
  EXPECT_EQ(whisper->Addressee, SeatBitOf(BitIndex(kOwnSeat) + 3));
}

// Without a file the text list is empty. Double-clicks on no row, an empty list or a row past the
// end send nothing and leave the window open.
TEST_F(QuickRepliesTest, WithoutAPhraseFileOrASelectionNothingIsSent) {
  h.Click(mainform::imgword1);
  EXPECT_TRUE(Huifu()(huifu::List1).lines.isEmpty());
  DoubleClick(huifu::List1, 0);
  DoubleClick(huifu::List1, -1);
  h.Click(mainform::imgword2);
  DoubleClick(huifu::List2, -1);
  DoubleClick(huifu::List2, 99);
  EXPECT_TRUE(SentLines().empty());
  EXPECT_TRUE(Huifu().visible);
}

// Each case feeds one random value to the host and expects the number carried in the packet as
// listed. The sound played locally is always the chosen number's file. The list is reopened each
// round, and the row is found through VoiceNumbers rather than assumed to equal the number.
TEST_F(QuickRepliesTest, AVoicePhraseCarriesItsCueAndPlaysTheOwnVoice) {
  struct Case {
    int number;
    double random;
    std::uint8_t heard;
  } cases[] = {{3, 0.9, voice::kLastPhraseEcho}, {0, 0.5, 0}, {2, 0.4, 4}, {1, 0.99, 3}};
  for (const Case& c : cases) {
    h.Click(mainform::imgword2);
    h.ClearSent();
    h.sound.played.clear();
    h.host.randomValues = {c.random};
    int row = -1;
    for (std::size_t i = 0; i < h.client.chat.replies.VoiceNumbers.size(); ++i) {
      if (h.client.chat.replies.VoiceNumbers[i] == c.number) row = static_cast<int>(i);
    }
    ASSERT_GE(row, 0);
    DoubleClick(huifu::List2, row);
    const auto sent = SentLines();
    ASSERT_EQ(sent.size(), 1u);
    const std::optional<msg::ChatMessage> line = ReadChatMessage(sent[0]);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->VoiceCue) << c.number;
    EXPECT_EQ(line->VoiceLetter, 'a');
    EXPECT_EQ(line->VoiceNumber, c.heard) << c.number;
    EXPECT_EQ(line->Text, QStringLiteral("alice说道： ") + Huifu()(huifu::List2).lines[row]);
    EXPECT_EQ(h.PlayedSounds(),
              std::vector<QString>{QStringLiteral("morvane/v273013a%1.wav").arg(c.number)});
  }
}

}  // namespace
}  // namespace tarvel::testing
