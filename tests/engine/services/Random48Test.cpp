/*
 * Compares Random48 draw by draw with the C library's 48-bit generator, then checks its state, its
 * ranges and the shared default instance. The library keeps its state for the whole process, so
 * each comparison first sets both generators to the same starting point.
 */
#include "engine/services/Random48.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

using engine::Random48;

// glibc's own generator is the reference: same seed, same draws.
constexpr std::uint32_t seeds[] = {0, 1, 42, 0x330E, 123456789, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
constexpr int drawsPerSeed = 2000;

TEST(Random48, MatchesTheCLibraryForTheSameSeed)
{
    for (std::uint32_t seed : seeds) {
        SCOPED_TRACE(seed);
        Random48 ours(seed);
        srand48(static_cast<long>(seed));
        for (int i = 0; i < drawsPerSeed; ++i)
            ASSERT_EQ(ours.next31(), lrand48()) << "lrand48 draw " << i;

        // Both sides are seeded again, so every kind of draw is compared from the same start.
        ours.seed(seed);
        srand48(static_cast<long>(seed));
        for (int i = 0; i < drawsPerSeed; ++i)
            ASSERT_EQ(ours.next32Signed(), mrand48()) << "mrand48 draw " << i;

        ours.seed(seed);
        srand48(static_cast<long>(seed));
        for (int i = 0; i < drawsPerSeed; ++i)
            ASSERT_EQ(ours.nextDouble(), drand48()) << "drand48 draw " << i;

        // The three draws step one shared state, interleaved as the library does.
        ours.seed(seed);
        srand48(static_cast<long>(seed));
        for (int i = 0; i < drawsPerSeed; ++i) {
            ASSERT_EQ(ours.next31(), lrand48());
            ASSERT_EQ(ours.nextDouble(), drand48());
            ASSERT_EQ(ours.next32Signed(), mrand48());
        }
    }
}

TEST(Random48, SeedSetsTheDocumentedState)
{
    // The seed fills the upper 32 of the 48 bits and 0x330E the lower 16.
    EXPECT_EQ(Random48(0).state(), 0x330Eu);
    EXPECT_EQ(Random48(0xFFFFFFFF).state(), 0xFFFFFFFF330Eu);
    Random48 generator;
    generator.setState(0xABCD000000000001u);
    EXPECT_EQ(generator.state(), 0x000000000001u) << "only 48 bits are kept";
}

TEST(Random48, UnseededStartsWhereTheLibraryStartsFromStateZero)
{
    // seed48 sets the library's state directly, without adding 0x330E as srand48 does.
    unsigned short zero[3] = {0, 0, 0};
    seed48(zero);
    Random48 ours;
    for (int i = 0; i < drawsPerSeed; ++i)
        ASSERT_EQ(ours.next31(), lrand48());
}

TEST(Random48, DrawsStayInTheirRanges)
{
    Random48 generator(7);
    bool sawNegative = false;
    for (int i = 0; i < 10000; ++i) {
        const double unit = generator.nextDouble();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
        ASSERT_GE(generator.next31(), 0);
        // Once a negative draw has been seen, the short circuit skips next32Signed, and later
        // rounds take two draws instead of three.
        sawNegative = sawNegative || generator.next32Signed() < 0;
    }
    EXPECT_TRUE(sawNegative);
}

TEST(Random48, DefaultGeneratorCanBeReplacedAndRestored)
{
    const Random48 previous = engine::setDefaultRandom48(Random48(99));
    Random48 expected(99);
    EXPECT_EQ(engine::getDefaultRandom48().next31(), expected.next31());
    const Random48 replaced = engine::setDefaultRandom48(previous);
    // Both generators were seeded with 99 and drawn from once, so their states must agree.
    EXPECT_EQ(replaced.state(), expected.state());
    EXPECT_EQ(engine::getDefaultRandom48().state(), previous.state());
}

} // namespace
