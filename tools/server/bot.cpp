#include "bot.h"

#include <map>

namespace tarvel::server {
namespace {

constexpr int kHeavenDeclareStrength = 2;
constexpr int kDeclareStrength = 3;
constexpr int kLoneStrength = 6;

// Cards by rank, lowest rank first.
std::map<int, std::vector<Card>> Groups(const std::vector<Card>& hand) {
  std::map<int, std::vector<Card>> groups;
  for (const Card& c : hand) groups[c.rank].push_back(c);
  return groups;
}

std::vector<Card> Jokers(const std::vector<Card>& hand) {
  std::vector<Card> out;
  for (const Card& c : hand) {
    if (c.rank >= kSmallJoker) out.push_back(c);
  }
  return out;
}

}  // namespace

int HighCards(const std::vector<Card>& cards) {
  int n = 0;
  for (const Card& c : cards) n += c.rank >= kRankAce ? 1 : 0;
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
      return HighCards(cards) >= kHeavenDeclareStrength + (offer == Word::HeavenLone ? 1 : 0);
    case Word::LoneDeclare:
      return HighCards(cards) >= kLoneStrength;
    default:
      return false;
  }
}

std::vector<Card> ChooseLead(const std::vector<Card>& hand) {
  const auto groups = Groups(hand);
  for (const auto& [rank, cards] : groups) {
    if (rank < kSmallJoker) return cards;
  }
  const std::vector<Card> jokers = Jokers(hand);
  if (jokers.size() == 2) return jokers;
  return hand.empty() ? std::vector<Card>{} : std::vector<Card>{hand.front()};
}

std::optional<std::vector<Card>> ChooseFollow(const std::vector<Card>& hand, PlayShape table,
                                              bool partnerWinning) {
  const auto groups = Groups(hand);
  std::optional<std::vector<Card>> exact;
  std::optional<std::vector<Card>> broken;
  for (const auto& [rank, cards] : groups) {
    if (rank <= table.rank || static_cast<int>(cards.size()) < table.size) continue;
    std::vector<Card> pick(cards.begin(), cards.begin() + table.size);
    if (!BeatsTable(ClassifyPlay(pick), table)) continue;
    if (static_cast<int>(cards.size()) == table.size) {
      if (!exact) exact = pick;
    } else if (!broken) {
      broken = pick;
    }
  }
  std::optional<std::vector<Card>> choice = exact ? exact : broken;
  const std::vector<Card> jokers = Jokers(hand);
  if (!choice && table.size == 2 && jokers.size() == 2 &&
      (table.rank >= kRankAce || hand.size() <= 4)) {
    choice = jokers;
  }
  if (!choice) return std::nullopt;
  const bool goesOut = choice->size() == hand.size();
  if (partnerWinning && !goesOut) return std::nullopt;
  // High cards are not spent on a low trick early in the deal.
  if (!goesOut && !partnerWinning && choice->front().rank >= kRankTwo && table.rank < 11 &&
      hand.size() > 6) {
    return std::nullopt;
  }
  return choice;
}

}  // namespace tarvel::server
