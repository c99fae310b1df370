#pragma once
// Which voice set each seated player speaks with: one of four per gender, never the same set
// twice within a gender at one table.

namespace tarvel {

class Client;

// Gives every seated player a voice set; seeded from the time of day, as the table fills.
void AssignVoices(Client& client);

// A player who sits down after the voices were given out gets a set no other player of the same
// gender uses.
void AssignLateVoice(Client& client, int position);

}  // namespace tarvel
