#pragma once
// The hide key's mode: the table window goes down with the lobby and the table answers for the
// player at once, until the window is restored. Its flags (HideKeyPressed, HiddenMode,
// QuickAnswers) and the turn length it takes away change here only.

namespace tarvel {

class Table;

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

}  // namespace hidemode
}  // namespace tarvel
