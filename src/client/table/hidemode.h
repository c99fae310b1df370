#pragma once
// The hide key's mode: the table window goes down with the lobby and the table answers for the
// player at once, until the window is restored. Its flags (HideKeyPressed, HiddenMode,
// QuickAnswers) and the turn length it takes away change here only.

#include "client/ownedflag.h"

namespace tarvel {

class Table;
class HideChange;
// A flag of the hide mode: reads as a bool, set only by the transitions of this header.
using HideFlag = OwnedFlag<HideChange>;

namespace hidemode {

// The turn length a restore gives back.
constexpr int kRestoredTurnSeconds = 10;

// The hide key was pressed: hidden, answers at once, no turn time.
void Entered(Table& table);
// The window was restored: a mode the hide key began ends; any other restore changes nothing.
void Restored(Table& table);
// The client starts: not hidden, no quick answers.
void Cleared(Table& table);
// The table was closed: a later restore has no hide key left to undo.
void TableClosed(Table& table);
// Auto-play: the table answers at once, without hiding anything.
void QuickAnswersOn(Table& table);

}  // namespace hidemode
}  // namespace tarvel
