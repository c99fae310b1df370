#pragma once
// The deal: two Deal messages per hand. The first brings three own cards and names the two
// seats dealt a tenth card; the second brings the rest of the own hand.

#include "wire/packet.h"

namespace tarvel {

class Client;

// Prepares the table for a deal and shows the message's cards. A message with a card that
// cannot be read is dropped without touching the table.
void HandleDeal(Client& client, const Packet& packet);

// Stores and draws the cards of one Deal message.
void ReceiveDeal(Client& client, const Packet& packet);

}  // namespace tarvel
