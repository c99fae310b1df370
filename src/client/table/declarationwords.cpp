#include "client/table/declarationwords.h"

#include "wire/dealmessages.h"

namespace tarvel {
namespace {

using namespace declaration;

// 天独 is answered as 天跟.
constexpr DeclarationWord kWords[] = {
    {kSilent, 1, 0, kSilent, {}},
    {kFollow, 2, 1, kFollow, u"跟："},
    {kDeclare, 0, 2, kDeclare, u"宣："},
    {kLoneDeclare, 3, 3, kLoneDeclare, u"独："},
    {kHeavenDeclare, 4, 4, kHeavenDeclare, u"天宣："},
    {kSurrender, 5, 5, kSurrender, {}},
    {kHeavenFollow, 6, 6, kHeavenFollow, u"天跟："},
    {kHeavenLone, 7, 7, kHeavenFollow, u"天独："},
};

constexpr int kAlone = 2;
constexpr int kPaired = 1;

}  // namespace

std::optional<DeclarationWord> WordOfValue(std::uint16_t value) {
  for (const DeclarationWord& w : kWords)
    if (w.Value == value) return w;
  return std::nullopt;
}

std::optional<DeclarationWord> WordOfOffer(std::uint16_t offer) {
  // 不说话 is never the offered declaration: it comes with every offer.
  for (const DeclarationWord& w : kWords)
    if (w.Value != kSilent && OfferOf(w.Value) == offer) return w;
  return std::nullopt;
}

std::optional<DeclarationWord> WordOfCode(int code) {
  for (const DeclarationWord& w : kWords)
    if (w.AnswerCode == code) return w;
  return std::nullopt;
}

RevealedAces AcesRevealed(std::uint16_t value, std::uint8_t mask) {
  switch (value) {
    case kFollow:
    case kDeclare:
    case kHeavenDeclare:
    case kHeavenFollow:
      return {mask == redace::kHearts, mask == redace::kDiamonds};
    case kLoneDeclare:
    case kHeavenLone:
      return mask == redace::kBoth ? RevealedAces{true, true} : RevealedAces{};
    default:
      return {};
  }
}

int BubbleForm(int position) {
  if (position == 0) return 0;
  return position == 3 ? 2 : 1;
}

void MarkPromptedSeat(std::array<std::int16_t, 4>& marks, std::int16_t& marksSet, int position,
                      std::uint16_t promptValue) {
  if (marksSet >= kAlone || position < 0 || position >= 4) return;
  std::int16_t& mark = marks[static_cast<std::size_t>(position)];
  if (promptValue == kBothRedAces || promptValue == OfferOf(kHeavenLone)) {
    mark = kAlone;
    marksSet = kAlone;
  } else if (marksSet == 0) {
    mark = kPaired;
    marksSet = kPaired;
  } else if (mark != kPaired) {
    mark = kPaired;
    marksSet = kAlone;
  }
}

}  // namespace tarvel
