#pragma once
// Cards, the 38-card deck, dealing and the shape of a play. Pure values and functions.

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "wire/cards.h"
#include "wire/dealmessages.h"

namespace tarvel::server {

// The lowest rank of the deck: 7..2 in four suits and the two jokers.
constexpr std::uint8_t kLowestRank = 7;
constexpr int kDeckSize = 38;
constexpr int kShortHand = 9;
constexpr int kLongHand = 10;
constexpr int kFirstCards = 3;  // dealt in the first Deal message

struct Card {
  std::uint8_t suit = 0;    // suit bit; 1 for the jokers
  std::uint8_t rank = 0;    // 7..15, 16 small joker, 17 big joker
  std::uint8_t number = 0;  // the server's number for this physical card this deal
  friend bool operator==(const Card&, const Card&) = default;
};

// The word a card travels as: suit, rank, 0, number (least significant byte first).
CardWord WordOf(const Card& card);

// Red-ace bit of one card (0 when it is no red ace), and of a set of cards.
std::uint8_t RedAceBit(const Card& card);
std::uint8_t RedAceMask(const std::vector<Card>& cards);

// 7..2 in four suits and the two jokers, numbered 0..37.
std::vector<Card> NewDeck();

struct DealtCards {
  // hands[s] in dealing order: the first three go out in the first Deal message.
  std::array<std::vector<Card>, kSeats> hands;
  std::array<int, 2> tenCardSeats{};
};

// Shuffles a fresh deck, numbers the cards with a fresh permutation and gives two random seats
// ten cards, the others nine.
DealtCards DealCards(std::mt19937& rng);

// Highest rank first, then spades, hearts, clubs, diamonds: the order hands are shown in.
void SortHand(std::vector<Card>& cards);

// The shape of a play: its size (0 = not a legal combination) and the rank that decides it.
struct PlayShape {
  int size = 0;
  int rank = 0;
  friend bool operator==(const PlayShape&, const PlayShape&) = default;
};

// A single, or two to four cards of one rank, or the two jokers (a pair that beats every pair).
PlayShape ClassifyPlay(const std::vector<Card>& cards);
// A lead (table.size == 0) takes any legal play; a follow needs the same size, higher rank.
bool BeatsTable(const PlayShape& play, const PlayShape& table);

}  // namespace tarvel::server
