#pragma once
// The deal: two Deal messages per hand. The first brings three own cards and names the two
// seats dealt a tenth card; the second brings the rest of the own hand.

#include "wire/dealmessages.h"

namespace tarvel {

class Client;

// Prepares the table for a deal and shows the message's cards.
void OnDeal(Client& client, const msg::Deal& message);

// Stores and draws the cards of one Deal message.
void ReceiveDeal(Client& client, const msg::Deal& message);

}  // namespace tarvel
