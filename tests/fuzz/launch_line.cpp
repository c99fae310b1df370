// The command line a lobby starts the client with, as arbitrary UTF-8 bytes: the parser, the
// formatter that must give back what it was given, the spans of the secret fields that start-up
// wipes from the process's arguments, and the client's start-up on the line.

#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "support/harness.h"
#include "wire/launchsettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvel;
  const QByteArrayView bytes(data, static_cast<qsizetype>(size));
  const QString line = QString::fromUtf8(bytes);

  const std::optional<LaunchSettings> settings = ParseLaunchLine(line);
  if (settings) {
    if (const std::optional<QString> formatted = FormatLaunchLine(*settings)) {
      if (ParseLaunchLine(*formatted) != settings) std::abort();
    }
  }

  // The spans lie inside the line, in order, each a whole field; the credential's is the field
  // the parser took.
  qsizetype after = 0;
  const std::vector<ByteSpan> spans = SecretFieldSpans(bytes);
  for (const ByteSpan& span : spans) {
    if (span.begin < after || span.end < span.begin || span.end >= bytes.size() ||
        bytes[span.end] != '$' || bytes.sliced(span.begin, span.end - span.begin).contains('$')) {
      std::abort();
    }
    after = span.end + 1;
  }
  if (settings && !spans.empty() &&
      QString::fromUtf8(bytes.sliced(spans[0].begin, spans[0].end - spans[0].begin)) !=
          settings->SeatCredential) {
    std::abort();
  }

  testing::Harness h;
  h.host.autoDismiss = true;
  h.Start(line);
  h.Ticks(8);
  return 0;
}
