/*
 * Carries out the hide mode's transitions on the Table. HideChange is what writes a HideFlag's
 * value here, and each transition sets its flags together.
 */
#include "client/table/hidemode.h"

#include "client/table/table.h"

namespace tarvel {

class HideChange {
 public:
  static void Set(HideFlag& flag, bool value) { flag.value_ = value; }
};

namespace hidemode {

void Entered(Table& t) {
  HideChange::Set(t.HideKeyPressed, true);
  HideChange::Set(t.HiddenMode, true);
  HideChange::Set(t.QuickAnswers, true);
  t.TurnSeconds = 0;
}

void Restored(Table& t) {
  // A restore with no pressed hide key returns at once. QuickAnswers set by auto-play and the turn
  // length are then kept.
  if (!t.HideKeyPressed) return;
  HideChange::Set(t.HideKeyPressed, false);
  HideChange::Set(t.HiddenMode, false);
  HideChange::Set(t.QuickAnswers, false);
  t.TurnSeconds = kRestoredTurnSeconds;
}

void Cleared(Table& t) {
  HideChange::Set(t.HiddenMode, false);
  HideChange::Set(t.QuickAnswers, false);
}

void TableClosed(Table& t) { HideChange::Set(t.HideKeyPressed, false); }

void QuickAnswersOn(Table& t) { HideChange::Set(t.QuickAnswers, true); }

}  // namespace hidemode
}  // namespace tarvel
