#pragma once
// Showing cards: one card face on a card image, and a whole hand in hand order.

#include <cstdint>

namespace tarvel {

class Client;

// Whether a card code may be shown: at most 127, and below the card range only the jokers and
// the card back (16, 17, 18) have low bits under 3.
bool CardCodeAllowed(int code);

// Shows face code on element of cardImage0..cardImage3 (group 0..3). A code refused by
// CardCodeAllowed loads nothing: the table is minimised and the lobby restored. A code without
// a picture leaves the element unchanged.
void ShowCardPicture(Client& client, int group, int element, int code);

// Whether own hand slot is picked: its card image is raised above HandBaseTop. The selection
// has no other record; this is the only reader of it.
bool SlotPicked(Client& client, int slot);

// Puts every raised card of the own hand back down on HandBaseTop.
void LowerRaisedCards(Client& client);

// Puts own hand element e down in the hand row at the hand's card size (it keeps its picture
// and visibility).
void PlaceOwnCard(Client& client, int element);

// Rows of cards on the table: a row of count cards spans (0.11 count + 0.39) card units of 90
// pixels (times the scale) on each side of its anchor, and each card shows kCardOverlap of its
// width before the next one covers it.
constexpr double kCardOverlap = 0.22;
constexpr double RowHalfWidth(int count, double scale) {
  return (count * 0.11 + 0.39) * 90.0 * scale;
}

// Sorts slots 0 .. count - 1 of Players[position].Hand into hand order (SortHand; only the
// card words move, each slot keeps its image) and draws them: the own hand in place, the others as
// a row centred on the seat's play anchor.
void SortAndShowCards(Client& client, int position, int count);

}  // namespace tarvel
