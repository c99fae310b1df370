/*
 * Reads the phrase file's "chat" section into a phrase list. ReadPhraseFile checks the file's
 * size, reads at most kMaxPhraseFileBytes and hands the bytes to ReadSection, which splits them
 * into lines, decodes GBK and maps folded keys to values. The "num" value goes through PhraseCount
 * to give how many keys, "1" to num, are then looked up; each value is trimmed and passed through
 * CleanChatText.
 */
#include "client/chat/phrasefile.h"

#include <QFile>
#include <QLoggingCategory>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "client/chat/chattext.h"

namespace tarvel {

namespace {

constexpr const char* kCodePage = "GBK";
const QString kSection = QStringLiteral("chat");
const QString kCountKey = QStringLiteral("num");

// Section names and keys are compared trimmed and case-folded, so "[Chat]" matches the section and
// " NUM " matches the count key.
QString Fold(const QString& name) { return name.trimmed().toCaseFolded(); }

// The entries of the first section named section, by folded key, the first of each key.
std::map<QString, QString> ReadSection(const QByteArray& bytes, const QString& section) {
  std::map<QString, QString> out;
  // inside means the current lines belong to the wanted section; seen means that section has
  // begun, so the next header of any name ends the scan.
  bool inside = false;
  bool seen = false;
  for (const QByteArray& raw : bytes.split('\n')) {
    QByteArrayView line(raw);
    while (!line.isEmpty() && (line.back() == '\r')) line.chop(1);
    const QByteArrayView trimmed = line.trimmed();
    if (!trimmed.isEmpty() && trimmed.front() == '[') {
      // Decoded first: a GBK trail byte may have the value of ']'.
      const QString header = QStringDecoder(kCodePage)(trimmed.sliced(1));
      const qsizetype close = header.indexOf(QLatin1Char(']'));
      // Once the first matching section has been read, any later header stops the scan, so a
      // repeated [chat] section is ignored.
      if (seen) break;
      // A header with no ']' is taken whole as the section name.
      inside = Fold(close < 0 ? header : header.left(close)) == section;
      seen = inside;
      continue;
    }
    // '=' is never a GBK trail byte, so the raw bytes may be searched.
    const qsizetype eq = line.indexOf('=');
    if (!inside || eq < 0) continue;
    const QString key = Fold(QStringDecoder(kCodePage)(line.first(eq)));
    // try_emplace keeps the first value of a repeated key; a line whose key is empty after
    // trimming is skipped.
    if (!key.isEmpty()) out.try_emplace(key, QStringDecoder(kCodePage)(line.sliced(eq + 1)));
  }
  return out;
}

}  // namespace

int PhraseCount(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
    ++i;
  qsizetype end = i;
  if (end < text.size() && (text.at(end) == QLatin1Char('+') || text.at(end) == QLatin1Char('-')))
    ++end;
  const qsizetype digits = end;
  while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 0x80) ++end;
  if (end < text.size() && text.at(end) == QLatin1Char('.')) {
    ++end;
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 0x80) ++end;
  }
  bool ok = false;
  // Only ASCII digits are taken. For " +12.6abc" the scan takes "+12.6", which rounds to 13; 70000
  // is held at 32767.
  const double value = end > digits ? text.mid(i, end - i).toDouble(&ok) : 0;
  if (!ok || !std::isfinite(value)) return 0;
  const double lowest = std::numeric_limits<std::int16_t>::min();
  const double highest = std::numeric_limits<std::int16_t>::max();
  // nearbyint follows the current rounding mode, which by default rounds halfway cases to even, so
  // "2.5" gives 2.
  return static_cast<int>(std::clamp(std::nearbyint(value), lowest, highest));
}

QStringList ReadPhraseFile(const QString& path) {
  QFile file(path);
  if (!file.exists()) return {};
  if (file.size() > kMaxPhraseFileBytes) {
    qCWarning(lcChat) << "phrase file too large; no phrases" << path;
    return {};
  }
  // The size is checked before opening, and the read below is capped at the same limit as well.
  if (!file.open(QIODevice::ReadOnly)) {
    qCWarning(lcChat) << "phrase file unreadable" << path;
    return {};
  }
  const auto entries = ReadSection(file.read(kMaxPhraseFileBytes), kSection);
  auto value = [&entries](const QString& key) {
    auto it = entries.find(key);
    return it == entries.end() ? QString() : it->second.trimmed();
  };
  QStringList phrases;
  // A count of 0 or below gives an empty list, since the loop does not run.
  const int count = PhraseCount(value(kCountKey));
  for (int i = 1; i <= count; ++i) phrases << CleanChatText(value(QString::number(i)));
  return phrases;
}

}  // namespace tarvel
