#pragma once
// Secrets that reach a program through its environment. They are taken out of it once read:
// a child inherits the environment, and /proc/PID/environ shows the block the program was
// started with for as long as it runs.

#include <QByteArray>

namespace tarvel {

// The proxy password a lobby takes from its own environment and puts into the launch line.
inline constexpr char kProxyPasswordVariable[] = "TARVEL_PROXY_PASSWORD";
// The secret a lobby shares with its server.
inline constexpr char kSharedSecretVariable[] = "TARVEL_SECRET";

// The value of the variable (null when it is not set), taken out of the environment: every entry
// of that name is unset and its bytes overwritten with zeros where they lie, so the started-with
// block no longer holds it either. Not thread-safe (as setenv is not): call it before any other
// thread runs.
QByteArray TakeEnvironmentSecret(const char* name);

}  // namespace tarvel
