#pragma once
// The phrase file chat.txt of the program folder: section "chat", key "num" the number of
// phrases, keys "1" to num the phrases in list order. Only read, never written.

#include <QString>
#include <QStringList>

namespace tarvel {

inline const QString kPhraseFileName = QStringLiteral("chat.txt");
// A larger file is not read: no phrase list needs it, and reading it would hold up the table.
constexpr qint64 kMaxPhraseFileBytes = 1 << 20;

// The leading decimal number of text (after blanks, with a sign and a fraction), rounded to the
// nearest 16-bit integer and held within its range; 0 when text starts with no number.
int PhraseCount(const QString& text);

// The phrases of the file at path, each cleaned of control characters; a missing key gives an
// empty line. Nothing for a missing, unreadable or oversized file.
QStringList ReadPhraseFile(const QString& path);

}  // namespace tarvel
