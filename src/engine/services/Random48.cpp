#include "engine/services/Random48.h"

#include <cmath>
#include <utility>

namespace engine {

std::uint64_t Random48::step()
{
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return state_;
}

std::int32_t Random48::next31()
{
    return static_cast<std::int32_t>(step() >> 17);
}

std::int32_t Random48::next32Signed()
{
    // Two's-complement reinterpretation of the top 32 bits (well defined since C++20).
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(step() >> 16));
}

double Random48::nextDouble()
{
    // 48 bits fit a double's mantissa, so the quotient is exact.
    return std::ldexp(static_cast<double>(step()), -48);
}

Random48& getDefaultRandom48()
{
    static Random48 generator;
    return generator;
}

Random48 setDefaultRandom48(Random48 generator)
{
    return std::exchange(getDefaultRandom48(), generator);
}

} // namespace engine
