#pragma once
// A settings file of sections and keys in the layout of the platform's profile functions: a
// "[name]" line opens a section, each "key=value" line below it is an entry; text in GBK, lines
// ended by CR LF. Any INI reader sees the sections and keys as written: names are not escaped.
//
// Reading follows those functions: names match without regard to case, the first section and
// the first key of a name win, spaces around keys and values are dropped, and lines without '='
// are skipped. Writing a section that is not in the file yet appends it, so a save costs one
// section however long the file has grown, and a kill during the write can only cut that
// section short. A section that is there already is merged into a complete new file that
// replaces the old one in one rename. The file is never read or written through a link: a name
// that is a symbolic link or a second hard link counts as no file, and the first write puts a
// file of its own in its place (in one rename), leaving what the link points to alone.

#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace tarvel {

class IniSection {
 public:
  // Longest value GetIniKey returns.
  static constexpr int kMaxValue = 1023;

  // The value of key, without surrounding spaces and zero characters and at most kMaxValue
  // characters; empty for a missing key.
  QString Get(const QString& key) const;
  bool Empty() const { return values_.empty(); }

 private:
  friend class IniFile;
  std::map<QString, QString> values_;  // by folded key, first occurrence
};

class IniFile {
 public:
  using Entries = std::vector<std::pair<QString, QString>>;

  explicit IniFile(QString path = {}) : path_(std::move(path)) {}

  const QString& INIFileName() const { return path_; }
  void SetFileName(const QString& path);

  // Writes the entries into section (existing keys get the new values; nothing is deleted).
  // False when the file could not be written; the sections written before stay as they were.
  bool WriteSection(const QString& section, const Entries& entries);
  bool WriteIniKey(const QString& section, const QString& key, const QString& value) {
    return WriteSection(section, {{key, value}});
  }

  // Every entry of section as read; empty for a missing section or file.
  IniSection ReadSection(const QString& section);
  QString GetIniKey(const QString& section, const QString& key) {
    return ReadSection(section).Get(key);
  }

  // Deletes the file; true when it is gone.
  bool Remove();

 private:
  // Where each section starts, for the file of the size it was taken from.
  struct Index {
    bool taken = false;
    std::int64_t size = 0;
    bool endsWithNewline = true;
    std::map<QString, std::int64_t> sections;  // folded name -> offset of its first header
  };
  // The index, taken again when the file's size is not the one it describes.
  const Index& CurrentIndex();
  void TakeIndex();
  bool Append(const QString& section, const Entries& entries);
  bool Merge(const QString& section, const Entries& entries);

  QString path_;
  Index index_;
};

}  // namespace tarvel
