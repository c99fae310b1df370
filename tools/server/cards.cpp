/*
 * Builds the 38-card deck, deals it and encodes cards for the wire, and also sorts hands and
 * judges plays. DealCards shuffles a NewDeck, gives the cards fresh numbers from a second
 * permutation and cuts the deck into four hands in seat order. ClassifyPlay reduces a set of cards
 * to a size and a deciding rank, and BeatsTable compares two such shapes.
 */
#include "cards.h"

#include <algorithm>
#include <numeric>

namespace tarvel::server {

CardWord WordOf(const Card& card) { return MakeCardWord(card.suit, card.rank, card.number); }

std::uint8_t RedAceBit(const Card& card) {
  if (card.rank != rank::kAce) return 0;
  if (card.suit == suit::kHearts) return redace::kHearts;
  if (card.suit == suit::kDiamonds) return redace::kDiamonds;
  return 0;
}

std::uint8_t RedAceMask(const std::vector<Card>& cards) {
  std::uint8_t mask = 0;
  for (const Card& c : cards) mask |= RedAceBit(c);
  return mask;
}

std::vector<Card> NewDeck() {
  std::vector<Card> deck;
  deck.reserve(kDeckSize);
  // Ranks kLowestRank..kTwo in four suits make 36 cards, and the two jokers bring the total to 38.
  // Each card's number starts out as its position in the deck.
  for (std::uint8_t r = kLowestRank; r <= rank::kTwo; ++r) {
    for (std::uint8_t s : {suit::kDiamonds, suit::kClubs, suit::kHearts, suit::kSpades}) {
      deck.push_back({s, r, static_cast<std::uint8_t>(deck.size())});
    }
  }
  deck.push_back({suit::kDiamonds, rank::kSmallJoker, static_cast<std::uint8_t>(deck.size())});
  deck.push_back({suit::kDiamonds, rank::kBigJoker, static_cast<std::uint8_t>(deck.size())});
  return deck;
}

DealtCards DealCards(std::mt19937& rng) {
  std::vector<Card> deck = NewDeck();
  std::shuffle(deck.begin(), deck.end(), rng);
  std::array<std::uint8_t, kDeckSize> numbers{};
  std::iota(numbers.begin(), numbers.end(), 0);
  // A second, separate permutation means a card's number does not follow from its rank and suit
  // the way NewDeck's order would.
  std::shuffle(numbers.begin(), numbers.end(), rng);
  for (int i = 0; i < kDeckSize; ++i) deck[i].number = numbers[i];

  DealtCards out;
  std::array<int, kSeats> seats{0, 1, 2, 3};
  std::shuffle(seats.begin(), seats.end(), rng);
  // The two ten-card seats are stored in ascending order.
  out.tenCardSeats = {std::min(seats[0], seats[1]), std::max(seats[0], seats[1])};
  std::size_t next = 0;
  for (int s = 0; s < kSeats; ++s) {
    const bool ten = s == out.tenCardSeats[0] || s == out.tenCardSeats[1];
    const int count = ten ? kLongHand : kShortHand;
    // Two hands of 10 and two of 9 use all 38 cards, so next never runs past the deck.
    out.hands[s].assign(deck.begin() + next, deck.begin() + next + count);
    next += count;
  }
  return out;
}

void SortHand(std::vector<Card>& cards) {
  std::stable_sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) {
    // Order is rank descending, then suit value descending; the stable sort keeps equal cards in
    // their incoming order.
    return a.rank != b.rank ? a.rank > b.rank : a.suit > b.suit;
  });
}

PlayShape ClassifyPlay(const std::vector<Card>& cards) {
  const int n = static_cast<int>(cards.size());
  // No cards, or more than four, gives size 0, which is not a legal play.
  if (n == 0 || n > 4) return {};
  if (n == 2 && cards[0].rank >= rank::kSmallJoker && cards[1].rank >= rank::kSmallJoker) {
    // The joker pair takes the highest rank, so any other pair loses to it.
    return {2, rank::kBigJoker};
  }
  for (const Card& c : cards) {
    if (c.rank != cards[0].rank) return {};
  }
  // Jokers are one of a kind: two of them only ever form the joker pair above.
  if (n > 1 && cards[0].rank >= rank::kSmallJoker) return {};
  return {n, cards[0].rank};
}

bool BeatsTable(const PlayShape& play, const PlayShape& table) {
  if (play.size == 0) return false;
  if (table.size == 0) return true;
  // Example: a pair of kings does not beat a single 9, because the sizes differ.
  return play.size == table.size && play.rank > table.rank;
}

}  // namespace tarvel::server
