#include "client/table/handcards.h"

#include <gtest/gtest.h>

#include "support/cardtext.h"

namespace tarvel::testing {
namespace {

std::vector<HandSlot> SlotsOf(const char* text) {
  std::vector<HandSlot> hand;
  for (CardWord c : HandOf(text, 10)) hand.push_back({c, static_cast<std::int16_t>(hand.size())});
  return hand;
}

TEST(HandCards, APlayTakesTheSlotsHoldingItsCardsWhateverTheirNumbers) {
  // In hand order: bj 2c Ad 9s 9h 7c.
  const std::vector<HandSlot> hand = SlotsOf("9h 7c bj 2c 9s Ad");
  struct Case {
    const char* play;
    std::vector<int> slots;
  };
  const Case cases[] = {
      {"7c", {5}},    {"9h 9s", {3, 4}},  // in hand order, whatever the order of the play
      {"bj", {0}},    {"9d", {}},         // not held
      {"9h 9d", {4}},                     // only what is held
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.play);
    // Numbered apart from the hand's: the server's numbers play no part.
    EXPECT_EQ(SlotsHolding(hand, Cards(c.play, 70)), c.slots);
  }
}

TEST(HandCards, TheSamePlayIsTheSameCardsInAnyOrder) {
  EXPECT_TRUE(SameCards(Cards("9h 9s", 1), Cards("9s 9h", 40)));
  EXPECT_TRUE(SameCards(Cards(""), Cards("")));
  EXPECT_FALSE(SameCards(Cards("9h 9s"), Cards("9h 9d")));
  EXPECT_FALSE(SameCards(Cards("9h"), Cards("9h 9s")));
  EXPECT_FALSE(SameCards(Cards("sj"), Cards("bj")));
}

}  // namespace
}  // namespace tarvel::testing
