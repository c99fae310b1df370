/*
 * Decides whether a newly opened turn should raise a desktop notification with the room name and
 * seconds left, and keeps the player's on/off choice in the host's settings under kTurnAlert.
 */
#include "client/ui/turnalert.h"

#include "client/client.h"

namespace tarvel {
namespace {

const QString kOff = QStringLiteral("0");
const QString kOn = QStringLiteral("1");

}  // namespace

// Only the stored value "0" switches the alert off; any other stored value reads as on.
bool TurnAlert::Enabled() const { return client_.host.Setting(setting::kTurnAlert) != kOff; }

void TurnAlert::SetEnabled(bool on) {
  client_.host.SetSetting(setting::kTurnAlert, on ? kOn : kOff);
}

void TurnAlert::TurnOpened(Turn turn, int seconds) {
  const Table& t = client_.table;
  if (t.HiddenMode || t.AutoPlayMode || !Enabled()) return;
  MainFormWindow& main = client_.screen.MainForm();
  // An active table window that is not minimised gets no alert.
  if (main.active && main.state != WindowState::Minimized) return;
  main.alertPending = true;
  const QString what =
      turn == Turn::Play ? QStringLiteral("轮到你出牌") : QStringLiteral("轮到你叫牌");
  client_.host.Notify(QStringLiteral("Tarvel · %1").arg(client_.launch.RoomName),
                      QStringLiteral("%1，还有 %2 秒").arg(what).arg(seconds));
}

}  // namespace tarvel
