/*
 * Pins down what the recording engine reports after sequences of calls, and how preload holds keep
 * it alive and unended while a worker uses it. Two parameterised suites cover the music state and
 * the volumes; plain tests cover effect ids, preloads, end() and the call log. The threaded tests
 * take a PreloadHold before the worker starts and move it into the worker, so that end() or the
 * destructor has to wait for its release. The last test swaps the process-wide engine and puts the
 * first one back.
 */
#include "engine/sound/RecordingSoundEngine.h"
#include "engine/sound/SoundEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::EffectPlay;
using engine::MusicState;
using engine::RecordingSoundEngine;
using engine::SoundCall;
using Kind = engine::SoundCall::Kind;

// ---------------------------------------------------------------------------
// The background track: what a player hears after a sequence of calls.

enum class Op { Play, PlayOnce, Pause, Resume, Stop };
// Only the two play operations read the path, so the other steps leave it empty.
struct Step {
    Op op;
    const char* path = "";
};

// The state, path and loop flag are those expected after the last step. A stopped track has an
// empty path and does not loop.
struct TrackCase {
    const char* label;
    std::vector<Step> steps;
    MusicState state;
    const char* path;
    bool loops;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// type. Failures then show the label and not the raw bytes.
void PrintTo(const TrackCase& test, std::ostream* out)
{
    *out << test.label;
}

class TrackState : public ::testing::TestWithParam<TrackCase> {};

TEST_P(TrackState, FollowsWhatAPlayerHears)
{
    RecordingSoundEngine sound;
    for (const Step& step : GetParam().steps) {
        switch (step.op) {
        case Op::Play:
            sound.playBackgroundMusic(step.path, true);
            break;
        case Op::PlayOnce:
            sound.playBackgroundMusic(step.path, false);
            break;
        case Op::Pause:
            sound.pauseBackgroundMusic();
            break;
        case Op::Resume:
            sound.resumeBackgroundMusic();
            break;
        case Op::Stop:
            sound.stopBackgroundMusic();
            break;
        }
    }
    EXPECT_EQ(sound.musicState(), GetParam().state);
    // A paused track counts as not playing, although its path and loop flag are kept.
    EXPECT_EQ(sound.isBackgroundMusicPlaying(), GetParam().state == MusicState::Playing);
    EXPECT_EQ(sound.backgroundMusicPath(), GetParam().path);
    EXPECT_EQ(sound.backgroundMusicLoops(), GetParam().loops);
}

// The labels become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    RecordingSoundEngine, TrackState,
    ::testing::Values(
        TrackCase{"NothingStarted", {}, MusicState::Stopped, "", false},
        TrackCase{"StartedLooping", {{Op::Play, "a.ogg"}}, MusicState::Playing, "a.ogg", true},
        TrackCase{"StartedOnce", {{Op::PlayOnce, "a.ogg"}}, MusicState::Playing, "a.ogg", false},
        TrackCase{"StartedAndPausedAtOnceIsPaused",
                  {{Op::Play, "a.ogg"}, {Op::Pause}},
                  MusicState::Paused,
                  "a.ogg",
                  true},
        TrackCase{"StartedAndPausedAtOnceResumes",
                  {{Op::Play, "a.ogg"}, {Op::Pause}, {Op::Resume}},
                  MusicState::Playing,
                  "a.ogg",
                  true},
        TrackCase{"PausingTwiceNeedsOneResume",
                  {{Op::Play, "a.ogg"}, {Op::Pause}, {Op::Pause}, {Op::Resume}},
                  MusicState::Playing,
                  "a.ogg",
                  true},
        TrackCase{"PauseWithNothingStartedDoesNothing", {{Op::Pause}}, MusicState::Stopped, "", false},
        TrackCase{"ResumeWithNothingStartedDoesNothing", {{Op::Resume}}, MusicState::Stopped, "", false},
        TrackCase{"ResumeAfterStopPlaysNothing",
                  {{Op::Play, "a.ogg"}, {Op::Pause}, {Op::Stop}, {Op::Resume}},
                  MusicState::Stopped,
                  "",
                  false},
        TrackCase{"NewTrackReplacesAPausedOneAndPlays",
                  {{Op::Play, "a.ogg"}, {Op::Pause}, {Op::PlayOnce, "b.ogg"}},
                  MusicState::Playing,
                  "b.ogg",
                  false}),
    [](const ::testing::TestParamInfo<TrackCase>& test) { return std::string(test.param.label); });

// ---------------------------------------------------------------------------
// Effects and volumes.

TEST(RecordingSoundEngine, EffectsGetDistinctNonZeroIdsAndOnlyLoopingOnesKeepSounding)
{
    RecordingSoundEngine sound;
    const unsigned int chip = sound.playEffect("chip.mp3", false);
    const unsigned int clock = sound.playEffect("clock.mp3", true);
    const unsigned int again = sound.playEffect("chip.mp3", false);
    EXPECT_NE(chip, 0u);
    EXPECT_NE(clock, chip);
    EXPECT_NE(again, chip) << "the same file started twice is two sounds";
    EXPECT_NE(again, clock);

    // The history lists every start in order, one-shot effects included, while loopingEffects()
    // keeps just the one started with the loop flag.
    const std::vector<EffectPlay> started = {
        {chip, "chip.mp3", false}, {clock, "clock.mp3", true}, {again, "chip.mp3", false}};
    EXPECT_EQ(sound.effects(), started);
    EXPECT_EQ(sound.loopingEffects(), (std::vector<EffectPlay>{{clock, "clock.mp3", true}}));

    sound.pauseAllEffects();
    EXPECT_TRUE(sound.effectsPaused());
    EXPECT_EQ(sound.loopingEffects().size(), 1u) << "a paused loop still sounds once resumed";
    sound.resumeAllEffects();
    EXPECT_FALSE(sound.effectsPaused());

    // Paused again first, so that the stop has both a loop and a pause flag to clear.
    sound.pauseAllEffects();
    sound.stopAllEffects();
    EXPECT_TRUE(sound.loopingEffects().empty());
    EXPECT_FALSE(sound.effectsPaused()) << "nothing is left to resume";
    EXPECT_EQ(sound.effects(), started) << "what was heard stays recorded";
}

struct VolumeCase {
    const char* label;
    float asked;
    float kept;
};
void PrintTo(const VolumeCase& test, std::ostream* out)
{
    *out << test.label;
}

class Volume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(Volume, IsClampedToSilenceAndFull)
{
    RecordingSoundEngine sound;
    sound.setEffectsVolume(GetParam().asked);
    sound.setBackgroundMusicVolume(GetParam().asked);
    EXPECT_EQ(sound.getEffectsVolume(), GetParam().kept);
    EXPECT_EQ(sound.getBackgroundMusicVolume(), GetParam().kept);
    // Must stop the test on failure, because the next line indexes the first call.
    ASSERT_EQ(sound.calls().size(), 2u);
    const float recorded = sound.calls()[0].volume;
    // NaN is unequal even to itself, so the NaN case would fail on a plain comparison and is
    // matched with isnan().
    EXPECT_TRUE(recorded == GetParam().asked || (std::isnan(recorded) && std::isnan(GetParam().asked)))
        << "the call keeps the value asked for";
}

INSTANTIATE_TEST_SUITE_P(
    RecordingSoundEngine, Volume,
    ::testing::Values(VolumeCase{"Silence", 0.0f, 0.0f}, VolumeCase{"Half", 0.5f, 0.5f},
                      VolumeCase{"Full", 1.0f, 1.0f}, VolumeCase{"BelowSilence", -0.25f, 0.0f},
                      VolumeCase{"AboveFull", 3.0f, 1.0f},
                      VolumeCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.0f}),
    [](const ::testing::TestParamInfo<VolumeCase>& test) { return std::string(test.param.label); });

// ---------------------------------------------------------------------------
// Preloading and shutting down.

TEST(RecordingSoundEngine, PreloadsAreKeptOnceEachInFirstOrderAndLoggedEveryTime)
{
    RecordingSoundEngine sound;
    sound.preloadEffect("a.mp3");
    sound.preloadEffect("b.mp3");
    sound.preloadEffect("a.mp3");
    // The second "a.mp3" neither adds an entry nor moves the first one, yet the call log below
    // shows all three requests.
    EXPECT_EQ(sound.preloadedEffects(), (std::vector<std::string>{"a.mp3", "b.mp3"}));
    EXPECT_TRUE(sound.isPreloaded("b.mp3"));
    EXPECT_FALSE(sound.isPreloaded("c.mp3"));
    const std::vector<SoundCall> expected = {
        {Kind::PreloadEffect, "a.mp3"}, {Kind::PreloadEffect, "b.mp3"}, {Kind::PreloadEffect, "a.mp3"}};
    EXPECT_EQ(sound.calls(), expected);
}

TEST(RecordingSoundEngine, EndSilencesEverythingFreesPreloadsAndTheNextUseStartsAgain)
{
    RecordingSoundEngine sound;
    // Builds up a looping track, a looping effect, a pause flag, a volume and a preload, so that
    // the checks after end() show which of them are reset. Only the volume survives.
    sound.playBackgroundMusic("a.ogg", true);
    sound.playEffect("loop.mp3", true);
    sound.pauseAllEffects();
    sound.setEffectsVolume(0.5f);
    sound.preloadEffect("a.mp3");

    sound.end();
    EXPECT_TRUE(sound.isEnded());
    EXPECT_EQ(sound.musicState(), MusicState::Stopped);
    EXPECT_EQ(sound.backgroundMusicPath(), "");
    EXPECT_TRUE(sound.loopingEffects().empty());
    EXPECT_FALSE(sound.effectsPaused());
    EXPECT_TRUE(sound.preloadedEffects().empty());
    EXPECT_EQ(sound.getEffectsVolume(), 0.5f) << "volumes are settings, not sounds";
    sound.resumeBackgroundMusic();
    EXPECT_EQ(sound.musicState(), MusicState::Stopped) << "an ended track cannot be resumed";

    // Starting an effect clears the ended flag without any explicit restart, and the call is
    // logged as usual.
    sound.playEffect("chip.mp3", false);
    EXPECT_FALSE(sound.isEnded());
    EXPECT_EQ(sound.calls().back(), (SoundCall{Kind::PlayEffect, "chip.mp3", false}));
}

/// Tells the test when `end()` has been entered.
class SignallingEnd : public RecordingSoundEngine {
public:
    // A promise takes one value, so calling end() twice on this object would throw
    // std::future_error.
    std::promise<void> endEntered;
    void end() override
    {
        // Signals before calling the base, which blocks while a hold is out. Signalling afterwards
        // would deadlock the test, since it releases its hold only after the signal.
        endEntered.set_value();
        RecordingSoundEngine::end();
    }
};

TEST(SoundEngine, EndWaitsUntilEveryPreloadHoldIsReleased)
{
    SignallingEnd sound;
    engine::SoundEngine::PreloadHold hold = sound.holdForPreloads();
    EXPECT_EQ(hold.engine(), &sound);

    std::future<void> entered = sound.endEntered.get_future();
    // Runs on a second thread because end() blocks until the hold is released, and this thread is
    // the one that releases it.
    std::thread ender([&sound] { sound.end(); });
    // Shows that end() was entered, not that it is waiting already. The checks below hold either
    // way, because the hold is still out.
    entered.wait();
    // The holder may still use the engine while end() waits.
    sound.preloadEffect("late.mp3");
    EXPECT_FALSE(sound.isEnded());
    hold.release();
    ender.join();

    EXPECT_EQ(hold.engine(), nullptr);
    // The late preload comes before End in the log, so end() records itself only after its wait is
    // over.
    const std::vector<SoundCall> expected = {{Kind::PreloadEffect, "late.mp3"}, {Kind::End}};
    EXPECT_EQ(sound.calls(), expected);
    EXPECT_TRUE(sound.isEnded());
}

TEST(SoundEngine, PreloadHoldsReleaseOnceWhicheverWayTheyGo)
{
    RecordingSoundEngine sound;
    {
        // Three holds are taken in this block and each must be given back once: the one `assigned`
        // starts with goes when it is overwritten, the one from `first` at the first release()
        // call, and that of `dropped` when the block closes.
        engine::SoundEngine::PreloadHold first = sound.holdForPreloads();
        engine::SoundEngine::PreloadHold moved = std::move(first);
        // A moved-from hold has no engine left, so its destructor must not release a second time.
        EXPECT_EQ(first.engine(), nullptr);
        EXPECT_EQ(moved.engine(), &sound);
        engine::SoundEngine::PreloadHold assigned = sound.holdForPreloads();
        assigned = std::move(moved); // releases the hold it had
        assigned.release();
        assigned.release();
        engine::SoundEngine::PreloadHold empty;
        empty.release();
        engine::SoundEngine::PreloadHold dropped = sound.holdForPreloads();
    }
    sound.end(); // would wait forever if a count were left behind
    EXPECT_TRUE(sound.isEnded());
}

TEST(SoundEngine, AWorkerPreloadsWhileTheMainThreadPlaysAndEndWaitsForIt)
{
    constexpr int kPreloads = 200;
    RecordingSoundEngine sound;
    // Taken before the thread exists, so end() cannot slip past a worker that has not started yet.
    auto hold = sound.holdForPreloads();
    // The lambda is mutable because release() changes the captured hold.
    std::thread worker([held = std::move(hold)]() mutable {
        for (int i = 0; i < kPreloads; ++i)
            held.engine()->preloadEffect("fx" + std::to_string(i) + ".mp3");
        held.release();
    });
    // These calls overlap with the worker's preloads in an order that differs between runs, so
    // results such as isPreloaded("fx0.mp3") are discarded.
    for (int i = 0; i < 50; ++i) {
        sound.playEffect("chip.mp3", i % 2 == 0);
        sound.playBackgroundMusic("a.ogg", true);
        sound.pauseAllEffects();
        sound.resumeAllEffects();
        sound.setEffectsVolume(0.5f);
        static_cast<void>(sound.isPreloaded("fx0.mp3"));
        static_cast<void>(sound.isBackgroundMusicPlaying());
    }
    // Called before join(), so the hold alone has to keep it back until the worker is done.
    sound.end();
    worker.join();

    const std::vector<SoundCall> calls = sound.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().kind, Kind::End) << "end() came after the worker's last preload";
    std::vector<std::string> preloaded;
    // Calls of both threads are interleaved in the log. Only the worker preloads, so filtering by
    // kind gives its calls in its own order, fx0 to fx199.
    for (const SoundCall& call : calls)
        if (call.kind == Kind::PreloadEffect) preloaded.push_back(call.path);
    ASSERT_EQ(preloaded.size(), static_cast<std::size_t>(kPreloads));
    for (int i = 0; i < kPreloads; ++i)
        EXPECT_EQ(preloaded[i], "fx" + std::to_string(i) + ".mp3");
}

TEST(SoundEngine, DestroyingAnEngineWaitsForItsWorker)
{
    auto sound = std::make_unique<RecordingSoundEngine>();
    auto hold = sound->holdForPreloads();
    std::promise<void> started;
    std::future<void> workerStarted = started.get_future();
    std::thread worker([held = std::move(hold), &started]() mutable {
        started.set_value();
        for (int i = 0; i < 100; ++i)
            held.engine()->preloadEffect("fx.mp3");
        held.release();
    });
    // Makes sure the worker is running before the engine is destroyed. The hold already protects
    // it, but without this wait the destruction would more often precede the first preload.
    workerStarted.wait();
    sound.reset(); // must not free the engine under the worker (ASan would tell)
    worker.join();
}

// ---------------------------------------------------------------------------
// The process-wide engine.

TEST(SoundEngine, CurrentEngineIsReplaceable)
{
    // The default engine is itself a recorder, so the later checks compare addresses and not just
    // types.
    EXPECT_NE(dynamic_cast<RecordingSoundEngine*>(&engine::getSoundEngine()), nullptr);

    auto installed = std::make_unique<RecordingSoundEngine>();
    RecordingSoundEngine* recorder = installed.get();
    // The setter returns ownership of the replaced engine, which is kept here so that it can be
    // put back at the end.
    auto previous = engine::setSoundEngine(std::move(installed));
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(&engine::getSoundEngine(), recorder);

    // Passing nullptr installs a new default engine. `returned` keeps the old recorder alive, so
    // the new one cannot reuse its address and the comparison below is meaningful.
    auto returned = engine::setSoundEngine(nullptr);
    EXPECT_EQ(returned.get(), recorder);
    auto* fresh = dynamic_cast<RecordingSoundEngine*>(&engine::getSoundEngine());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, recorder);
    EXPECT_TRUE(fresh->calls().empty());
    engine::setSoundEngine(std::move(previous));
}

} // namespace
