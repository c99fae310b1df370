#include "client/table/playcheck.h"

#include <gtest/gtest.h>

#include "support/cardtext.h"

namespace tarvel::testing {
namespace {

TEST(PlayCheck, ClassifiesCombinations) {
  struct Case {
    const char* cards;  // in hand order
    int type;
  };
  const Case cases[] = {
      {"7d", 1},          {"bj", 1},    {"Ts Td", 2},       {"bj sj", 2},    {"Qs Qh Qc", 3},
      {"2s 2h 2c 2d", 4}, {"Ks Qs", 0}, {"bj 5s", 0},       {"sj 2s", 0},    {"Qs Qh Jc", 0},
      {"Qs Jh Jc", 0},    {"", 0},      {"As Ah Ac Ad", 4}, {"bj sj 2s", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    const std::vector<CardWord> cards = Cards(c.cards);
    EXPECT_EQ(ClassifyPlay(cards), c.type);
    EXPECT_EQ(AllSameRank(cards), c.type != 0 || cards.empty());
  }
}

TEST(PlayCheck, AcceptsALeadOrAPlayThatBeatsTheTable) {
  struct Case {
    const char* selection;  // in hand order
    const char* table;      // as the notice brought it; empty: the own seat leads
    int expected;           // the type sent, 0 for the invalid-play window
  };
  const Case cases[] = {
      {"3d", "", 1},                // any single leads
      {"bj sj", "", 2},             // so does the joker pair
      {"Ks Qs", "", 0},             // two ranks never form a combination
      {"bj sj", "As Ah", 2},        // the big joker decides: it beats the aces
      {"Qs Qh Qc", "Js Jh Jd", 3},  // a higher three of a kind
      {"Qs Qh Qc", "Qd Js Jh", 0},  // a tie does not beat
      {"Ks Kh", "As", 0},           // two kings on a single: the types differ
      {"Ks", "As", 0},              // a lower single
      {"2d", "As", 1},              // the two is above the ace
      {"sj", "2s", 1},              // and the jokers above the two
      {"bj 5s", "4s", 0},           // a joker with a five
      {"9h 9d", "bj sj", 0},        // nothing beats the joker pair
      {"As Ah Ac Ad", "Ks Kh Kc Kd", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.selection << " on " << c.table);
    const std::vector<TableCard> table = TableOf(c.table);
    const int tableType = static_cast<int>(table.size());
    EXPECT_EQ(CheckPlay(Cards(c.selection), table, tableType), c.expected);
  }
}

TEST(PlayCheck, KnowsTheCardsOfTheGame) {
  EXPECT_TRUE(IsCard(MakeCardWord(suit::kSpades, rank::kThree, 0)));
  EXPECT_TRUE(IsCard(MakeCardWord(suit::kDiamonds, rank::kBigJoker, 127)));
  EXPECT_TRUE(IsCard(MakeCardWord(suit::kHearts, rank::kTwo, 3) | 0x40));  // high nibble ignored
  for (CardWord noCard :
       {MakeCardWord(3, 9, 0), MakeCardWord(0, 9, 0), MakeCardWord(4, 2, 0), MakeCardWord(4, 18, 0),
        MakeCardWord(2, rank::kSmallJoker, 0), MakeCardWord(8, 0, 0)}) {
    SCOPED_TRACE(noCard);
    EXPECT_FALSE(IsCard(noCard));
  }
}

}  // namespace
}  // namespace tarvel::testing
