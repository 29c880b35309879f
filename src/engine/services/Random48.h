// The 48-bit linear congruential random source, seedable so that draws can be replayed.
#pragma once

#include <cstdint>

namespace engine {

/// The 48-bit linear congruential generator x' = (0x5DEECE66D x + 0xB) mod 2^48,
/// bit for bit the sequence of the C library's 48-bit family: the same seed
/// gives the same draws as srand48 followed by lrand48, drand48 or mrand48.
/// Each draw steps the state once and reads the new state.
class Random48 {
public:
    static constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
    static constexpr std::uint64_t kIncrement = 0xB;
    static constexpr std::uint64_t kMask = (std::uint64_t{1} << 48) - 1;

    /// Starts from state 0, as the C library's generator does before any seed.
    Random48() = default;
    explicit Random48(std::uint32_t seedValue) { seed(seedValue); }

    /// The state becomes (seed << 16) | 0x330E, as srand48 sets it.
    void seed(std::uint32_t seedValue) { state_ = (std::uint64_t{seedValue} << 16) | 0x330E; }
    /// Sets the whole 48-bit state (higher bits are dropped).
    void setState(std::uint64_t state) { state_ = state & kMask; }
    std::uint64_t state() const { return state_; }

    /// A draw in [0, 2^31): the top 31 bits of the new state (lrand48).
    std::int32_t next31();
    /// A draw in [-2^31, 2^31): the top 32 bits of the new state, signed (mrand48).
    std::int32_t next32Signed();
    /// A draw in [0, 1): the new state divided by 2^48, exactly (drand48).
    double nextDouble();

private:
    std::uint64_t step();

    std::uint64_t state_ = 0;
};

/// The process-wide generator the game draws from (main thread only).
Random48& getDefaultRandom48();
/// Replaces the process-wide generator's state (tests, replays); returns the previous one.
Random48 setDefaultRandom48(Random48 generator);

} // namespace engine
