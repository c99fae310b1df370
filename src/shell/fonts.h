#pragma once
// The table's fonts on this system: "宋体" and "隶书" are substituted by installed CJK fonts.

#include <QFont>
#include <QFontMetricsF>
#include <list>
#include <utility>

#include "client/ui/form.h"

namespace tarvel {

// Registers the substitutions; call after the application object exists. Later calls find them
// in place and change nothing, so other threads may be looking fonts up meanwhile.
void InstallFontSubstitutions();
// Looks the table's fonts up once: the font database and the faces its two fonts fall back to,
// which the whole process shares. Meant for another thread at start-up, so that the first frame
// finds them ready instead of waiting for them.
void WarmUpFonts();
// The Qt font of a model font (sizes in points at 96 pixels per inch, as the table was drawn).
// In a window drawn at a scale, a real widget's text is set at the scaled size.
QFont ToQFont(const Font& font, double scale = 1);

// The Qt fonts of the model's fonts and their metrics, each made once: painting a label neither
// builds its font nor looks its metrics up again.
class FontStore {
 public:
  const QFont& QtFont(const Font& font, double scale = 1) { return Find(font, scale).font; }
  const QFontMetricsF& Metrics(const Font& font) { return Find(font, 1).metrics; }

 private:
  struct Entry {
    explicit Entry(const QFont& f) : font(f), metrics(f) {}
    QFont font;
    QFontMetricsF metrics;
  };
  const Entry& Find(const Font& font, double scale);
  // A form uses a handful of fonts, at the scale of the moment (a resized window adds more).
  std::list<std::pair<std::pair<Font, double>, Entry>> entries_;  // entries stay in place
};

}  // namespace tarvel
