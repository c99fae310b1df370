#include "client/table/hints.h"

#include <array>

namespace tarvel {
namespace {

constexpr int kMaxRun = 4;  // the largest combination of one rank

// The hand's ranks from its lowest card: R[i] is the rank of slot count - 1 - i. Entries past
// the hand are 0, which no card has.
struct Ranks {
  explicit Ranks(std::span<const CardWord> hand)
      : count(static_cast<int>(std::min<std::size_t>(hand.size(), kMaxHandCards))) {
    for (int i = 0; i < count; ++i) r[static_cast<std::size_t>(i)] = CardRank(hand[count - 1 - i]);
  }
  int operator[](int i) const {
    return i >= 0 && i < kMaxHandCards ? r[static_cast<std::size_t>(i)] : 0;
  }
  int SlotOf(int i) const { return count - 1 - i; }
  std::array<int, kMaxHandCards> r{};
  int count;
};

HintChoice Raise(const Ranks& ranks, int first, int size, int cursor) {
  HintChoice choice{HintChoice::Action::Raise, {}, cursor};
  for (int i = first; i < first + size; ++i) choice.slots.push_back(ranks.SlotOf(i));
  return choice;
}

HintChoice Pass(int cursor) { return {HintChoice::Action::Pass, {}, cursor}; }

bool Candidate(const Ranks& r, int k, int size, int beat) {
  switch (size) {
    case 1:
      return r[k] > beat;
    case 2:
      return (r[k] == r[k + 1] && r[k] > beat) || (r[k] > rank::kTwo && r[k + 1] > rank::kTwo);
    default:
      for (int i = 1; i < size; ++i)
        if (r[k + i] != r[k]) return false;
      return r[k] > beat;
  }
}

}  // namespace

HintChoice HintLead(std::span<const CardWord> hand, int cursor) {
  const Ranks r(hand);
  const int k = cursor;
  if (k < 0 || k > r.count - 1) return {HintChoice::Action::Nothing, {}, cursor};
  // A run may reach the highest card of a full hand, so a pair of twos is proposed together.
  int g = 1;
  while (g < kMaxRun && k + g < r.count && r[k + g] == r[k]) ++g;
  return Raise(r, k, g, k + g == r.count ? 0 : k + g);
}

HintChoice HintFollow(int tableType, std::span<const TableCard> tableCards,
                      std::span<const CardWord> hand, int cursor) {
  const int s = tableType;
  if (s < 1 || s > kMaxRun || tableCards.empty()) return Pass(cursor);
  const Ranks r(hand);
  const int beat = TableCardRank(tableCards[0]);
  // The joker pair on the table: nothing beats it.
  if (s == 2 && (tableCards.size() < 2 || TableCardRank(tableCards[1]) != beat))
    return Pass(cursor);
  if (r.count < s) return Pass(cursor);
  for (int k = std::max(cursor, 0); k <= r.count - s; ++k) {
    if (Candidate(r, k, s, beat)) return Raise(r, k, s, k >= r.count - s ? 0 : k + s);
  }
  if (cursor == 0) return Pass(cursor);
  return {HintChoice::Action::Nothing, {}, 0};
}

}  // namespace tarvel
