#pragma once
// The launch line as the program received it, taken out of its arguments.

#include <QByteArray>
#include <QString>
#include <vector>

namespace tarvel {

// The arguments, copied before the secret fields (credential, proxy password) are blanked in
// argv itself: the rest of each argument moves up and the freed bytes become 0, so ps and
// /proc/PID/cmdline show the line with those fields empty. Made as the first thing main does,
// before Qt exists: until then any local user can read the secrets there.
class LaunchArguments {
 public:
  LaunchArguments(int argc, char** argv);
  ~LaunchArguments();
  LaunchArguments(const LaunchArguments&) = delete;
  LaunchArguments& operator=(const LaunchArguments&) = delete;

  // The arguments after the program name that argv still holds (Qt takes its own options out of
  // it), as received, joined with single spaces. The copies are wiped.
  QString TakeLine(int argc, char* const* argv);

 private:
  struct Argument {
    const char* at;  // where argv holds it
    QByteArray received;
  };
  std::vector<Argument> arguments_;
};

// Takes the secret variables (the proxy password, the shared secret) out of the environment and
// makes the process not dumpable: no core dump holds what it keeps in memory (the login packet),
// and its environment and memory under /proc are closed to other users. Call it before any
// other thread runs.
void KeepProcessSecretsPrivate();

// Both at once, for arguments nothing else takes options out of.
QString TakeLaunchLine(int argc, char** argv);

// A lone --help or --version (a launch line is never either): the text to print on standard
// output before ending with success. Empty for anything else, which is a launch line.
QString InfoOptionText(int argc, const char* const* argv);

}  // namespace tarvel
