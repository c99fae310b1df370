/*
 * Table-driven checks of the chat text helpers: wrapping by counted column width, the code-page
 * single-byte test, cutting by whole characters, dropping control and reordering marks, deleting
 * listed words, composing an outgoing line with its addressee byte, and trimming spaces. Each test
 * calls one helper on fixed inputs and compares the result with the expected value. No state is
 * shared between tests.
 */
#include "client/chat/chattext.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

QString Repeat(const QString& unit, int n) { return unit.repeated(n); }

// Position i holds the digit i mod 10, so any slice shows where it was cut. For example,
// Digits(12) is "012345678901".
QString Digits(int n) {
  QString s;
  for (int i = 0; i < n; ++i) s += QChar('0' + i % 10);
  return s;
}

// ASCII counts one column and CJK counts two. The first line holds 45 digits and each continuation
// line is a space plus at most 43 more, so 100 digits split 45/43/12. Thirty CJK characters split
// 23/7.
TEST(WrapChatLine, BreaksWhereTheCountedWidthReachesTheLimit) {
  const QString fifty = Digits(50);
  const QString hundred = Digits(100);
  const QString cjk = Repeat(QStringLiteral("中"), 30);
  struct Case {
    QString text;
    QStringList lines;
  } cases[] = {
      {QString(), {}},
      {QStringLiteral("a"), {QStringLiteral("a")}},
      {fifty, {fifty.left(45), QStringLiteral(" ") + fifty.mid(45)}},
      {hundred,
       {hundred.left(45), QStringLiteral(" ") + hundred.mid(45, 43),
        QStringLiteral(" ") + hundred.mid(88)}},
      // Two columns a character: the first line takes 23 of them (46 columns).
      {cjk, {cjk.left(23), QStringLiteral(" ") + cjk.mid(23)}},
      // A 0 character ends the text.
      {QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"), {QStringLiteral("ab")}},
  };
  // The streamed input names the failing case, since the expectation alone does not show which
  // text was wrapped.
  for (const Case& c : cases) {
    EXPECT_EQ(WrapChatLine(c.text, kHistoryColumns), c.lines) << c.text.toStdString();
  }
}

// Dropping the leading space from each continuation line and joining must rebuild the input
// exactly, which shows that nothing was lost or doubled at a break.
TEST(WrapChatLine, KeepsEveryCharacterAndNeverSplitsAPair) {
  // A character outside the BMP between CJK and ASCII: no line may end in half of it.
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
  // Each unit mixes a two-column character, a one-column character and a surrogate pair. Repeating
  // it 40 times moves the break points across every position inside the unit.
  const QString text = Repeat(QStringLiteral("字a") + smile, 40);
  const QStringList lines = WrapChatLine(text, kHistoryColumns);
  ASSERT_GT(lines.size(), 2);
  QString joined = lines.front();
  for (int i = 1; i < lines.size(); ++i) {
    ASSERT_TRUE(lines[i].startsWith(QLatin1Char(' ')));
    joined += lines[i].mid(1);
  }
  EXPECT_EQ(joined, text);
  for (const QString& line : lines) EXPECT_FALSE(line.back().isHighSurrogate());
}

TEST(IsSingleByteChar, FollowsTheCodePage) {
  EXPECT_TRUE(IsSingleByteChar(QLatin1Char('a')));
  EXPECT_TRUE(IsSingleByteChar(QLatin1Char(' ')));
  EXPECT_FALSE(IsSingleByteChar(QChar(0x4E2D)));  // 中
  EXPECT_FALSE(IsSingleByteChar(QChar(0xFF01)));  // ！ full width
  EXPECT_TRUE(IsSingleByteChar(QChar(0x20AC)));   // € is one byte in the code page
  EXPECT_TRUE(IsSingleByteChar(QChar(0x0E01)));   // Thai: not in GBK, written as '?'
}

// A surrogate pair counts as one character, so cutting "a", pair, "b" to 2 keeps the whole pair. A
// count past the length returns the text unchanged.
TEST(CutToCharacters, CutsWholeCharactersOnly) {
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
  EXPECT_EQ(CutToCharacters(QStringLiteral("abc"), 2), QStringLiteral("ab"));
  EXPECT_EQ(CutToCharacters(QStringLiteral("abc"), 5), QStringLiteral("abc"));
  EXPECT_EQ(CutToCharacters(QStringLiteral("a") + smile + QStringLiteral("b"), 2),
            QStringLiteral("a") + smile);
  EXPECT_EQ(CutToCharacters(QStringLiteral("中文"), 1), QStringLiteral("中"));
}

// CR, LF, tab and ESC are removed, but the bracket text after ESC stays. U+202E and U+2066 are
// removed. CJK, a full pair and U+FFFD are kept, while a lone high surrogate is removed.
TEST(CleanChatText, DropsControlsAndReorderingMarksOnly) {
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
  struct Case {
    QString in;
    QString out;
  } cases[] = {
      {QStringLiteral("a\r\nb\tc"), QStringLiteral("abc")},
      {QStringLiteral("\x1b[31mred"), QStringLiteral("[31mred")},
      {QStringLiteral("x") + QChar(0x202E) + QStringLiteral("yz") + QChar(0x2066),
       QStringLiteral("xyz")},
      {QStringLiteral("你好 ") + smile + QChar(0xFFFD),
       QStringLiteral("你好 ") + smile + QChar(0xFFFD)},
      {QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"), QStringLiteral("ab")},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanChatText(c.in), c.out);
}

// ASCII matching is case-sensitive, so the capitalised forms survive. Deletion walks the list in
// order: a word formed later by an earlier deletion is still removed if it comes later in the
// list, but not if its turn has already passed.
TEST(FilterChatText, DeletesTheListedWordsInListOrder) {
  struct Case {
    QString in;
    QString out;
  } cases[] = {
      {QStringLiteral("oh shit!"), QStringLiteral("oh !")},
      {QStringLiteral("SHIT Fuck fuck"), QStringLiteral("SHIT Fuck ")},
      {QStringLiteral("你这婊子养的"), QStringLiteral("你这")},
      {QStringLiteral("他妈的他妈的"), QString()},
      // Deleting one word joins a later one, which goes too...
      {QStringLiteral("fu黄色ck"), QString()},
      // ...but not an earlier one.
      {QStringLiteral("他妈shit的"), QStringLiteral("他妈的")},
      {QStringLiteral("打得好"), QStringLiteral("打得好")},
  };
  for (const Case& c : cases) EXPECT_EQ(FilterChatText(c.in), c.out) << c.in.toStdString();
}

// With no prefix in the box, or a target of 0, the line goes to everyone as the name plus "说道： "
// plus the text. A matching prefix with a nonzero target is stripped and the target becomes the
// addressee. With a target of 0, the prefix's leading "你" becomes the sender's name. A phrase
// replaces whatever was typed after the prefix.
TEST(ComposeChatLine, AddressesByThePrefixInTheBox) {
  const QString prefix = QStringLiteral("你对bob说 ：");
  const QString me = QStringLiteral("alice");
  struct Case {
    QString box;
    std::optional<QString> phrase;
    QString prefix;
    std::uint16_t target;
    QString text;
    std::uint8_t addressee;
  } cases[] = {
      {QStringLiteral("hi"), std::nullopt, QString(), 0, QStringLiteral("alice说道： hi"), 0},
      {prefix + QStringLiteral("hi"), std::nullopt, prefix, 2, QStringLiteral("hi"), 2},
      {prefix + QStringLiteral("hi"), std::nullopt, prefix, 0, QStringLiteral("alice对bob说 ：hi"),
       0},
      // A prefix no longer in the box addresses nobody.
      {QStringLiteral("hi"), std::nullopt, prefix, 2, QStringLiteral("alice说道： hi"), 0},
      {QStringLiteral("typed"), QStringLiteral("好"), QString(), 0,
       QStringLiteral("alice说道： 好"), 0},
      {prefix + QStringLiteral("typed"), QStringLiteral("好"), prefix, 8, QStringLiteral("好"), 8},
      // Only the low eight bits travel.
      {prefix + QStringLiteral("x"), std::nullopt, prefix, 0x104, QStringLiteral("x"), 4},
  };
  for (const Case& c : cases) {
    const ComposedLine line = ComposeChatLine(c.box, c.phrase, c.prefix, c.target, me);
    EXPECT_EQ(line.text, c.text) << c.box.toStdString();
    EXPECT_EQ(line.addressee, c.addressee) << c.box.toStdString();
  }
}

// Only U+0020 is trimmed, so tabs survive. A string of spaces only becomes empty.
TEST(TrimSpaces, TrimsSpacesOnly) {
  EXPECT_EQ(TrimSpaces(QStringLiteral("  a b  ")), QStringLiteral("a b"));
  EXPECT_EQ(TrimSpaces(QStringLiteral("\ta\t")), QStringLiteral("\ta\t"));
  EXPECT_EQ(TrimSpaces(QStringLiteral("   ")), QString());
}

}  // namespace
}  // namespace tarvel
