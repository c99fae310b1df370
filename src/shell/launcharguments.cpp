/*
 * Copies each argument, then blanks the secret fields in argv in place: the fields are found in
 * the arguments joined with spaces, and each argument's bytes that fall in them are dropped and
 * the tail zero-filled. TakeLine later rejoins the copies for the arguments argv still holds and
 * wipes them.
 */
#include "shell/launcharguments.h"

#include <string.h>  // explicit_bzero
#include <sys/prctl.h>

#include <QByteArray>
#include <cstring>
#include <vector>

#include "wire/launchsettings.h"
#include "wire/secretenvironment.h"

namespace tarvel {

namespace {

bool InSpan(const std::vector<ByteSpan>& spans, qsizetype at) {
  for (const ByteSpan& s : spans) {
    if (at >= s.begin && at < s.end) return true;
  }
  return false;
}

void Wipe(QByteArray& bytes) {
  if (!bytes.isEmpty()) explicit_bzero(bytes.data(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

LaunchArguments::LaunchArguments(int argc, char** argv) {
  QByteArray joined;
  std::vector<qsizetype> starts;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) joined += ' ';
    starts.push_back(joined.size());
    joined += argv[i];
    arguments_.push_back({argv[i], QByteArray(argv[i])});
  }
  const std::vector<ByteSpan> secrets = SecretFieldSpans(joined);
  for (int i = 1; i < argc; ++i) {
    char* arg = argv[i];
    const qsizetype length = static_cast<qsizetype>(std::strlen(arg));
    // Offset of this argument in joined: for arguments "a" and "bc", joined is "a bc" and the
    // starts are 0 and 2, so byte j of argv[i] is byte start + j of joined.
    const qsizetype start = starts[static_cast<std::size_t>(i - 1)];
    qsizetype kept = 0;
    for (qsizetype j = 0; j < length; ++j) {
      // Keeps bytes outside the secret spans and moves them up: in "x$pw$" with a span over "pw",
      // kept ends at 3 and the argument becomes "x$$".
      if (!InSpan(secrets, start + j)) arg[kept++] = arg[j];
    }
    std::memset(arg + kept, 0, static_cast<std::size_t>(length - kept));
  }
  Wipe(joined);
}

LaunchArguments::~LaunchArguments() {
  for (Argument& a : arguments_) Wipe(a.received);
}

// Matches by pointer, not text, since Qt may have taken entries out of argv; the line keeps argv's
// order.
QString LaunchArguments::TakeLine(int argc, char* const* argv) {
  QByteArray joined;
  for (int i = 1; i < argc; ++i) {
    for (const Argument& a : arguments_) {
      if (a.at != argv[i]) continue;
      if (!joined.isEmpty()) joined += ' ';
      joined += a.received;
    }
  }
  const QString line = QString::fromLocal8Bit(joined);
  Wipe(joined);
  for (Argument& a : arguments_) Wipe(a.received);
  arguments_.clear();
  return line;
}

void KeepProcessSecretsPrivate() {
  TakeEnvironmentSecret(kProxyPasswordVariable);
  TakeEnvironmentSecret(kSharedSecretVariable);
  ::prctl(PR_SET_DUMPABLE, 0);
}

QString TakeLaunchLine(int argc, char** argv) {
  // The temporary is destroyed after TakeLine has already wiped and cleared its copies.
  return LaunchArguments(argc, argv).TakeLine(argc, argv);
}

QString InfoOptionText(int argc, const char* const* argv) {
  // Compared in place: the argument is usually the launch line, which is not to be copied.
  if (argc != 2) return {};
  // Only a lone argument is checked, so a launch line that merely contains either option is not
  // taken for one.
  if (std::strcmp(argv[1], "--version") == 0) return QStringLiteral("tarvel " TARVEL_VERSION "\n");
  if (std::strcmp(argv[1], "--help") != 0) return {};
  return QStringLiteral(
      "Usage: tarvel LAUNCH-LINE\n"
      "The Tarvel table client. A lobby starts it with its launch line as one argument: thirteen\n"
      "fields, each ended by '$' (tarvel-lobby --demo does this for a demo table).\n"
      "\n"
      "  --help     show this help and end\n"
      "  --version  show the version and end\n"
      "\n"
      "Environment: TARVEL_HOME (one folder for the client's data, its record file and settings),\n"
      "QT_LOGGING_RULES=\"tarvel.*=true\" (diagnostics).\n");
}

}  // namespace tarvel
