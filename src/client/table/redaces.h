#pragma once
// The revealed red aces: the ace of hearts and the ace of diamonds shown as full-size card faces
// (at every scale) in the two-element group of the seat that holds them, imgHongA for the own
// seat and imgLiangCard1..3 for the others. The declarations reveal them one by one, the
// settlement all at once.

#include <cstdint>

namespace tarvel {

class Client;

// Shows the aces of a red-ace mask (1 hearts, 2 diamonds, 3 both) at position 0..3: one ace in
// element 0; both with the ace of diamonds in element 0 and the ace of hearts in element 1. Each
// element is placed, brought to the front, disabled and made visible. A mask of 0 (or a position
// outside 0..3) shows nothing.
void ShowRedAces(Client& client, int position, std::uint8_t mask);

// Shows the ace of card code at element (0 or 1) of the position's group, placed as the single
// ace or as one of two (bothShown).
void ShowRevealedAce(Client& client, int position, int element, int code, bool bothShown);

}  // namespace tarvel
