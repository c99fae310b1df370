#pragma once
// Declarations, multipliers, amounts, tax and levels. Pure values and functions.

#include <QString>
#include <array>
#include <cstdint>

#include "wire/dealmessages.h"

namespace tarvel::server {

// A declaration's value as message 3 announces it.
enum class Word : std::uint16_t {
  Silent = declaration::kSilent,                // 不说话
  Follow = declaration::kFollow,                // 跟
  Declare = declaration::kDeclare,              // 宣
  LoneDeclare = declaration::kLoneDeclare,      // 独宣
  HeavenDeclare = declaration::kHeavenDeclare,  // 天宣
  Surrender = declaration::kSurrender,          // 投降 (not offered by this server)
  HeavenFollow = declaration::kHeavenFollow,    // 天跟
  HeavenLone = declaration::kHeavenLone,        // 天独
};


constexpr std::uint16_t Value(Word w) { return static_cast<std::uint16_t>(w); }
// An offer is the word's value plus 1 for the always-offered 不说话.
constexpr std::uint16_t OfferValue(Word w) { return declaration::OfferOf(Value(w)); }
// What a client answers when it takes the offer: 天独 is answered as 64, like 天跟.
constexpr std::uint16_t AnswerValue(Word w) {
  return w == Word::HeavenLone ? Value(Word::HeavenFollow) : Value(w);
}

// The declarations that count for a deal. A voided 天宣 is simply not set.
struct DealWords {
  bool heavenDeclare = false;
  bool heavenFollow = false;
  bool heavenLone = false;
  bool loneDeclare = false;
  bool declare = false;
  bool follow = false;
};

// Product of the valid declarations: 天独 8, 天宣 4, 天跟 2, 独宣 4, 宣 2, 跟 1; at least 1.
int Multiplier(const DealWords& words);

// What one seat's settlement sheet says about the declarations (bytes 84..88), made from the
// valid words of that seat alone: a seat's 天独 is its 天宣 and 天跟 together, so a sheet never
// carries a partner's word beside its own.
struct SheetFlags {
  bool heavenDeclare = false;  // 84; with 88 the sheet reads 天独
  bool loneDeclare = false;    // 85
  bool declare = false;        // 86
  bool follow = false;         // 87
  bool heavenFollow = false;   // 88
};
SheetFlags FlagsOf(const DealWords& words);

constexpr int kTaxPercent = 3;
constexpr int kLoneFactor = 3;  // the lone side of 1 against 3 wins or loses three times as much
constexpr int kHighestMultiplier = 8;
constexpr int kMaxLevel = 40;

std::uint64_t AfterTax(std::uint64_t gross);

// Gross amount of one seat: room figure x multiplier, times 3 for a lone seat.
std::uint64_t GrossAmount(std::uint32_t figure, int multiplier, bool lone);

// The most one deal can cost a seat: what a seat must hold to sit down or go on.
std::uint64_t MinimumGold(std::uint32_t figure);

// Points for a result; a lone seat gets three times as many.
int PointsFor(bool won, bool lone);
// Level 1..40 from points: one level per 30 points.
int LevelOf(std::uint64_t points);
QString LevelText(int level);  // "第一级" .. "第四十级"
QString TitleOf(int level);

}  // namespace tarvel::server
