#include "shell/launcharguments.h"

#include <string.h>  // explicit_bzero

#include <QByteArray>
#include <cstring>
#include <vector>

#include "wire/launchsettings.h"

namespace tarvel {

namespace {

bool InSpan(const std::vector<ByteSpan>& spans, qsizetype at) {
  for (const ByteSpan& s : spans) {
    if (at >= s.begin && at < s.end) return true;
  }
  return false;
}

}  // namespace

QString TakeLaunchLine(int argc, char** argv) {
  QByteArray joined;
  std::vector<qsizetype> starts;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) joined += ' ';
    starts.push_back(joined.size());
    joined += argv[i];
  }
  const QString line = QString::fromLocal8Bit(joined);
  const std::vector<ByteSpan> secrets = SecretFieldSpans(joined);
  for (int i = 1; i < argc; ++i) {
    char* arg = argv[i];
    const qsizetype length = static_cast<qsizetype>(std::strlen(arg));
    const qsizetype start = starts[static_cast<std::size_t>(i - 1)];
    qsizetype kept = 0;
    for (qsizetype j = 0; j < length; ++j) {
      if (!InSpan(secrets, start + j)) arg[kept++] = arg[j];
    }
    std::memset(arg + kept, 0, static_cast<std::size_t>(length - kept));
  }
  if (!joined.isEmpty()) explicit_bzero(joined.data(), static_cast<std::size_t>(joined.size()));
  return line;
}

}  // namespace tarvel
