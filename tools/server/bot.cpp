/*
 * Makes the computer player's choices from the cards its seat holds, with no state kept between
 * calls. TakesOffer counts the hand's high cards against a threshold for each offered word.
 * ChooseLead and ChooseFollow count cards by rank and pull whole or partial groups out of the
 * hand, using ClassifyPlay and BeatsTable from cards.h to check that a follow is legal.
 */
#include "bot.h"

#include <algorithm>
#include <array>

namespace tarvel::server {
namespace {

// Thresholds on HighCards: 2 for 天宣 (3 for HeavenLone, which adds one), 3 for a plain declare, 6
// for a lone declare.
constexpr int kHeavenDeclareStrength = 2;
constexpr int kDeclareStrength = 3;
constexpr int kLoneStrength = 6;

// How many cards of each rank a hand holds, indexed by rank.
using RankCounts = std::array<int, rank::kBigJoker + 1>;

RankCounts CountRanks(const std::vector<Card>& hand) {
  RankCounts counts{};
  for (const Card& c : hand) {
    // A rank past the array's end is skipped rather than indexed.
    if (static_cast<std::size_t>(c.rank) < counts.size()) ++counts[c.rank];
  }
  return counts;
}

// The first n cards of one rank, in the hand's order.
std::vector<Card> OfRank(const std::vector<Card>& hand, int rank, int n) {
  std::vector<Card> out;
  out.reserve(static_cast<std::size_t>(n));
  for (const Card& c : hand) {
    // The loop stops once n cards are collected; with fewer than n of that rank it returns only
    // what the hand has.
    if (static_cast<int>(out.size()) == n) break;
    if (c.rank == rank) out.push_back(c);
  }
  return out;
}

std::vector<Card> Jokers(const std::vector<Card>& hand) {
  std::vector<Card> out;
  for (const Card& c : hand) {
    // This catches both jokers, small and big.
    if (c.rank >= rank::kSmallJoker) out.push_back(c);
  }
  return out;
}

}  // namespace

int HighCards(const std::vector<Card>& cards) {
  int n = 0;
  for (const Card& c : cards) n += c.rank >= rank::kAce ? 1 : 0;
  return n;
}

bool TakesOffer(Word offer, const std::vector<Card>& cards) {
  switch (offer) {
    case Word::Follow:
    case Word::HeavenFollow:
      return true;  // 跟 costs nothing and makes a 天宣 count
    case Word::Declare:
      return HighCards(cards) >= kDeclareStrength;
    case Word::HeavenDeclare:
    case Word::HeavenLone:
      // HeavenLone needs one card more than HeavenDeclare: 3 against 2.
      return HighCards(cards) >= kHeavenDeclareStrength + (offer == Word::HeavenLone ? 1 : 0);
    case Word::LoneDeclare:
      return HighCards(cards) >= kLoneStrength;
    default:
      return false;
  }
}

std::vector<Card> ChooseLead(const std::vector<Card>& hand) {
  const RankCounts counts = CountRanks(hand);
  // The scan runs from the lowest rank up and stops before the jokers; for example a hand of two
  // 7s and a king leads both 7s.
  for (int r = kLowestRank; r < rank::kSmallJoker; ++r) {
    if (counts[r] > 0) return OfRank(hand, r, counts[r]);
  }
  const std::vector<Card> jokers = Jokers(hand);
  // The two jokers lead together only once nothing else is left; otherwise a lone joker goes out
  // as a single.
  if (jokers.size() == 2) return jokers;
  return hand.empty() ? std::vector<Card>{} : std::vector<Card>{hand.front()};
}

std::optional<std::vector<Card>> ChooseFollow(const std::vector<Card>& hand, PlayShape table,
                                              bool partnerWinning) {
  const RankCounts counts = CountRanks(hand);
  std::optional<std::vector<Card>> exact;
  std::optional<std::vector<Card>> broken;
  // On a lead table.rank is 0, so the scan starts at kLowestRank. The loop ends at the first exact
  // match.
  for (int r = std::max<int>(table.rank + 1, kLowestRank); r <= rank::kBigJoker && !exact; ++r) {
    // Once a candidate that splits a group is held, larger groups are skipped, so broken keeps the
    // lowest such rank. Example: against a pair of 9s, a hand with three 10s and two jacks first
    // stores two 10s as broken, then takes both jacks as exact.
    if (counts[r] < table.size || (counts[r] > table.size && broken)) continue;
    std::vector<Card> pick = OfRank(hand, r, table.size);
    // This also drops picks that ClassifyPlay calls illegal, such as one joker rank counted as a
    // pair.
    if (!BeatsTable(ClassifyPlay(pick), table)) continue;
    (counts[r] == table.size ? exact : broken) = std::move(pick);
  }
  // A rank held in exactly the table's size is preferred to breaking a larger group.
  std::optional<std::vector<Card>> choice = exact ? exact : broken;
  const std::vector<Card> jokers = Jokers(hand);
  // The joker pair only follows a pair of rank A or above, or when four or fewer cards remain.
  if (!choice && table.size == 2 && jokers.size() == 2 &&
      (table.rank >= rank::kAce || hand.size() <= 4)) {
    choice = jokers;
  }
  if (!choice) return std::nullopt;
  const bool goesOut = choice->size() == hand.size();
  if (partnerWinning && !goesOut) return std::nullopt;
  // High cards are not spent on a low trick early in the deal.
  if (!goesOut && !partnerWinning && choice->front().rank >= rank::kTwo && table.rank < 11 &&
      hand.size() > 6) {
    return std::nullopt;
  }
  return choice;
}

}  // namespace tarvel::server
