#pragma once
// TEMPORARY: a stand-in for the helper the action bar's branch is landing; removed at the merge.
#include <algorithm>

#include "client/client.h"
#include "client/table/handdisplay.h"

namespace tarvel {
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
}  // namespace tarvel
