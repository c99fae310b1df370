/*
 * Pins down the phase transitions on Table. Each transition is applied to a cleared table and to
 * one with all four flags set. The result must be exactly the expected HandInProgress,
 * TablePrepared, MyTurnToPlay and PlayControlsShown. The static_assert keeps PhaseFlag from taking
 * a bool, so these transitions are the only way to change the flags. A second test checks what
 * DealStarted does to OwnTurnLeads and PrevTrickShowable.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "client/table/table.h"

namespace tarvel::testing {
namespace {

// Only the transitions change the flags.
static_assert(!std::is_assignable_v<PhaseFlag&, bool>);

// Gathers the four flags so one defaulted comparison checks them all together.
struct Flags {
  bool hand, prepared, turn, controls;
  friend bool operator==(const Flags&, const Flags&) = default;
};

Flags Of(const Table& t) {
  return {t.HandInProgress, t.TablePrepared, t.MyTurnToPlay, t.PlayControlsShown};
}

TEST(Phase, EachTransitionSetsItsFlagsAndLeavesTheOthers) {
  struct Case {
    const char* name;
    void (*transition)(Table&);
    Flags fromClear, fromSet;
  };
  // fromClear shows what a transition sets and fromSet what it clears. For example, DealEnded only
  // clears HandInProgress.
  const Case cases[] = {
      {"DealStarted", phase::DealStarted, {true, false, false, false}, {true, true, true, false}},
      {"TurnOpened",
       [](Table& t) { phase::TurnOpened(t, false); },
       {false, false, true, true},
       {true, true, true, true}},
      {"ControlsClosed",
       phase::ControlsClosed,
       {false, false, false, false},
       {true, true, true, false}},
      {"TurnClosed", phase::TurnClosed, {false, false, false, false}, {true, true, false, false}},
      {"DealEnded", phase::DealEnded, {false, false, false, false}, {false, true, true, true}},
      {"DealSettled", phase::DealSettled, {false, false, false, false}, {false, false, true, true}},
      {"TablePrepared",
       phase::TablePrepared,
       {false, true, false, false},
       {true, true, true, true}},
      {"SeatVacated", phase::SeatVacated, {false, false, false, false}, {true, false, true, true}},
      {"TableClosed", phase::TableClosed, {false, false, false, false}, {false, false, true, true}},
  };
  for (const Case& c : cases) {
    Table clear;
    c.transition(clear);
    EXPECT_EQ(Of(clear), c.fromClear) << c.name;
    Table set;
    // DealStarted clears PlayControlsShown, so it must run before TurnOpened for all four flags to
    // end up set.
    phase::DealStarted(set);
    phase::TablePrepared(set);
    phase::TurnOpened(set, true);
    c.transition(set);
    EXPECT_EQ(Of(set), c.fromSet) << c.name;
  }
}

TEST(Phase, ADealStartsWithoutAnOpenLeadAndWithThePreviousTrickShowable) {
  Table t;
  phase::TurnOpened(t, true);
  EXPECT_TRUE(t.OwnTurnLeads);
  t.PrevTrickShowable = false;
  phase::DealStarted(t);
  EXPECT_FALSE(t.OwnTurnLeads);
  EXPECT_TRUE(t.PrevTrickShowable);
  EXPECT_TRUE(t.MyTurnToPlay) << "a deal does not take a turn away";
  EXPECT_FALSE(t.PlayControlsShown);
}

}  // namespace
}  // namespace tarvel::testing
