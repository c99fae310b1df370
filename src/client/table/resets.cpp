#include "client/table/resets.h"

#include "client/client.h"
#include "client/ui/tablereset.h"

namespace tarvel {
namespace {

void EmptyHands(Client& client) {
  Table& t = client.table;
  for (PlayerRecord& p : t.Players) {
    p.CardCount = 0;
    for (HandSlot& slot : p.Hand) slot.Picture = -1;
  }
  t.SeatsSeen = 0;
  t.FinishedCount = 0;
  phase::DealEnded(t);
}

}  // namespace

void ResetForNextDeal(Client& client) {
  EmptyHands(client);
  // Nothing waiting in the rings is stale: it came after the settlement (or the seating) that
  // opened the continue button: ready marks, seat changes, chat, the next deal.
  client.transport.RestartRings();
}

void PrepareNextDeal(Client& client) {
  Table& table = client.table;
  if (table.TablePrepared) return;
  ResetTable(client);
  ResetForNextDeal(client);
  phase::TablePrepared(table);
}

void ResetOnLeave(Client& client) {
  EmptyHands(client);
  client.table.DealCount = 0;
}

}  // namespace tarvel
