#pragma once
// A table in the middle of a deal, brought about as a player's client gets there: start-up for
// a screen, four PlayerJoin messages and the two Deal messages through the client's handlers,
// then a trick in progress and the own turn.

#include <QSize>
#include <QString>
#include <string>

namespace tarvel::testing {

class Harness;

// The own seat is seat bit 2; the right seat (bit 1) and the player hold ten cards.
void PlayMidDealTable(Harness& h, QSize screen);

// A test name for a screen size: "w1024h768".
std::string ScreenName(QSize screen);

// Where the renders go: $TARVEL_RENDER_DIR, else build/render (created when missing).
QString RenderDir();

}  // namespace tarvel::testing
