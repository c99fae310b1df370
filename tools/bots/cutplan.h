#pragma once
// When and how a run with cuts next breaks a link, from its seed: spaced moments of game time,
// and at each an orderly close or a reset, now and then a short freeze instead (the link holds
// everything for a moment and lets it through; not a cut).

#include <cstddef>
#include <cstdint>
#include <random>

namespace tarvel::bots {

enum class CutAction { Close, Reset, Freeze };

struct CutStep {
  CutAction action = CutAction::Close;
  std::int64_t freezeMs = 0;  // a freeze only: how long the link holds (game time)
};

constexpr int kFreezeOneIn = 6;
constexpr std::int64_t kMinFreezeMs = 500;
constexpr std::int64_t kMaxFreezeMs = 4000;

class CutPlan {
 public:
  // meanGapMs: the mean game time between two moments.
  CutPlan(std::uint32_t seed, std::int64_t meanGapMs);

  // Game time from one moment to the next: between half and one and a half times the mean.
  std::int64_t NextGapMs();
  // What the next moment does.
  CutStep NextStep();
  // Which of count candidates (count > 0) it falls on.
  std::size_t Choose(std::size_t count);

 private:
  std::mt19937 rng_;
  std::int64_t meanGapMs_;
};

}  // namespace tarvel::bots
