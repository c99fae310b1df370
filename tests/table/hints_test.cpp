#include "client/table/hints.h"

#include <gtest/gtest.h>

#include "support/cardtext.h"

namespace tarvel::testing {
namespace {

// What successive requests propose, one entry per request: the raised cards lowest first,
// "pass", or "-" when nothing is raised.
std::vector<std::string> Presses(const char* hand, const char* table, int presses) {
  const std::vector<CardWord> cards = HandOf(hand);
  const std::vector<TableCard> tableCards = TableOf(table);
  const int tableType = static_cast<int>(tableCards.size());
  std::vector<std::string> out;
  int cursor = 0;
  for (int i = 0; i < presses; ++i) {
    const HintChoice choice =
        tableType == 0 ? HintLead(cards, cursor) : HintFollow(tableType, tableCards, cards, cursor);
    cursor = choice.cursor;
    EXPECT_GE(cursor, 0);
    EXPECT_LT(cursor, std::max<int>(1, static_cast<int>(cards.size())));
    switch (choice.action) {
      case HintChoice::Action::Pass:
        out.push_back("pass");
        break;
      case HintChoice::Action::Nothing:
        out.push_back("-");
        break;
      case HintChoice::Action::Raise: {
        std::vector<CardWord> raised;
        for (int slot : choice.slots) raised.push_back(cards[static_cast<std::size_t>(slot)]);
        out.push_back(CardText(raised).toStdString());
        break;
      }
    }
  }
  return out;
}

TEST(Hints, WalkTheCandidatesFromTheLowestAndStartAgain) {
  struct Case {
    const char* hand;
    const char* table;  // empty: the own seat leads
    std::vector<std::string> presses;
  };
  const char* seven = "3d 3c 5s 9h 9d 9c Ks";
  const Case cases[] = {
      {seven, "", {"3d 3c", "5s", "9d 9c 9h", "Ks", "3d 3c"}},
      // The first nine proposed is the lowest suit's, in the highest slot holding a nine.
      {seven, "8s", {"9d", "9c", "9h", "Ks", "9d"}},
      {seven, "Kd", {"pass"}},
      {seven, "4s 4h", {"9d 9c", "-", "9d 9c"}},
      {"7d 7c Ks sj bj", "As Ah", {"sj bj", "sj bj"}},
      {"2d 2c As Ah bj", "bj sj", {"pass"}},
      {"Qd Qc Qh Kd Kc Kh", "Js Jh Jd", {"Qd Qc Qh", "Kd Kc Kh", "Qd Qc Qh"}},
      {"Qd Qc Qh Ks As", "Js Jh Jd", {"Qd Qc Qh", "-", "Qd Qc Qh"}},
      {"9d 9c 9h 9s Ad", "8s 8h 8d 8c", {"9d 9c 9h 9s", "-", "9d 9c 9h 9s"}},
      {"Ad", "Ks Kh", {"pass"}},  // fewer cards than the play
      // A full hand's top pair is proposed as a pair.
      {"7d 8d 9d Td Jd Qd Kd Ad 2d 2c",
       "",
       {"7d", "8d", "9d", "Td", "Jd", "Qd", "Kd", "Ad", "2d 2c", "7d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hand << " on '" << c.table << "'");
    EXPECT_EQ(Presses(c.hand, c.table, static_cast<int>(c.presses.size())), c.presses);
  }
}

TEST(Hints, PassForAPlayOfNoKnownType) {
  const std::vector<CardWord> hand = HandOf("9d 9c 9h 9s 2d");
  const std::vector<TableCard> five = TableOf("8s 8h 8d 8c 8s");
  EXPECT_EQ(HintFollow(5, five, hand, 0).action, HintChoice::Action::Pass);
  EXPECT_EQ(HintFollow(0, five, hand, 0).action, HintChoice::Action::Pass);
  // The pass keeps the cursor.
  EXPECT_EQ(HintFollow(5, five, hand, 2).cursor, 2);
}

TEST(Hints, AnEmptyHandProposesNothing) {
  EXPECT_EQ(HintLead({}, 0).action, HintChoice::Action::Nothing);
  EXPECT_EQ(HintFollow(1, TableOf("3d"), {}, 0).action, HintChoice::Action::Pass);
}

}  // namespace
}  // namespace tarvel::testing
