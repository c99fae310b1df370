#pragma once
// The deal: two Deal messages per hand. The first brings three own cards and names the two
// seats dealt a tenth card; the second brings the rest of the own hand.

#include <cstddef>
#include <cstdint>

#include "wire/packet.h"

namespace tarvel {

class Client;

namespace deal {
constexpr std::size_t kRound = 8;  // 3 in the first message of a deal
constexpr std::uint8_t kFirstRound = 3;
constexpr std::size_t kTenthSeatA = 10;
constexpr std::size_t kTenthSeatB = 11;
constexpr std::size_t kCards = 16;
constexpr int kFirstCards = 3;
}  // namespace deal

// Prepares the table for a deal and shows the message's cards. A message with a card that
// cannot be read is dropped without touching the table.
void HandleDeal(Client& client, const Packet& packet);

// Stores and draws the cards of one Deal message.
void ReceiveDeal(Client& client, const Packet& packet);

}  // namespace tarvel
