#pragma once
// TEMPORARY: stand-ins for helpers other branches are landing; removed at the merge.
#include <algorithm>

#include "client/client.h"
#include "client/table/handdisplay.h"

namespace tarvel {
inline bool Seated(Client& client, int position) {
  if (position < 0 || position >= kSeats) return false;
  return !client.screen.MainForm()(mainform::Nid, position).caption.isEmpty();
}
inline bool SlotPicked(Client& client, int slot) { return SlotSelected(client, slot); }
inline void LowerRaisedCards(Client& client) {
  const PlayerRecord& own = client.table.Players[0];
  ControlArray& cards = client.screen.MainForm()[mainform::cardImage0];
  const int count = std::clamp<int>(own.CardCount, 0, kHandSlots);
  for (int i = 0; i < count; ++i) {
    const int e = own.Hand[static_cast<std::size_t>(i)].Picture;
    if (!cards.Loaded(e)) continue;
    Control& c = cards[e];
    if (c.top < client.table.HandBaseTop) c.top = client.table.HandBaseTop;
  }
}
namespace phase {
inline void TurnOpened(Table& t, bool leads) {
  t.MyTurnToPlay = true;
  t.PlayControlsShown = true;
  t.OwnTurnLeads = leads;
}
inline void ControlsClosed(Table& t) { t.PlayControlsShown = false; }
inline void TurnClosed(Table& t) {
  t.MyTurnToPlay = false;
  t.PlayControlsShown = false;
}
}  // namespace phase
}  // namespace tarvel
