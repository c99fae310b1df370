#include "shell/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace tarvel {
namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;

const QString kSong = QStringLiteral("宋体");
const QString kClerical = QStringLiteral("隶书");

}  // namespace

void InstallFontSubstitutions() {
  // Song faces become a Ming-style serif, the clerical script its bold; both fall back to the
  // WenQuanYi sans (packages fonts-noto-cjk, fonts-wqy-zenhei).
  const QStringList faces = {QStringLiteral("Noto Serif CJK SC"),
                             QStringLiteral("WenQuanYi Zen Hei")};
  for (const QString& family : {kSong, kClerical}) {
    if (QFont::substitutes(family) != faces) QFont::insertSubstitutions(family, faces);
  }
}

void WarmUpFonts() {
  // Reading the system's font configuration and the list of fonts is most of the wait.
  QFontDatabase::families();
}

QFont ToQFont(const Font& font, double scale) {
  QFont f(font.name);
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * kPixelsPerPoint * scale))));
  const bool clerical = font.name == kClerical;
  f.setBold(font.bold || clerical);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

const FontStore::Entry& FontStore::Find(const Font& font, double scale) {
  for (const auto& [key, entry] : entries_) {
    if (key.first == font && key.second == scale) return entry;
  }
  // Sizes of earlier scales go once there are many: a window being resized passes many scales.
  constexpr std::size_t kMostEntries = 64;
  if (entries_.size() >= kMostEntries) {
    entries_.remove_if([](const auto& e) { return e.first.second != 1; });
  }
  return entries_.emplace_back(std::pair{font, scale}, Entry(ToQFont(font, scale))).second;
}

}  // namespace tarvel
