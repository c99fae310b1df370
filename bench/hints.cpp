// Rates of the follow hint and the play check, the two rules that run on every click: the
// follow hint over every play that can lie on the table (every single, pair, joker pair, three
// and four of a kind of the 38-card deck), each against many random hands, walking the hint's
// whole cycle of proposals. Every proposal is checked against the table with the play check, so
// the run also shows that the hint never proposes a play the check refuses. The baseline,
// measured in the same run, is the play check of one selection.
//
//   build/bin/bench_hints [hands] [seed]

#include "client/table/hints.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "client/table/playcheck.h"

namespace {

using namespace tarvel;
using Clock = std::chrono::steady_clock;

constexpr int kLowestRank = 7;
constexpr int kSuits[] = {suit::kDiamonds, suit::kClubs, suit::kHearts, suit::kSpades};

std::vector<CardWord> Deck() {
  std::vector<CardWord> deck;
  for (int r = kLowestRank; r <= rank::kTwo; ++r)
    for (int s : kSuits) deck.push_back(MakeCardWord(s, r, static_cast<int>(deck.size())));
  deck.push_back(MakeCardWord(suit::kDiamonds, rank::kSmallJoker, static_cast<int>(deck.size())));
  deck.push_back(MakeCardWord(suit::kDiamonds, rank::kBigJoker, static_cast<int>(deck.size())));
  return deck;
}

// Every legal play of the deck as table entries, in the order a notice lists them.
std::vector<std::vector<TableCard>> TablePlays(const std::vector<CardWord>& deck) {
  std::vector<std::vector<TableCard>> plays;
  for (CardWord c : deck) plays.push_back({TableCardOf(c)});
  for (int r = kLowestRank; r <= rank::kTwo; ++r) {
    std::vector<TableCard> suits;
    for (int s : kSuits) suits.push_back(TableCardOf(r, s));
    for (int mask = 1; mask < 16; ++mask) {
      std::vector<TableCard> play;
      for (int i = 0; i < 4; ++i)
        if (mask & (1 << i)) play.push_back(suits[static_cast<std::size_t>(i)]);
      if (play.size() >= 2) plays.push_back(play);
    }
  }
  plays.push_back({TableCardOf(rank::kBigJoker, suit::kDiamonds),
                   TableCardOf(rank::kSmallJoker, suit::kDiamonds)});
  return plays;
}

std::vector<std::vector<CardWord>> RandomHands(const std::vector<CardWord>& deck, int count,
                                               unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::vector<CardWord>> hands;
  std::vector<CardWord> shuffled = deck;
  for (int i = 0; i < count; ++i) {
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    const std::size_t size = rng() % 2 == 0 ? 9 : 10;
    std::vector<CardWord> hand(shuffled.begin(), shuffled.begin() + static_cast<long>(size));
    std::sort(hand.begin(), hand.end(), HandOrderBefore);
    hands.push_back(std::move(hand));
  }
  return hands;
}

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int handCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
  const std::vector<CardWord> deck = Deck();
  const std::vector<std::vector<TableCard>> plays = TablePlays(deck);
  const std::vector<std::vector<CardWord>> hands = RandomHands(deck, handCount, seed);

  // The follow hint's whole cycle for each table play and hand, every proposal checked.
  std::vector<std::vector<CardWord>> proposals;
  long hints = 0;
  long refused = 0;
  long passes = 0;
  const Clock::time_point hintStart = Clock::now();
  for (const std::vector<TableCard>& table : plays) {
    const int type = static_cast<int>(table.size());
    for (const std::vector<CardWord>& hand : hands) {
      int cursor = 0;
      do {
        const HintChoice choice = HintFollow(type, table, hand, cursor);
        ++hints;
        cursor = choice.cursor;
        if (choice.action == HintChoice::Action::Pass) {
          ++passes;
          break;
        }
        if (choice.action == HintChoice::Action::Nothing) break;
        std::vector<CardWord> picked;
        for (auto it = choice.slots.rbegin(); it != choice.slots.rend(); ++it)
          picked.push_back(hand[static_cast<std::size_t>(*it)]);
        if (CheckPlay(picked, table, type) == 0) ++refused;
        if (proposals.size() < 100000) proposals.push_back(std::move(picked));
      } while (cursor != 0);
    }
  }
  const double hintSeconds = Seconds(hintStart);

  // Baseline: the play check of one selection, over the proposals against every table play.
  long checks = 0;
  long accepted = 0;
  const Clock::time_point checkStart = Clock::now();
  for (const std::vector<TableCard>& table : plays) {
    const int type = static_cast<int>(table.size());
    for (const std::vector<CardWord>& picked : proposals) {
      accepted += CheckPlay(picked, table, type) != 0;
      ++checks;
    }
  }
  const double checkSeconds = Seconds(checkStart);

  const double hintRate = static_cast<double>(hints) / hintSeconds;
  const double checkRate = static_cast<double>(checks) / checkSeconds;
  std::printf("table plays %zu, hands %d (seed %u)\n", plays.size(), handCount, seed);
  std::printf("follow hint: %ld hints in %.3f s = %.0f hints/s (%ld passes)\n", hints, hintSeconds,
              hintRate, passes);
  std::printf("play check:  %ld checks in %.3f s = %.0f checks/s (%ld accepted)\n", checks,
              checkSeconds, checkRate, accepted);
  std::printf("one hint costs %.1f play checks\n", checkRate / hintRate);
  if (refused != 0) {
    std::printf("FAULT: %ld proposals refused by the play check\n", refused);
    return 1;
  }
  return 0;
}
