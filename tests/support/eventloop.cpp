/*
 * Runs Qt events in rounds of up to 20 ms until done() holds; done() is checked once more after
 * the deadline.
 */
#include "support/eventloop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace tarvel::testing {

bool WaitFor(const std::function<bool()>& done, int deadlineMs) {
  QDeadlineTimer deadline(deadlineMs);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return done();
}

}  // namespace tarvel::testing
