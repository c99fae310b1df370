/*
 * Checks hand sorting. The fixed cases show the order: jokers, big before small, then twos, then
 * ranks downward, and within a rank spades, hearts, clubs, diamonds. A randomised run over 200
 * shuffled ten-card hands from a full deck checks that SortHand keeps the same cards and agrees
 * with std::sort using HandOrderBefore.
 */
#include "client/table/handorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/cardtext.h"

namespace tarvel::testing {
namespace {

TEST(HandOrder, RankFirstThenSuit) {
  struct Case {
    const char* hand;
    const char* sorted;
  } cases[] = {
      {"", ""},
      {"9h", "9h"},
      {"As 2d bj Ah 3c", "bj 2d As Ah 3c"},
      {"3d 3c 3h 3s", "3s 3h 3c 3d"},
      {"sj bj", "bj sj"},
      {"Jd Qc Ks Qh Kd", "Ks Kd Qh Qc Jd"},
      {"3c 4d 5h 6s 7d 8c 9h Ts Jd Qc", "Qc Jd Ts 9h 8c 7d 6s 5h 4d 3c"},
  };
  for (const Case& c : cases) {
    std::vector<CardWord> cards = Cards(c.hand);
    SortHand(cards);
    EXPECT_EQ(CardText(cards), QString::fromLatin1(c.sorted)) << c.hand;
  }
}

TEST(HandOrder, SortsEveryDealtHandAndKeepsItsCards) {
  std::vector<CardWord> deck = Cards(
      "3d 4d 5d 6d 7d 8d 9d Td Jd Qd Kd Ad 2d 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc Ac 2c "
      "3h 4h 5h 6h 7h 8h 9h Th Jh Qh Kh Ah 2h 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks As 2s sj bj");
  // The fixed seed deals the same 200 hands on every run, so a failure repeats.
  std::mt19937 random(7);
  for (int deal = 0; deal < 200; ++deal) {
    std::shuffle(deck.begin(), deck.end(), random);
    std::vector<CardWord> hand(deck.begin(), deck.begin() + 10);
    std::vector<CardWord> sorted = hand;
    SortHand(sorted);
    // Catches a sort that drops or duplicates cards.
    EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), hand.begin()));
    std::vector<CardWord> expected = hand;
    // The deck holds no two equal cards, so both sorts must land on one order if they agree.
    std::sort(expected.begin(), expected.end(), HandOrderBefore);
    EXPECT_EQ(sorted, expected) << CardText(hand).toStdString();
  }
}

}  // namespace
}  // namespace tarvel::testing
