#include "shell/fonts.h"

#include <QStringList>
#include <cmath>

#include "client/ui/screenmodel.h"

namespace tarvel {
namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;

}  // namespace

void InstallFontSubstitutions() {
  // Song faces become a Ming-style serif, the clerical script its bold; both fall back to the
  // WenQuanYi sans (packages fonts-noto-cjk, fonts-wqy-zenhei).
  QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("Noto Serif CJK SC"),
                                                      QStringLiteral("WenQuanYi Zen Hei")});
  QFont::insertSubstitutions(QStringLiteral("隶书"), {QStringLiteral("Noto Serif CJK SC"),
                                                      QStringLiteral("WenQuanYi Zen Hei")});
}

QFont ToQFont(const Font& font) {
  QFont f(font.name);
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * kPixelsPerPoint))));
  const bool clerical = font.name == QStringLiteral("隶书");
  f.setBold(font.bold || clerical);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

}  // namespace tarvel
