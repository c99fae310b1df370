#include "client/inifile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <optional>

#include "wire/packettext.h"

namespace tarvel {

Q_LOGGING_CATEGORY(lcIni, "tarvel.ini", QtWarningMsg)

namespace {

constexpr const char* kCodePage = "GBK";
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

QString Fold(const QString& name) { return name.trimmed().toCaseFolded(); }

QString Decode(QByteArrayView bytes) {
  QStringDecoder decoder(kCodePage);
  return decoder(bytes);
}

// The whole text at once; character by character (with '?' for what GBK cannot hold) only when
// that fails.
QByteArray Encode(const QString& text) {
  QStringEncoder encoder(kCodePage);
  QByteArray out = encoder(text);
  return encoder.hasError() ? ToGbk(text) : out;
}

// One line of the file never holds a line break.
QString OneLine(QString text) {
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

QByteArrayView WithoutLineEnd(QByteArrayView line) {
  while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r')) line.chop(1);
  return line;
}

// The folded name of a section header line, or nullopt for any other line.
std::optional<QString> HeaderName(QByteArrayView line) {
  const QByteArrayView trimmed = WithoutLineEnd(line).trimmed();
  if (trimmed.isEmpty() || trimmed.front() != '[') return std::nullopt;
  // Decoded first: a GBK trail byte may have the value of ']'.
  const QString text = Decode(trimmed.sliced(1));
  const qsizetype close = text.indexOf(QLatin1Char(']'));
  return Fold(close < 0 ? text : text.left(close));
}

struct KeyLine {
  QString key;  // folded
  QString value;
};

std::optional<KeyLine> ParseKeyLine(QByteArrayView line) {
  line = WithoutLineEnd(line);
  // '=' is never a GBK trail byte, so the raw bytes may be searched.
  const qsizetype eq = line.indexOf('=');
  if (eq < 0) return std::nullopt;
  const QString key = Fold(Decode(line.first(eq)));
  if (key.isEmpty()) return std::nullopt;
  return KeyLine{key, Decode(line.sliced(eq + 1))};
}

bool IsValuePadding(QChar c) { return c == QLatin1Char(' ') || c == QChar(0) || c == '\t'; }

// Later values of a key replace earlier ones, each key keeping its first place.
IniFile::Entries Unique(const IniFile::Entries& entries) {
  IniFile::Entries out;
  std::map<QString, std::size_t> at;
  for (const auto& [key, value] : entries) {
    const QString folded = Fold(key);
    auto it = at.find(folded);
    if (it == at.end()) {
      at.emplace(folded, out.size());
      out.emplace_back(OneLine(key).trimmed(), OneLine(value));
    } else {
      out[it->second].second = OneLine(value);
    }
  }
  return out;
}

QByteArray EntryLine(const QString& key, const QString& value) {
  return Encode(key + QLatin1Char('=') + value) + kLineEnd;
}

// Opens the file at path itself, never a file a link there points to: a name that is a symbolic
// link, or one of several hard links, is refused (ELOOP) as a file that is not the client's own.
// flags as for open(2); a FIFO put there never blocks it.
int OpenOwn(const QString& path, int flags) {
  const int fd = ::open(QFile::encodeName(path).constData(),
                        flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
    ::close(fd);
    errno = ELOOP;
    return -1;
  }
  return fd;
}

bool OpenOwn(QFile& file, const QString& path) {
  const int fd = OpenOwn(path, O_RDONLY);
  return fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

// Puts content in place of the file in one rename: written beside it under a temporary name,
// then renamed over the name itself, so a link there is replaced and what it points to is left
// alone. A kill before the rename leaves the old file whole.
bool ReplaceFile(const QString& path, const QByteArray& content) {
  QTemporaryFile temporary(path + QStringLiteral(".XXXXXX"));
  if (!temporary.open()) return false;
  // The file it replaces keeps its permissions; one in place of a link is the owner's alone.
  struct stat old {};
  if (::lstat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(temporary.handle(), old.st_mode & 07777);
  }
  if (temporary.write(content) != content.size() || !temporary.flush() ||
      ::fsync(temporary.handle()) != 0) {
    return false;
  }
  if (::rename(QFile::encodeName(temporary.fileName()).constData(),
               QFile::encodeName(path).constData()) != 0) {
    return false;
  }
  temporary.setAutoRemove(false);
  return true;
}

}  // namespace

QString IniSection::Get(const QString& key) const {
  auto it = values_.find(Fold(key));
  if (it == values_.end()) return {};
  const QString& raw = it->second;
  qsizetype first = 0;
  qsizetype last = raw.size();
  while (first < last && IsValuePadding(raw.at(first))) ++first;
  while (last > first && IsValuePadding(raw.at(last - 1))) --last;
  return raw.mid(first, std::min<qsizetype>(last - first, kMaxValue));
}

void IniFile::SetFileName(const QString& path) {
  if (path == path_) return;
  path_ = path;
  index_ = {};
}

const IniFile::Index& IniFile::CurrentIndex() {
  const QFileInfo info(path_);
  // A link there is no file of the client's (see OpenOwn).
  const std::int64_t size = info.exists() && !info.isSymLink() ? info.size() : 0;
  if (!index_.taken || index_.size != size) TakeIndex();
  return index_;
}

void IniFile::TakeIndex() {
  index_ = {};
  index_.taken = true;
  QFile file;
  if (!OpenOwn(file, path_)) return;
  std::int64_t offset = 0;
  QByteArray line;
  while (!(line = file.readLine()).isEmpty()) {
    if (auto name = HeaderName(line)) index_.sections.try_emplace(*name, offset);
    offset += line.size();
    index_.endsWithNewline = line.endsWith('\n');
  }
  index_.size = offset;
}

bool IniFile::WriteSection(const QString& section, const Entries& entries) {
  const Entries unique = Unique(entries);
  const bool present = CurrentIndex().sections.count(Fold(section)) != 0;
  const bool written = present ? Merge(section, unique) : Append(section, unique);
  if (!written) {
    qCWarning(lcIni) << "could not write section" << section << "of" << path_;
    index_ = {};
  }
  return written;
}

bool IniFile::Append(const QString& section, const Entries& entries) {
  QByteArray text;
  // A file cut short in the middle of a line gets its line ended first.
  if (index_.size > 0 && !index_.endsWithNewline) text += kLineEnd;
  const std::int64_t header = index_.size + text.size();
  text += Encode(QLatin1Char('[') + OneLine(section).trimmed() + QLatin1Char(']')) + kLineEnd;
  for (const auto& [key, value] : entries) text += EntryLine(key, value);
  // One write of the whole section, straight to the file; a name that is not the client's own
  // file (a link) is replaced by a file that holds the section alone.
  const int fd = OpenOwn(path_, O_WRONLY | O_APPEND | O_CREAT);
  if (fd >= 0) {
    const ssize_t wrote = ::write(fd, text.constData(), static_cast<std::size_t>(text.size()));
    ::close(fd);
    if (wrote != text.size()) return false;
  } else if (errno == ELOOP) {
    text.remove(0, header - index_.size);
    if (!ReplaceFile(path_, text)) return false;
    index_ = {};
    index_.taken = true;
    index_.sections.emplace(Fold(section), 0);
    index_.endsWithNewline = true;
    index_.size = text.size();
    return true;
  } else {
    return false;
  }
  index_.sections.emplace(Fold(section), header);
  index_.size += text.size();
  index_.endsWithNewline = true;
  return true;
}

bool IniFile::Merge(const QString& section, const Entries& entries) {
  QFile in;
  if (!OpenOwn(in, path_)) return false;
  std::vector<QByteArray> lines;
  QByteArray line;
  while (!(line = in.readLine()).isEmpty()) lines.push_back(line);
  in.close();
  if (!lines.empty() && !lines.back().endsWith('\n')) lines.back() += kLineEnd;

  // The first section of that name: its header, its key lines and where it ends.
  const QString wanted = Fold(section);
  std::size_t header = lines.size();
  std::size_t end = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = HeaderName(lines[i]);
    if (!name) continue;
    if (header == lines.size()) {
      if (*name == wanted) header = i;
    } else {
      end = i;
      break;
    }
  }
  if (header == lines.size()) return false;
  std::map<QString, std::size_t> keyLine;
  std::size_t lastEntry = header;
  for (std::size_t i = header + 1; i < end; ++i) {
    if (auto parsed = ParseKeyLine(lines[i])) {
      keyLine.try_emplace(parsed->key, i);
      lastEntry = i;
    }
  }
  QByteArray added;
  for (const auto& [key, value] : entries) {
    auto it = keyLine.find(Fold(key));
    if (it != keyLine.end()) {
      lines[it->second] = EntryLine(key, value);
    } else {
      added += EntryLine(key, value);
    }
  }
  lines[lastEntry] += added;

  QByteArray merged;
  for (const QByteArray& l : lines) merged += l;
  if (!ReplaceFile(path_, merged)) return false;
  TakeIndex();
  return true;
}

IniSection IniFile::ReadSection(const QString& section) {
  IniSection out;
  const QString wanted = Fold(section);
  // Twice at most: a file changed behind the index is indexed again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt == 1) TakeIndex();
    const Index& index = CurrentIndex();
    auto it = index.sections.find(wanted);
    if (it == index.sections.end()) return out;
    QFile file;
    if (!OpenOwn(file, path_) || !file.seek(it->second)) return out;
    const QByteArray headerLine = file.readLine();
    if (HeaderName(headerLine) != wanted) continue;
    QByteArray line;
    while (!(line = file.readLine()).isEmpty()) {
      if (HeaderName(line)) break;
      if (auto parsed = ParseKeyLine(line)) {
        out.values_.try_emplace(parsed->key, parsed->value);
      }
    }
    return out;
  }
  return out;
}

bool IniFile::Remove() {
  index_ = {};
  return !QFile::exists(path_) || QFile::remove(path_);
}

}  // namespace tarvel
