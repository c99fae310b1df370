/*
 * Answers seat questions from the table window's own controls, and empties seats on both the
 * window and the Table model. Seated and ReadyShown return false for positions outside
 * 0..kSeats-1. ClearAllSeats clears each position's display and ready mark, then its name, seat
 * bit and player information.
 */
#include "client/table/seats.h"

#include "client/client.h"

namespace tarvel {

bool Seated(Client& client, int position) {
  if (position < 0 || position >= kSeats) return false;
  return !client.screen.MainForm()(mainform::Nid, position).caption.isEmpty();
}

bool ReadyShown(Client& client, int position) {
  if (position < 0 || position >= kSeats) return false;
  return client.screen.MainForm()(mainform::OK, position).visible;
}

void ClearSeatDisplay(Client& client, int k) {
  MainFormWindow& main = client.screen.MainForm();
  main(mainform::Tou, k).picture = 0;
  for (const mainform::Id& label : {mainform::Nid, mainform::Cash, mainform::Level}) {
    main(label, k).caption.clear();
  }
}

void ClearAllSeats(Client& client) {
  Table& table = client.table;
  MainFormWindow& main = client.screen.MainForm();
  for (int k = 0; k < kSeats; ++k) {
    ClearSeatDisplay(client, k);
    main(mainform::OK, k).visible = false;
    PlayerRecord& player = table.Players[static_cast<std::size_t>(k)];
    player.Name.clear();
    player.SeatBit = 0;
    ClearPlayerInfo(table.PlayerInfo[static_cast<std::size_t>(k)]);
  }
  // Reset only after the loop, so the count and voice flag match positions that are all empty now.
  table.SeatedCount = 0;
  table.VoicesAssigned = false;
}

}  // namespace tarvel
