#pragma once
// The launch line as the program received it, taken out of its arguments.

#include <QString>

namespace tarvel {

// Returns the arguments after the program name joined with single spaces, and blanks the
// secret fields (credential, proxy password) in the arguments themselves: the rest of each
// argument moves up and the freed bytes become 0, so ps and /proc/PID/cmdline show the line
// with those fields empty. Call it once Qt has taken its own options out of argv.
QString TakeLaunchLine(int argc, char** argv);

// A lone --help or --version (a launch line is never either): the text to print on standard
// output before ending with success. Empty for anything else, which is a launch line.
QString InfoOptionText(int argc, const char* const* argv);

}  // namespace tarvel
