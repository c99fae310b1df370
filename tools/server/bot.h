#pragma once
// The computer player's choices: plain functions over what the seat can see.

#include <optional>
#include <vector>

#include "cards.h"
#include "scoring.h"

namespace tarvel::server {

// Cards of rank A or above, jokers included: what a hand can win tricks with.
int HighCards(const std::vector<Card>& cards);

// Whether a computer player takes an offered declaration, judged on the cards it knows
// (the first three for the 天 forms, the full hand otherwise).
bool TakesOffer(Word offer, const std::vector<Card>& cards);

// A lead: the whole group of the lowest rank, jokers kept back while anything else is left.
std::vector<Card> ChooseLead(const std::vector<Card>& hand);

// A follow that beats table, or nullopt to pass. A trick a partner is winning is left alone
// unless the cards played would empty the hand.
std::optional<std::vector<Card>> ChooseFollow(const std::vector<Card>& hand, PlayShape table,
                                              bool partnerWinning);

}  // namespace tarvel::server
