#pragma once
// The turn alert: when a turn of the player's opens (a play, or a declaration prompt for the own
// seat) while the table window is minimised or not the active window, the desktop is asked for
// their attention and, where it has notifications, told the room and the seconds left. Not while
// the table answers by itself (hidden or in auto-play), and not when the player switched it off
// in the settings window; that choice is kept between runs.

#include <QString>

namespace tarvel {

class Client;

namespace setting {
inline const QString kTurnAlert = QStringLiteral("turnAlert");
}

class TurnAlert {
 public:
  enum class Turn { Play, Declaration };

  explicit TurnAlert(Client& client) : client_(client) {}

  void TurnOpened(Turn turn, int seconds);
  bool Enabled() const;
  void SetEnabled(bool on);

 private:
  Client& client_;
};

}  // namespace tarvel
