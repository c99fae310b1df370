#pragma once
// The declarations of the round about the two red aces, and the rules that read them: what a
// declaration value, an offer or a button code stands for, which red aces a declaration
// reveals, and the team marks the client keeps when it plays by itself.

#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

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

// Team marks of a self-playing client, by screen position: 1 for the first two different
// seats prompted, 2 for a seat that stands alone (prompted with both red aces or with 天独).
// marksSet counts up to 2, when the teams are known and the marks stay.
void MarkPromptedSeat(std::array<std::int16_t, 4>& marks, std::int16_t& marksSet, int position,
                      std::uint16_t promptValue);

}  // namespace tarvel
