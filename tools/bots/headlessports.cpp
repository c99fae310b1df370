#include "bots/headlessports.h"

#include <algorithm>

namespace tarvel::bots {

BotHost::BotHost(int speed) : speed_(std::max(1, speed)) {}

QString BotHost::ProgramFolder() const { return folder_.path(); }

void BotHost::ShowMessage(const QString& text, const QString& title, Callback onDismissed) {
  messages_.push_back(title + QStringLiteral(": ") + text);
  // Closed by nobody in particular, as soon as the event loop turns.
  QtHost::RunLater(0, [onDismissed] {
    if (onDismissed) onDismissed();
  });
}

void BotHost::StartTimer(const QString& name, int intervalMs) {
  QtHost::StartTimer(name, Scaled(intervalMs));
}

std::uint64_t BotHost::RunLater(int delayMs, Callback callback) {
  return QtHost::RunLater(Scaled(delayMs), std::move(callback));
}

int BotHost::Scaled(int ms) const { return ms <= 0 ? ms : std::max(1, ms / speed_); }

}  // namespace tarvel::bots
