#pragma once
// A short deal for the review window's tests, through the client's own handlers: alice (own
// seat 1), bob left (2), carol on top (4), dave right (8); bob declares 宣 with the ace of
// diamonds, dave 跟 with the ace of hearts; three tricks, then the four sheets.
//   1: alice leads ♠9, bob ♠K, carol, dave and alice pass: bob takes it.
//   2: bob leads ♦8 ♣8, carol passes, dave ♥Q ♠Q, alice, bob and carol pass: dave takes it.
//   3: dave leads ♥A, alice ♠2, bob, carol and dave pass: alice takes it.

#include <vector>

#include "support/harness.h"
#include "wire/dealmessages.h"

namespace tarvel::testing::reviewdeal {

constexpr std::uint8_t kAlice = 1, kBob = 2, kCarol = 4, kDave = 8;

inline CardWord Card(int suitBit, int rank) {
  // A card number of its own for every card of the deck.
  return MakeCardWord(suitBit, rank, BitIndex(static_cast<std::uint8_t>(suitBit)) * 16 + rank);
}

inline msg::PlayNotice Notice(std::uint8_t actor, std::uint8_t next, std::vector<CardWord> cards,
                              std::uint8_t code = trick::kGoesOn) {
  msg::PlayNotice n;
  n.ActorSeatBit = actor;
  n.NextSeatBit = next;
  n.TrickCode = code;
  n.PlayType = static_cast<std::uint8_t>(cards.size());
  n.Cards = std::move(cards);
  return n;
}

// The notices of the three tricks, after the opening one.
inline std::vector<msg::PlayNotice> Tricks() {
  using namespace suit;
  return {
      Notice(kAlice, kBob, {Card(kSpades, 9)}),
      Notice(kBob, kCarol, {Card(kSpades, rank::kKing)}),
      Notice(kCarol, kDave, {}),
      Notice(kDave, kAlice, {}),
      Notice(kAlice, kBob, {}, trick::kLastPlayerLeads),
      Notice(kBob, kCarol, {Card(kDiamonds, 8), Card(kClubs, 8)}),
      Notice(kCarol, kDave, {}),
      Notice(kDave, kAlice, {Card(kHearts, 12), Card(kSpades, 12)}),
      Notice(kAlice, kBob, {}),
      Notice(kBob, kCarol, {}),
      Notice(kCarol, kDave, {}, trick::kLastPlayerLeads),
      Notice(kDave, kAlice, {Card(kHearts, rank::kAce)}),
      Notice(kAlice, kBob, {Card(kSpades, rank::kTwo)}),
      Notice(kBob, kCarol, {}),
      Notice(kCarol, kDave, {}),
      Notice(kDave, kAlice, {}, trick::kLastPlayerLeads),
  };
}

// Seats the table (Harness::SeatTable, own seat 1) and plays the deal to its settlement.
inline void Play(Harness& h) {
  using namespace suit;
  h.SeatTable(kAlice, 50000);
  Client& c = h.client;
  const std::vector<CardWord> hand = {
      Card(kSpades, 9),    Card(kSpades, rank::kTwo), Card(kClubs, 7),
      Card(kDiamonds, 10), Card(kHearts, 11),         Card(kClubs, 12),
      Card(kDiamonds, 13), Card(kSpades, 7),          Card(kHearts, 10)};
  msg::Deal first;
  first.ReceiverSeatBit = kAlice;
  first.TenthSeatA = kBob;
  first.TenthSeatB = kCarol;
  first.Cards.assign(hand.begin(), hand.begin() + 3);
  c.HandlePacket(BuildDeal(first));
  msg::Deal second;
  second.ReceiverSeatBit = kAlice;
  second.Round = 0;
  second.Cards.assign(hand.begin() + 3, hand.end());
  c.HandlePacket(BuildDeal(second));
  c.HandlePacket(BuildDeclaration({kBob, declaration::kDeclare, redace::kDiamonds}));
  c.HandlePacket(BuildDeclaration({kCarol, declaration::kSilent, 0}));
  c.HandlePacket(BuildDeclaration({kDave, declaration::kFollow, redace::kHearts}));
  c.HandlePacket(BuildDeclaration({kAlice, declaration::kSilent, 0}));
  c.HandlePacket(BuildPlayNotice(Notice(kAlice, kAlice, {}, trick::kLastPlayerLeads)));
  for (const msg::PlayNotice& n : Tricks()) c.HandlePacket(BuildPlayNotice(n));
  for (std::uint8_t seat : {kAlice, kBob, kCarol, kDave}) {
    msg::Settlement s;
    s.SeatBit = seat;
    s.RoomFigure = 100;
    s.Result = seat == kBob || seat == kDave ? settlement::kWon : settlement::kLost;
    s.Place = static_cast<std::uint8_t>(BitIndex(seat) + 1);
    s.Multiplier = 2;
    s.Gross = 200;
    s.Final = 194;
    s.Level = 2;
    s.HeartsAce = seat == kDave;
    s.DiamondsAce = seat == kBob;
    s.Declare = seat == kBob;
    s.Follow = seat == kDave;
    c.HandlePacket(BuildSettlement(s));
  }
}

}  // namespace tarvel::testing::reviewdeal
