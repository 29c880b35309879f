/*
 * Checks that the silent engine never reports music as playing, yet still hands out distinct
 * non-zero effect ids and remembers clamped volumes. Every engine is built on the spot, so no id
 * or volume carries over between tests or table rows.
 */
#include "engine/sound/SilentSoundEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

using engine::SilentSoundEngine;

TEST(SilentSoundEngine, NothingIsEverAudible)
{
    SilentSoundEngine sound;
    sound.playBackgroundMusic("Music/lobby.mp3", true);
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    sound.resumeBackgroundMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
}

TEST(SilentSoundEngine, EffectIdsAreFreshAndNeverZero)
{
    SilentSoundEngine sound;
    std::set<unsigned int> ids;
    for (int i = 0; i < 100; ++i) {
        const unsigned int id = sound.playEffect("Music/Effect/win.mp3", i % 2 == 0);
        EXPECT_NE(id, 0u);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 100u);
}

TEST(SilentSoundEngine, VolumesAreClampedAndReadBack)
{
    struct Case {
        float asked;
        float kept;
    };
    // NaN has to come back as 0. EXPECT_EQ fails on a NaN even against itself, so a NaN passed
    // through would be caught.
    for (const Case& c : {Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{2.0f, 1.0f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        SilentSoundEngine sound;
        sound.setBackgroundMusicVolume(c.asked);
        sound.setEffectsVolume(c.asked);
        EXPECT_EQ(sound.getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_EQ(sound.getEffectsVolume(), c.kept) << c.asked;
    }
}

} // namespace
