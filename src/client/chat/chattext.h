#pragma once
// Chat lines as text: composing an outgoing line, cleaning and filtering an incoming one, and
// wrapping it for the history. Pure functions over strings.

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace tarvel {

Q_DECLARE_LOGGING_CATEGORY(lcChat)

// The history wraps at this many display columns; the message area shows this many characters.
constexpr int kHistoryColumns = 44;
constexpr int kMessageAreaCharacters = 45;

inline const QString kSaysToAll = QStringLiteral("说道： ");

// Whether GBK writes the character as one byte (it then takes one display column, otherwise
// two). A character GBK cannot hold is written as '?', one byte.
bool IsSingleByteChar(QChar ch);

// The text as history lines: the first line ends with the first character at which the width
// counted so far has reached width; every further line starts with a space. Nothing for an
// empty text; a 0 character ends the text.
QStringList WrapChatLine(const QString& text, int width);

// The first count characters of text; a surrogate pair is one character and is never split.
QString CutToCharacters(const QString& text, int count);

// Text from the network or a file, fit to show in one list line: control characters (line
// breaks, tabs, escapes) and the bidirectional overrides that would reorder the line are dropped.
QString CleanChatText(const QString& text);

// The line with every word of the filter list deleted, one word after the other, exact and
// case-sensitive.
QString FilterChatText(QString line);

// What an outgoing line says and to whom.
struct ComposedLine {
  QString text;
  std::uint8_t addressee = 0;  // seat bit; 0 = everyone
};

// Composes a typed line (boxText) or a quick reply (phrase). With the whisper prefix in the box
// the line is addressed to whisperTarget and carries only the words; otherwise it goes to
// everyone and begins with the own name.
ComposedLine ComposeChatLine(const QString& boxText, const std::optional<QString>& phrase,
                             const QString& whisperPrefix, std::uint16_t whisperTarget,
                             const QString& ownName);

// The box text with leading and trailing spaces (only spaces) removed.
QString TrimSpaces(const QString& text);

}  // namespace tarvel
