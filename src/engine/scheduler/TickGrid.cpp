#include "engine/scheduler/TickGrid.h"

#include "engine/scheduler/Scheduler.h"

#include <cmath>

namespace engine {

std::optional<std::uint64_t> stepsReached(double elapsed, double step)
{
    const double steps = std::floor((elapsed + kTimeTolerance) / step);
    if (steps < 0) return 0;
    // Too many to count, infinite or not a number: no count.
    if (!(steps < kMaxCountableSteps)) return std::nullopt;
    return static_cast<std::uint64_t>(steps);
}

double phaseWithinStep(double elapsed, double step)
{
    if (!std::isfinite(elapsed) || !(step > 0)) return 0;
    const double phase = std::fmod(elapsed, step);
    return phase < 0 ? phase + step : phase;
}

} // namespace engine
