#include "client/table/resets.h"

#include "client/client.h"

namespace tarvel {

void ResetForNextDeal(Client& client) {
  client.table.HandInProgress = false;
  client.transport.ResetRings();
}

void ResetOnLeave(Client& client) { client.table.HandInProgress = false; }

}  // namespace tarvel
