/*
 * Applies each deal event to the Table's phase flags through PhaseChange, which writes a
 * PhaseFlag's value. PrevTrickShowable and OwnTurnLeads are plain fields set alongside them.
 */
#include "client/table/phase.h"

#include "client/table/table.h"

namespace tarvel {

class PhaseChange {
 public:
  static void Set(PhaseFlag& flag, bool value) { flag.value_ = value; }
};

namespace phase {

void DealStarted(Table& t) {
  PhaseChange::Set(t.HandInProgress, true);
  // A new deal starts with the play controls down, and only TurnOpened raises them.
  PhaseChange::Set(t.PlayControlsShown, false);
  t.PrevTrickShowable = true;
  t.OwnTurnLeads = false;
}

void TurnOpened(Table& t, bool leads) {
  PhaseChange::Set(t.MyTurnToPlay, true);
  PhaseChange::Set(t.PlayControlsShown, true);
  t.OwnTurnLeads = leads;
}

void ControlsClosed(Table& t) { PhaseChange::Set(t.PlayControlsShown, false); }

void TurnClosed(Table& t) {
  PhaseChange::Set(t.MyTurnToPlay, false);
  PhaseChange::Set(t.PlayControlsShown, false);
}

void DealEnded(Table& t) { PhaseChange::Set(t.HandInProgress, false); }

void DealSettled(Table& t) {
  // Settling and closing both end the deal and clear TablePrepared, so the next PrepareNextDeal
  // resets the table again.
  DealEnded(t);
  PhaseChange::Set(t.TablePrepared, false);
}

void TablePrepared(Table& t) { PhaseChange::Set(t.TablePrepared, true); }

void SeatVacated(Table& t) { PhaseChange::Set(t.TablePrepared, false); }

void TableClosed(Table& t) {
  DealEnded(t);
  PhaseChange::Set(t.TablePrepared, false);
}

}  // namespace phase
}  // namespace tarvel
