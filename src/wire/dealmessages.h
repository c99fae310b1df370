#pragma once
// The messages of a deal: Deal (1), DeclarePrompt (2), Declaration (3) in both directions,
// PlayNotice (6), PlayRequest (7) and Settlement (9).

#include <cstdint>
#include <optional>
#include <vector>

#include "wire/cards.h"
#include "wire/packet.h"

namespace tarvel {

namespace deal {
constexpr std::uint8_t kFirstRound = 3;  // Round of the first message; any other: the second
constexpr int kFirstCards = 3;
}  // namespace deal

// Values of the declaration messages. A prompt offers a declaration's value plus 1 for the
// always-offered 不说话; an answer to 天独 is sent as 天跟.
namespace declaration {
constexpr std::uint16_t kSilent = 1;               // 不说话
constexpr std::uint16_t kFollow = 2;               // 跟
constexpr std::uint16_t kDeclare = 4;              // 宣
constexpr std::uint16_t kLoneDeclare = 8;          // 独宣
constexpr std::uint16_t kHeavenDeclare = 16;       // 天宣
constexpr std::uint16_t kSurrender = 32;           // 投降
constexpr std::uint16_t kHeavenFollow = 64;        // 天跟
constexpr std::uint16_t kHeavenLone = 80;          // 天独
constexpr std::uint16_t kBothRedAces = 0;          // prompt: the seat holds both red aces
constexpr std::uint16_t kVoidHeavenDeclare = 128;  // prompt: 天宣 without 天跟 or 跟
constexpr std::uint16_t OfferOf(std::uint16_t value) { return value + kSilent; }
constexpr std::uint16_t kMaxValue = 32767;
}  // namespace declaration

// Red-ace masks of the declaration messages.
namespace redace {
constexpr std::uint8_t kHearts = 1;
constexpr std::uint8_t kDiamonds = 2;
constexpr std::uint8_t kBoth = 3;
}  // namespace redace

// Trick codes of PlayNotice.
namespace trick {
constexpr std::uint8_t kGoesOn = 0;           // any value but the three below
constexpr std::uint8_t kLastPlayerLeads = 1;  // the table is cleared; the next seat leads
constexpr std::uint8_t kNextSeatLeads = 9;    // the same, the last player being out
constexpr std::uint8_t kDealOver = 10;        // the table is cleared; no action buttons
}  // namespace trick

namespace playrequest {
constexpr std::uint8_t kPass = 1;
constexpr std::uint8_t kPlay = 2;
}  // namespace playrequest

namespace settlement {
constexpr std::uint8_t kWon = 1;
constexpr std::uint8_t kLost = 2;  // any other result: a draw
constexpr std::uint8_t kGold = 1;  // currency 金币; any other: 金条
constexpr int kMinLevel = 1;
constexpr int kMaxLevel = 40;
}  // namespace settlement

namespace msg {

// One of the two messages that deal a hand (server to client).
struct Deal {
  std::uint8_t ReceiverSeatBit = 0;  // not used by the client
  std::uint8_t Round = deal::kFirstRound;
  // First message: the seats dealt a tenth card, as whole bytes (a high nibble is kept; a 0 byte
  // counts as the seat of bit 1 wherever a seat index is taken of it).
  std::uint8_t TenthSeatA = 0;
  std::uint8_t TenthSeatB = 0;
  // First message: cards 0..2 of the hand; second: cards 3..n-1.
  std::vector<CardWord> Cards;
  bool IsFirst() const { return Round == deal::kFirstRound; }
  friend bool operator==(const Deal&, const Deal&) = default;
};

// A seat is offered a declaration, or all seats are told about one (server to client).
struct DeclarePrompt {
  std::uint8_t SeatBit = 0;  // the seat concerned: 1, 2, 4 or 8
  // An offer (declaration value + 1), declaration::kBothRedAces or kVoidHeavenDeclare; 0..32767.
  std::uint16_t Value = 0;
  std::uint8_t RedAces = 0;  // red-ace mask of the seat concerned
  friend bool operator==(const DeclarePrompt&, const DeclarePrompt&) = default;
};

// A seat has declared (server to client).
struct Declaration {
  std::uint8_t SeatBit = 0;  // the declaring seat: 1, 2, 4 or 8
  std::uint16_t Value = 0;   // a declaration value, 0..32767
  std::uint8_t RedAces = 0;  // the red aces the declaration reveals
  friend bool operator==(const Declaration&, const Declaration&) = default;
};

// The player's own declaration (client to server).
struct DeclarationAnswer {
  std::uint8_t SeatBit = 0;  // the own seat bit
  std::uint16_t Value = 0;   // the answer value: 1, 2, 4, 8, 16, 32 or 64
  friend bool operator==(const DeclarationAnswer&, const DeclarationAnswer&) = default;
};

// A seat has played or passed; the turn goes on (server to client).
struct PlayNotice {
  std::uint8_t ActorSeatBit = 0;  // 1, 2, 4 or 8
  std::uint8_t NextSeatBit = 0;   // 1, 2, 4 or 8 (the whole byte)
  std::uint8_t TrickCode = trick::kGoesOn;
  std::uint8_t PlayType = 0;    // the table type of the play
  std::vector<CardWord> Cards;  // at most 10; none for a pass
  bool IsPass() const { return Cards.empty(); }
  bool StartsTrick() const {
    return TrickCode == trick::kLastPlayerLeads || TrickCode == trick::kNextSeatLeads ||
           TrickCode == trick::kDealOver;
  }
  friend bool operator==(const PlayNotice&, const PlayNotice&) = default;
};

// The player passes or plays cards (client to server).
struct PlayRequest {
  std::uint8_t SeatBit = 0;  // the own seat bit
  std::uint8_t Action = playrequest::kPass;
  // A play only: the combination type and the card numbers in hand order, at most 10.
  std::uint8_t PlayType = 0;
  std::vector<std::uint8_t> CardNumbers;
  bool IsPass() const { return Action == playrequest::kPass; }
  bool IsPlay() const { return Action == playrequest::kPlay; }
  friend bool operator==(const PlayRequest&, const PlayRequest&) = default;
};

// One seat's result of a deal; four make a settlement (server to client).
struct Settlement {
  std::uint8_t SeatBit = 0;  // the seat settled: 1, 2, 4 or 8
  // The room figure; below 2^31 from a sound server, but not checked: the settlement decides
  // what it shows for a larger one.
  std::uint32_t RoomFigure = 0;
  std::uint8_t Currency = settlement::kGold;
  // The cards the seat still holds. Only the first ten travel, and a word that cannot be a card
  // is left out (counted in UnreadableCards), so Cards may be shorter.
  std::uint8_t CardCount = 0;
  std::vector<CardWord> Cards;
  std::uint8_t Place = 0;
  std::uint8_t Multiplier = 0;
  std::uint8_t Result = 0;  // settlement::kWon, kLost; anything else: a draw
  std::uint64_t Gross = 0;
  std::uint64_t Final = 0;  // for a win, after tax
  std::uint8_t Level = 0;   // 1..40 from a sound server; other values are passed on
  bool HeartsAce = false;   // the seat held the ace of hearts
  bool DiamondsAce = false;
  // What the sheet shows; 天宣 with 天跟 reads 天独.
  bool HeavenDeclare = false;
  bool LoneDeclare = false;
  bool Declare = false;
  bool Follow = false;
  bool HeavenFollow = false;
  // Held cards (of the first ten) whose word has a byte 3 of 0x80 or more; never sent.
  std::uint8_t UnreadableCards = 0;
  friend bool operator==(const Settlement&, const Settlement&) = default;
};

}  // namespace msg

// The second message carries cards 3..handSize-1, handSize being the own card count set by the
// first message (9 or 10); the first always carries three. nullopt when a card it carries has a
// byte 3 of 0x80 or more.
std::optional<msg::Deal> ReadDeal(const Packet& packet, int handSize = kMaxHandCards);
Packet BuildDeal(const msg::Deal& deal);

// nullopt for a seat that is not 1, 2, 4 or 8, or a value with byte 8 of 0x80 or more.
std::optional<msg::DeclarePrompt> ReadDeclarePrompt(const Packet& packet);
Packet BuildDeclarePrompt(const msg::DeclarePrompt& prompt);
std::optional<msg::Declaration> ReadDeclaration(const Packet& packet);
Packet BuildDeclaration(const msg::Declaration& declaration);

// nullopt for a value with byte 8 of 0x80 or more.
std::optional<msg::DeclarationAnswer> ReadDeclarationAnswer(const Packet& packet);
Packet BuildDeclarationAnswer(const msg::DeclarationAnswer& answer);

// nullopt for an actor or next seat that is not 1, 2, 4 or 8, more than ten cards, or a card
// with a byte 3 of 0x80 or more.
std::optional<msg::PlayNotice> ReadPlayNotice(const Packet& packet);
Packet BuildPlayNotice(const msg::PlayNotice& notice);

// nullopt for a play of more than ten cards. A pass carries no cards.
std::optional<msg::PlayRequest> ReadPlayRequest(const Packet& packet);
Packet BuildPlayRequest(const msg::PlayRequest& request);

// nullopt for a seat that is not 1, 2, 4 or 8. The held cards only show the seat's hand: one
// with a byte 3 of 0x80 or more is left out of Cards, and the rest of the sheet is kept.
std::optional<msg::Settlement> ReadSettlement(const Packet& packet);
Packet BuildSettlement(const msg::Settlement& settlement);

}  // namespace tarvel
