/*
 * Draws every moment, action and pick of a run's cuts from one seeded Mersenne Twister, so the
 * same seed and the same order of calls repeat the same cuts.
 */
#include "bots/cutplan.h"

#include <algorithm>

namespace tarvel::bots {

// The mean is clamped to at least 2 so its half is at least 1; a mean of 8000 gives gaps drawn
// from 4000 to 12000.
CutPlan::CutPlan(std::uint32_t seed, std::int64_t meanGapMs)
    : rng_(seed), meanGapMs_(std::max<std::int64_t>(meanGapMs, 2)) {}

std::int64_t CutPlan::NextGapMs() {
  return std::uniform_int_distribution<std::int64_t>(meanGapMs_ / 2, meanGapMs_ * 3 / 2)(rng_);
}

CutStep CutPlan::NextStep() {
  // A freeze comes one time in kFreezeOneIn; otherwise close and reset have even odds.
  if (std::uniform_int_distribution<int>(0, kFreezeOneIn - 1)(rng_) == 0) {
    return {CutAction::Freeze,
            std::uniform_int_distribution<std::int64_t>(kMinFreezeMs, kMaxFreezeMs)(rng_)};
  }
  return {std::bernoulli_distribution(0.5)(rng_) ? CutAction::Close : CutAction::Reset, 0};
}

std::size_t CutPlan::Choose(std::size_t count) {
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(rng_);
}

}  // namespace tarvel::bots
