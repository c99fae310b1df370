#include "client/table/hidemode.h"

#include "client/table/table.h"

namespace tarvel::hidemode {

void Entered(Table& t) {
  t.HideKeyPressed = true;
  t.HiddenMode = true;
  t.QuickAnswers = true;
  t.TurnSeconds = 0;
}

void Restored(Table& t) {
  if (!t.HideKeyPressed) return;
  t.HideKeyPressed = false;
  t.HiddenMode = false;
  t.QuickAnswers = false;
  t.TurnSeconds = kRestoredTurnSeconds;
}

void Cleared(Table& t) {
  t.HiddenMode = false;
  t.QuickAnswers = false;
}

void TableClosed(Table& t) { t.HideKeyPressed = false; }

}  // namespace tarvel::hidemode
