/*
 * Plays the splash scene frame by frame and checks its timeline: music and preloads, the pulsing
 * logo, the glow, and the change to the login scene. The fixture starts the library, runs the one
 * frame that lets the splash enter, and from then on counts frames at 60 a second. Tests name a
 * moment in seconds and read the scene, the recording sound engine or the recording analytics
 * there. Within a test the moments have to rise, since time cannot be run backwards.
 */
#include "support/GameFixture.h"

#include "core/LaunchScene.h"
#include "core/SceneTags.h"
#include "engine/director/Director.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Analytics.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "login/LoginScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Director;

/// The splash on a 1280 x 720 phone: design 512 x 288, so the window centre is (256, 144).
class LaunchTimeline : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startLibrary(1280, 720);
        frame(); // the splash enters at the end of this frame
        splash = dynamic_cast<LaunchScene*>(Director::getInstance()->getRunningScene());
        ASSERT_NE(splash, nullptr);
        ASSERT_EQ(splash->getTag(), scene_tag::kLaunch);
    }

    /// Runs frames until `seconds` have passed since the splash entered.
    void runTo(double seconds)
    {
        // The target is a total since the splash entered, not a further delay. Rounding gives
        // whole frames: 0.19 s is 11.4, so 11 frames, and 0.2 s is 12, which puts the two checks
        // one frame apart. A moment already passed runs nothing.
        while (elapsedFrames < static_cast<int>(std::lround(seconds * 60))) {
            frame();
            ++elapsedFrames;
        }
    }

    // Searches the direct children of the splash and returns the first sprite showing that frame,
    // or null, so callers assert on the result before using it.
    engine::Sprite* spriteWithFrame(const char* name) const
    {
        for (engine::Node* child : splash->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->displayFrameName() == name) return sprite;
        }
        return nullptr;
    }

    static engine::RecordingSoundEngine& sound()
    {
        // A cast to a reference throws std::bad_cast if another kind of engine is installed, so no
        // null check is needed.
        return dynamic_cast<engine::RecordingSoundEngine&>(engine::getSoundEngine());
    }

    LaunchScene* splash = nullptr;
    int elapsedFrames = 0;
};

TEST_F(LaunchTimeline, MusicStartsAfterAFifthOfASecondWithThePreloads)
{
    runTo(0.19);
    EXPECT_EQ(sound().musicState(), engine::MusicState::Stopped);
    runTo(0.2);
    EXPECT_EQ(sound().musicState(), engine::MusicState::Playing);
    EXPECT_EQ(sound().backgroundMusicPath(), "Music/Background/entrance.ogg");
    EXPECT_TRUE(sound().backgroundMusicLoops());
    EXPECT_EQ(sound().preloadedEffects().size(), 21u) << "22 preloads, one effect named twice";
}

TEST_F(LaunchTimeline, TheLogoPulsesFromSixTenthsOfASecond)
{
    engine::Sprite* logo = spriteWithFrame("entrance.png");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getPosition(), (engine::Point{256, 144}));
    const struct {
        double at, scale;
    } keys[] = {{0.6, 1.0}, {0.9, 1.1}, {1.2, 1.2}, {1.5, 1.1}, {1.8, 1.0}, {2.4, 1.0}};
    // The scale moves evenly from 1.0 at 0.6 s to 1.2 at 1.2 s, so 0.9 s gives 1.1, and it returns
    // by 1.8 s. The key at 2.4 s shows that the pulse does not repeat.
    for (const auto& key : keys) {
        runTo(key.at);
        EXPECT_NEAR(logo->getScale(), key.scale, 1e-9) << "at " << key.at << " s";
    }
}

TEST_F(LaunchTimeline, TheGlowShowsGrowsDriftsAndGoes)
{
    engine::Sprite* glow = spriteWithFrame("logo_bg_effect.png");
    ASSERT_NE(glow, nullptr);
    // The scene removes the glow at 1.8 s; this extra reference keeps it alive so that its parent
    // can still be read. Only non-fatal checks follow, so the matching release is reached.
    glow->retain();
    EXPECT_FALSE(glow->isVisible());
    EXPECT_DOUBLE_EQ(glow->getScale(), 0.2);
    EXPECT_EQ(glow->getPosition(), (engine::Point{171, 157}));

    runTo(0.6);
    EXPECT_TRUE(glow->isVisible());
    runTo(1.2);
    EXPECT_NEAR(glow->getScale(), 2.0, 1e-9);
    EXPECT_NEAR(glow->getPositionX(), 154, 1e-9);
    EXPECT_NEAR(glow->getPositionY(), 166, 1e-9);
    // Midway between 1.2 s and 1.8 s: scale (2.0 + 0.2) / 2 = 1.1, x (154 + 171) / 2 = 162.5, y
    // (166 + 157) / 2 = 161.5.
    runTo(1.5);
    EXPECT_NEAR(glow->getRotation(), 100, 1e-9) << "100 degrees every 1.5 s from the start";
    EXPECT_NEAR(glow->getScale(), 1.1, 1e-9);
    EXPECT_NEAR(glow->getPositionX(), 162.5, 1e-9) << "half way back";
    EXPECT_NEAR(glow->getPositionY(), 161.5, 1e-9);
    runTo(1.8);
    EXPECT_EQ(glow->getParent(), nullptr) << "removed once it shrank back";
    glow->release();
}

TEST_F(LaunchTimeline, TheLoginSceneTakesOverAtTwoPointSixSeconds)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Not loaded at the start, so the checks after the change show that the sheet was loaded
    // during the run.
    EXPECT_FALSE(frames->isSheetLoaded("common/common.plist"));
    // 2.59 s rounds to frame 155 and 2.6 s is frame 156, so the scene must change in exactly that
    // frame.
    runTo(2.59);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), splash);
    runTo(2.6);
    engine::Scene* running = Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getTag(), scene_tag::kLogin);
    EXPECT_NE(dynamic_cast<LoginScene*>(running), nullptr);
    EXPECT_TRUE(frames->isSheetLoaded("common/common.plist"));
    EXPECT_TRUE(frames->isSheetLoaded("common/common_word.plist"));
    EXPECT_EQ(sound().musicState(), engine::MusicState::Stopped) << "the splash stops its music on exit";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(diagnostics().empty()) << diagnostics().front();
}

TEST_F(LaunchTimeline, ReportsTheDeviceVersionAndOpensTheSessionOnTheWayOut)
{
    // SetUp has already let the splash enter, so the report checked next was made before this
    // method existed.
    host().registerMethod(
        {"com/morvanta/blackjack/PlatformHelper", "getDeviceVersion", "()Ljava/lang/String;"},
        [](const auto&) { return host::HostResult{host::HostText{"14"}}; });
    auto& analytics = dynamic_cast<engine::RecordingAnalytics&>(engine::getAnalytics());
    ASSERT_FALSE(analytics.calls().empty());
    const engine::AnalyticsCall expected{
        engine::AnalyticsCall::Kind::LogEventWithParams, "anversion", {{"version", ""}}};
    EXPECT_EQ(analytics.calls().back(), expected) << "no device-version method: an empty version";
    // Empties the record so that the first call found after the change is the first one made on
    // the way out.
    analytics.clear();
    runTo(2.6);
    ASSERT_FALSE(analytics.calls().empty());
    EXPECT_EQ(analytics.calls().front().kind, engine::AnalyticsCall::Kind::StartSession);
    EXPECT_EQ(analytics.calls().front().text, "T3KWPNVHRA7LEJYU9MXC");
}

} // namespace
