#pragma once
// For tests over real sockets and processes, which need real time: the Qt event loop runs until
// a condition holds.

#include <functional>

namespace tarvel::testing {

constexpr int kRealIoDeadlineMs = 15000;

// Processes Qt events until done() holds or the deadline passes; returns done().
bool WaitFor(const std::function<bool()>& done, int deadlineMs = kRealIoDeadlineMs);

}  // namespace tarvel::testing
