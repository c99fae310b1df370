#pragma once
// The declarations of the round about the two red aces, and the rules that read them: what a
// declaration value, an offer or a button code stands for, which red aces a declaration
// reveals, and the team marks the client keeps when it plays by itself.

#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "wire/cards.h"

namespace tarvel {

struct DeclarationWord {
  std::uint16_t Value;        // as a Declaration announces it
  int PictureIndex;           // order of the button and bubble pictures
  int AnswerCode;             // what a declaration button carries
  std::uint16_t AnswerValue;  // what the client answers when the player picks it
  QStringView Caption;        // label of the summary lines; empty for none
};

// 不说话, the button every offer carries besides the offered declaration.
constexpr int kSilentAnswerCode = 0;
constexpr int kSilentPictureIndex = 1;
// 独宣: the picture of a prompt that tells of a seat holding both red aces.
constexpr int kLoneDeclarePictureIndex = 3;
constexpr int kAnswerCodes = 8;  // 0..7

// By the value a Declaration announces; nullopt for a value outside the declarations.
std::optional<DeclarationWord> WordOfValue(std::uint16_t value);
// The declaration a prompt offers (its value plus 1 for 不说话); nullopt for any other value.
std::optional<DeclarationWord> WordOfOffer(std::uint16_t offer);
// By a declaration button's code; nullopt for a code outside 0..7.
std::optional<DeclarationWord> WordOfCode(int code);

// The red aces a Declaration reveals: a single-ace declaration by its mask (1 hearts,
// 2 diamonds), 独宣 and 天独 only with mask 3; the others none.
struct RevealedAces {
  bool Hearts = false;
  bool Diamonds = false;
  friend bool operator==(const RevealedAces&, const RevealedAces&) = default;
};
RevealedAces AcesRevealed(std::uint16_t value, std::uint8_t mask);

// Which of the three bubble pictures of a declaration a screen position shows: its tail points
// from the bottom seat, the left or top seat, or the right seat.
int BubbleForm(int position);

// Teams as a self-playing client judges them, by screen position: the holders of the red aces
// play against the others.
namespace team {
constexpr std::int16_t kUnknown = 0;
constexpr std::int16_t kRed = 1;    // holds a red ace
constexpr std::int16_t kBlack = 2;  // holds neither
}  // namespace team
using TeamMarks = std::array<std::int16_t, 4>;

// The red aces among cards, as a mask of the declaration messages.
std::uint8_t RedAcesAmong(std::span<const CardWord> cards);

// What the own seat (position 0) can know of the teams once the round is over: its own red
// aces, the positions where declarations revealed the ace of hearts and the ace of diamonds
// (outside 0..3 while hidden), and the seats that answered an offer (marked team::kRed by the
// round): only a red ace's holder is offered a declaration, so a silence tells one too. The own
// hand decides the own seat. Once both holders are known every other seat is black; answers
// that would name more than two holders are set aside for the revealed aces alone.
TeamMarks JudgeTeams(std::uint8_t ownAces, int heartsSeat, int diamondsSeat,
                     const TeamMarks& answered);

}  // namespace tarvel
