// The play rules exist twice: the client checks a submission before it goes out, the server
// checks it again before it counts. One table of card sets, fed to both, so that neither can
// drift from the other: every group kind, every beats and does-not-beat edge, the jokers, tens.

#include <gtest/gtest.h>

#include <vector>

#include "client/table/playcheck.h"
#include "server/cards.h"
#include "support/cardtext.h"

namespace tarvel {
namespace {

struct PlayCase {
  const char* play;   // cards as tests write them: "7s 7h", "Td", "sj bj"
  const char* table;  // the play to beat; "" for a lead
  bool accepted;      // a legal play that leads or beats the table
};

// clang-format off
const PlayCase kCases[] = {
    // Leads: every group kind, and what is no group.
    {"7d", "", true},
    {"2s", "", true},
    {"sj", "", true},
    {"bj", "", true},
    {"Th Ts", "", true},
    {"Kd Kc Kh", "", true},
    {"Ad Ac Ah As", "", true},
    {"bj sj", "", true},
    {"7d 8d", "", false},
    {"Th Ts Jd", "", false},
    {"sj 2s", "", false},
    {"bj 2s 2h", "", false},
    // Singles: higher rank beats, equal and lower do not, the suit never counts.
    {"8d", "7s", true},
    {"7s", "7d", false},
    {"7d", "8s", false},
    {"Ts", "9h", true},
    {"Td", "Ts", false},
    {"Jd", "Ts", true},
    {"As", "Ks", true},
    {"2d", "As", true},
    {"As", "2d", false},
    {"sj", "2s", true},
    {"bj", "sj", true},
    {"sj", "bj", false},
    // Pairs and larger groups: same size and a higher rank.
    {"Td Tc", "9h 9s", true},
    {"9h 9s", "Td Tc", false},
    {"Td Tc", "Th Ts", false},
    {"2d 2c", "Ah As", true},
    {"Qd Qc Qh", "Jd Jc Jh", true},
    {"Qd Qc Qh", "Jd Jc", false},
    {"Qd Qc", "Jd Jc Jh", false},
    {"7d 7c 7h 7s", "2d 2c 2h", false},
    {"8d 8c 8h 8s", "7d 7c 7h 7s", true},
    // The joker pair beats every pair and is beaten by nothing; it beats no single or triple.
    {"bj sj", "2d 2s", true},
    {"2d 2s", "bj sj", false},
    {"bj sj", "2s", false},
    {"bj sj", "Ad Ac Ah", false},
    {"sj", "2d 2s", false},
    // A group that is none never beats anything.
    {"8d 9d", "7s", false},
    {"Kd Kc Qh", "Jd Jc Jh", false},
};
// clang-format on

bool ClientAccepts(const PlayCase& c) {
  const std::vector<CardWord> table = testing::HandOf(c.table);
  const int tableType = table.empty() ? 0 : ClassifyPlay(table);
  return CheckPlay(testing::HandOf(c.play), testing::TableOf(c.table), tableType) != 0;
}

bool ServerAccepts(const PlayCase& c) {
  auto cards = [](const char* text) {
    std::vector<server::Card> out;
    for (CardWord w : testing::Cards(text))
      out.push_back({static_cast<std::uint8_t>(CardSuitBit(w)),
                     static_cast<std::uint8_t>(CardRank(w)),
                     static_cast<std::uint8_t>(CardNumberOf(w))});
    return out;
  };
  return server::BeatsTable(server::ClassifyPlay(cards(c.play)),
                            server::ClassifyPlay(cards(c.table)));
}

TEST(PlayRulesOnBothSides, ClientAndServerJudgeEveryCardSetAlike) {
  for (const PlayCase& c : kCases) {
    SCOPED_TRACE(std::string(c.play) + " on [" + c.table + "]");
    EXPECT_EQ(ClientAccepts(c), c.accepted) << "client";
    EXPECT_EQ(ServerAccepts(c), c.accepted) << "server";
  }
}

}  // namespace
}  // namespace tarvel
