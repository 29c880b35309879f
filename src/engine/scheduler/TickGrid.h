// Counting how far a long jump of time reaches on a grid of ticks, without an out-of-range conversion.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

/// Beyond 2^53 steps a double no longer tells neighbouring grid points apart,
/// so a backlog that long is not counted: the grid starts again instead.
inline constexpr double kMaxCountableSteps = 9007199254740992.0;

/// How many whole steps of `step` seconds (> 0) `elapsed` seconds have reached
/// under the threshold rule (elapsed >= k x step - kTimeTolerance), or none
/// when the count is too large to keep or `elapsed` is not finite (a hand
/// advance of centuries, a total that overflowed).
std::optional<std::uint64_t> stepsReached(double elapsed, double step);

/// Where `elapsed` falls within its step, for a grid that starts again: the
/// remainder when `elapsed` is finite, else 0 (the phase is lost).
double phaseWithinStep(double elapsed, double step);

} // namespace engine
