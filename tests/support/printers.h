#pragma once
// How failed assertions print Qt strings: as UTF-8 text rather than as bytes.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
