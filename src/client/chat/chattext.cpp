#include "client/chat/chattext.h"

#include <QStringEncoder>
#include <QStringView>
#include <vector>

namespace tarvel {

Q_LOGGING_CATEGORY(lcChat, "tarvel.chat", QtWarningMsg)

namespace {

constexpr const char* kCodePage = "GBK";
constexpr QChar kSpace = QLatin1Char(' ');

// The filter list. The operator's list of names (people and organisations) comes first when
// there is one; none is built in.
constexpr QStringView kFilteredWords[] = {
    u"他妈的", u"她妈的", u"它妈的", u"婊子养的", u"婊子",
    u"淫",     u"色情",   u"黄色",   u"shit",     u"fuck",
};

// Unicode's directional embeddings, overrides and isolates.
bool IsDirectionalFormat(char32_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// One character of text at i (a surrogate pair counts as one); its length in QChars.
qsizetype CharacterLength(const QString& text, qsizetype i) {
  return (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
             ? 2
             : 1;
}

// The text split into characters; a 0 character ends it.
std::vector<QStringView> Characters(const QString& text) {
  std::vector<QStringView> out;
  for (qsizetype i = 0; i < text.size();) {
    if (text.at(i).isNull()) break;
    const qsizetype n = CharacterLength(text, i);
    out.push_back(QStringView(text).mid(i, n));
    i += n;
  }
  return out;
}

bool IsSingleByte(QStringEncoder& encoder, QStringView character) {
  if (character.size() == 1 && character.front().unicode() < 0x80) return true;
  encoder.resetState();
  const QByteArray bytes = encoder(character);
  return encoder.hasError() || bytes.size() <= 1;
}

QString Join(const std::vector<QStringView>& characters, std::size_t first, std::size_t last) {
  QString out;
  for (std::size_t k = first; k <= last; ++k) out.append(characters[k]);
  return out;
}

}  // namespace

bool IsSingleByteChar(QChar ch) {
  QStringEncoder encoder(kCodePage);
  return IsSingleByte(encoder, QStringView(&ch, 1));
}

QStringList WrapChatLine(const QString& text, int width) {
  const std::vector<QStringView> chars = Characters(text);
  const std::size_t n = chars.size();
  QStringList lines;
  if (n == 0) return lines;
  QStringEncoder encoder(kCodePage);
  // Positions are 1-based as in the rule: c is the first character of the line being filled.
  int w = 0;
  std::size_t c = 1;
  for (std::size_t i = 1; i <= n; ++i) {
    if (i == n || w >= width) {
      if (c < 2) {
        lines << Join(chars, c - 1, i - 1);
        c = i + 1;
      } else if (i == n) {
        lines << kSpace + Join(chars, c - 1, n - 1);
      } else {
        lines << kSpace + Join(chars, c - 1, i - 2);
        c = i;
      }
      w = 0;
    }
    w += IsSingleByte(encoder, chars[i - 1]) ? 1 : 2;
  }
  return lines;
}

QString CutToCharacters(const QString& text, int count) {
  qsizetype i = 0;
  for (int k = 0; k < count && i < text.size(); ++k) i += CharacterLength(text, i);
  return text.left(i);
}

QString CleanChatText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype n = CharacterLength(text, i);
    const char32_t c =
        n == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
    const bool lone = n == 1 && text.at(i).isSurrogate();
    if (!lone && QChar::category(c) != QChar::Other_Control && !IsDirectionalFormat(c)) {
      out.append(QStringView(text).mid(i, n));
    }
    i += n;
  }
  return out;
}

QString FilterChatText(QString line) {
  for (QStringView word : kFilteredWords) line.remove(word.toString(), Qt::CaseSensitive);
  return line;
}

QString TrimSpaces(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text.at(first) == kSpace) ++first;
  while (last > first && text.at(last - 1) == kSpace) --last;
  return text.mid(first, last - first);
}

ComposedLine ComposeChatLine(const QString& boxText, const std::optional<QString>& phrase,
                             const QString& whisperPrefix, std::uint16_t whisperTarget,
                             const QString& ownName) {
  ComposedLine out;
  if (!whisperPrefix.isEmpty() && boxText.contains(whisperPrefix)) {
    QString words = phrase ? *phrase : boxText.mid(whisperPrefix.size());
    out.addressee = static_cast<std::uint8_t>(whisperTarget & 0xFF);
    // Without an addressee the line goes to everyone, naming who it was meant for.
    out.text = whisperTarget == 0 ? ownName + whisperPrefix.mid(1) + words : words;
  } else {
    out.text = ownName + kSaysToAll + (phrase ? *phrase : boxText);
  }
  return out;
}

}  // namespace tarvel
