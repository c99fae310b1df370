#pragma once
// The table's fonts on this system: "宋体" and "隶书" are substituted by installed CJK fonts.

#include <QFont>

namespace tarvel {

struct Font;

// Registers the substitutions; call once after the application object exists.
void InstallFontSubstitutions();
// The Qt font of a model font (sizes in points at 96 pixels per inch, as the table was drawn).
QFont ToQFont(const Font& font);

}  // namespace tarvel
