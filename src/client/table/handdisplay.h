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

// Sorts slots 0 .. count - 1 of Players[position].Hand into hand order (SortHand; only the
// card words move, each slot keeps its image) and draws them: the own hand in place, the others as
// a row centred on the seat's play anchor.
void SortAndShowCards(Client& client, int position, int count);

}  // namespace tarvel
