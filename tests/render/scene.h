#pragma once
// A table in the middle of a deal, brought about as a player's client gets there: start-up for
// a screen, four PlayerJoin messages and the two Deal messages through the client's handlers,
// then a trick in progress and the own turn.

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/ui/mainform.h"

namespace tarvel {
class TableWindow;
}

namespace tarvel::testing {

class Harness;

// The seats of the dealt table: the own seat is seat bit 2; seat bit 4 sits left, 8 top, 1 right.
namespace scene {
constexpr std::uint8_t kOwn = 2, kLeft = 4, kTop = 8, kRight = 1;
}

// The table window on a screen, seated (Harness::SeatTable, own seat scene::kOwn) and dealt ten
// own cards (Qs Qh 7c bj 9d Js 2c 2d 9s Ad; the top seat holds ten too), as a deal's rounds
// begin.
void DealtTable(Harness& h, QSize screen);

// Renders the table window and saves it as RenderDir()/<name>_<width>x<height>.png.
QImage SaveRender(TableWindow& window, const QString& name, QSize screen);

// Each control (a group and an element of the table window) is shown, and the image holds its
// picture where the model puts it (mean mismatch below limit): nothing covers it.
void ExpectUncovered(Harness& h, TableWindow& window, const QImage& image,
                     const std::vector<std::pair<mainform::Id, int>>& controls, double limit = 8.0);

// The own seat is seat bit 2; the right seat (bit 1) and the player hold ten cards.
void PlayMidDealTable(Harness& h, QSize screen);

// A test name for a screen size: "w1024h768".
std::string ScreenName(QSize screen);

// Where the renders go: $TARVEL_RENDER_DIR, else build/render (created when missing).
QString RenderDir();

}  // namespace tarvel::testing
