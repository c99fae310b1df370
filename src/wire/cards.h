#pragma once
// How a card travels in packets: a 32-bit word, least significant byte first.
//   byte 0 low nibble: suit bit (1 diamonds, 2 clubs, 4 hearts, 8 spades; 1 for the jokers)
//   byte 1: rank (3..13 for 3..K, 14 ace, 15 two, 16 small joker, 17 big joker)
//   byte 2: carried unchanged
//   byte 3: the server's number of the physical card, 0..127
// The picture of a card is its CardCode = rank + 16 * BitIndex(suit bit).

#include <cstddef>
#include <cstdint>
#include <optional>

#include "wire/packet.h"
#include "wire/seats.h"

namespace tarvel {

using CardWord = std::int32_t;

namespace suit {
constexpr int kDiamonds = 1;
constexpr int kClubs = 2;
constexpr int kHearts = 4;
constexpr int kSpades = 8;
}  // namespace suit

namespace rank {
constexpr int kThree = 3;
constexpr int kKing = 13;
constexpr int kAce = 14;
constexpr int kTwo = 15;
constexpr int kSmallJoker = 16;
constexpr int kBigJoker = 17;
}  // namespace rank

constexpr int kCardBackCode = 18;
constexpr int kRedAceHeartsCode = 46;
constexpr int kRedAceDiamondsCode = 14;
constexpr int kMaxCardNumber = 127;
constexpr std::size_t kCardWordBytes = 4;
constexpr int kMaxHandCards = 10;  // a hand, and so any list of cards in a packet

constexpr int CardRank(CardWord word) { return (word / 256) % 256; }
constexpr int CardSuitBit(CardWord word) { return word % 16; }
constexpr int CardNumberOf(CardWord word) { return (word >> 24) & 0xFF; }

constexpr CardWord MakeCardWord(int suitBit, int rank, int cardNumber, int byte2 = 0) {
  return static_cast<CardWord>((static_cast<std::uint32_t>(cardNumber & 0x7F) << 24) |
                               (static_cast<std::uint32_t>(byte2 & 0xFF) << 16) |
                               (static_cast<std::uint32_t>(rank & 0xFF) << 8) |
                               static_cast<std::uint32_t>(suitBit & 0x0F));
}

// The index into the card picture table.
constexpr int CardCode(CardWord word) {
  return CardRank(word) + 16 * BitIndex(static_cast<std::uint8_t>(CardSuitBit(word)));
}

// A card word read from a packet is valid only below 2^31 (byte 3 below 0x80).
constexpr bool CardByteIsValid(std::uint8_t highByte) { return highByte < 0x80; }

// The card word at first..first+3, or nullopt when it cannot be a card (byte 3 of 0x80 or
// more, or a field running past the packet).
std::optional<CardWord> ReadCardWord(const Packet& packet, std::size_t first);
void WriteCardWord(Packet& packet, std::size_t first, CardWord word);

// Hand order: higher rank first, then within a rank spades, hearts, clubs, diamonds.
constexpr bool HandOrderBefore(CardWord a, CardWord b) {
  if (CardRank(a) != CardRank(b)) return CardRank(a) > CardRank(b);
  return CardSuitBit(a) > CardSuitBit(b);
}

}  // namespace tarvel
