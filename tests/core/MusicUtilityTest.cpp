/*
 * Runs MusicUtility against a sound engine that records each request, and compares the requests,
 * the engine's resulting state and MusicUtility's own static values. Tables of cases cover the
 * branches of the background track, the checks in front of effects, the length limit of effect
 * paths and the trips to the background; single tests string calls together as a player would.
 * Preloading is run on the calling thread, on a launcher that fails and on a real worker, and the
 * last of these is also used to check shutdown during a preload. The static values outlive a test,
 * so the fixture resets them before and after.
 */
#include "core/MusicUtility.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/services/ThreadLauncher.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "engine/sound/SoundEngine.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <latch>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::MusicState;
using engine::RecordingSoundEngine;
using engine::SoundCall;
using Kind = engine::SoundCall::Kind;

constexpr const char* kLobby = "Music/Background/Lobbymix.ogg";
constexpr const char* kTable = "Music/Background/GameMixTwo.ogg";

/// The preloads a player's device makes at start, in order.
std::vector<std::string> expectedPreloads()
{
    // The order matters, as it is compared entry by entry. "yourturn.mp3" stands third and
    // twelfth, so the list has 22 entries but 21 different files.
    return {"Music/Effect/chipone.mp3",  "Music/Effect/clockhurry.mp3", "Music/Effect/yourturn.mp3",
            "Music/Effect/levelUp.mp3",  "Music/Effect/mood_00.mp3",    "Music/Effect/mood_01.mp3",
            "Music/Effect/mood_02.mp3",  "Music/Effect/mood_03.mp3",    "Music/Effect/mood_04.mp3",
            "Music/Effect/washCard.mp3", "Music/Effect/sendCard.mp3",   "Music/Effect/yourturn.mp3",
            "Music/Effect/turnCard.mp3", "Music/Effect/win.mp3",        "Music/Effect/777.mp3",
            "Music/Effect/5dragon.mp3",  "Music/Effect/sf.mp3",         "Music/Effect/burst.mp3",
            "Music/Effect/bj.mp3",       "Music/Effect/applause.mp3",   "Music/Effect/win_small.mp3",
            "Music/Effect/betChip.mp3"};
}

// Keeps order and duplicates but drops other calls, so requests made by another thread between two
// preloads do not disturb the comparison.
std::vector<std::string> preloadPaths(const std::vector<SoundCall>& calls)
{
    std::vector<std::string> paths;
    for (const SoundCall& call : calls)
        if (call.kind == Kind::PreloadEffect) paths.push_back(call.path);
    return paths;
}

SoundCall play(const char* path, bool loop = true)
{
    return {Kind::PlayBackgroundMusic, path, loop};
}
// Only the kind is given; the other fields keep their defaults, which is what a recorded call
// without a path has to equal.
const SoundCall kPause{Kind::PauseBackgroundMusic};
const SoundCall kResume{Kind::ResumeBackgroundMusic};
const SoundCall kStop{Kind::StopBackgroundMusic};

/// A recording engine installed as the current one, an inline launcher, the
/// four global values at their start-up state and both switches never set.
class MusicUtilityTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        install(std::make_unique<RecordingSoundEngine>());
        engine::setThreadLauncher(std::make_unique<engine::InlineThreadLauncher>());
        MusicUtility::resetForTests();
    }

    // Undoes SetUp in reverse order. Without the reset, a flag set by one test, such as the replay
    // mute, would silence the next.
    void TearDown() override
    {
        MusicUtility::resetForTests();
        engine::setThreadLauncher(nullptr);
        engine::setSoundEngine(nullptr);
        EngineFixture::TearDown();
    }

    // Hands ownership to the engine layer and keeps a plain pointer, taken before the move empties
    // the unique_ptr. It also points sound at the new engine, so a test that swaps engines can go
    // on using sound, while the returned pointer keeps the concrete type for members that only a
    // subclass has.
    template <typename Engine> Engine* install(std::unique_ptr<Engine> engine)
    {
        Engine* installed = engine.get();
        sound = installed;
        engine::setSoundEngine(std::move(engine));
        return installed;
    }

    static void setSwitch(const char* key, bool on)
    {
        engine::UserDefault::getInstance()->setBoolForKey(key, on);
    }
    static void setMusicSwitch(bool on) { setSwitch("UserDefaultMusic", on); }
    // The key is matched as a string, so its spelling has to be exactly the one MusicUtility
    // reads.
    static void setEffectSwitch(bool on) { setSwitch("UserDefaultEfect", on); }

    // Not owned; refers to the engine that the latest install() put in place.
    RecordingSoundEngine* sound = nullptr;
};

TEST_F(MusicUtilityTest, SwitchesAreOnUntilTheUserTurnsThemOff)
{
    // Neither key has been stored yet, so a missing value has to count as on.
    EXPECT_TRUE(MusicUtility::canPlayBackgrondMusic());
    EXPECT_TRUE(MusicUtility::canPlayMusicEffect());
    setMusicSwitch(false);
    EXPECT_FALSE(MusicUtility::canPlayBackgrondMusic());
    // The two switches are independent: turning music off leaves effects on.
    EXPECT_TRUE(MusicUtility::canPlayMusicEffect());
    setEffectSwitch(false);
    EXPECT_FALSE(MusicUtility::canPlayMusicEffect());
}

// ---------------------------------------------------------------------------
// The background track: every branch, from a known situation.

/// What plays before the call.
enum class Before {
    Silent,
    /// The lobby track plays and is remembered.
    Playing,
    /// The lobby track was started with the music switch off and is held paused.
    HeldBySwitch,
};

// One call of playBackgroundMusic(name, play, loop): the situation before it, the arguments, and
// everything expected after it. The rows use designated initialisers, which C++ requires in
// declaration order, so moving a field here means reordering the rows.
struct TrackCase {
    // Becomes part of the test's name, so it has to be unique and free of spaces and punctuation.
    const char* label;
    Before before;
    bool musicOn;
    // Null means that the music switch was toggled. Then play false is no request to stop:
    // "ToggleOffWithTheTrackHeldDoesNothing" passes it and expects the track to stay.
    const char* name;
    bool play;
    /// What the sound engine was asked to do.
    std::vector<SoundCall> heard;
    MusicState state;
    // Path the engine holds afterwards: empty after a stop, but still set while the track is
    // paused.
    const char* track;
    // Expected bPauseBackgroundMusic: true while the track is paused because of the switch, which
    // is what lets a later call resume it.
    bool held;
    // Expected szOldPlayBGMusicName, empty once the track has been stopped. After a resume it
    // still names the held track, not the requested one.
    const char* remembered;
    // The last three have defaults for the usual situation, so a row names one only where it
    // matters.
    bool loop = true;
    bool masterOn = true;
    bool replayMute = false;
};
// Lets GoogleTest print the label instead of the raw bytes of the struct.
void PrintTo(const TrackCase& test, std::ostream* out)
{
    *out << test.label;
}

class BackgroundTrack : public MusicUtilityTest, public ::testing::WithParamInterface<TrackCase> {};

// Two outcomes are easy to miss. With the lobby track held and the switch on, a request for kTable
// only resumes the lobby track: heard is {kResume} and track stays kLobby. With the lobby track
// playing and the switch off, a request for kTable only pauses: heard is {kPause} and kLobby stays
// remembered. With the switch off and nothing playing, the track is started and paused at once, so
// that the engine has something to resume later.
TEST_P(BackgroundTrack, DoesWhatTheSwitchesAndFlagsCallFor)
{
    const TrackCase& c = GetParam();
    if (c.before != Before::Silent) {
        // The situation is set up on the engine and the static values directly, not through
        // playBackgroundMusic, so a row does not depend on the branches it is meant to check. The
        // remembered name has to be set along with the engine, since both are compared afterwards.
        sound->playBackgroundMusic(kLobby, true);
        MusicUtility::szOldPlayBGMusicName = kLobby;
    }
    if (c.before == Before::HeldBySwitch) {
        sound->pauseBackgroundMusic();
        MusicUtility::bPauseBackgroundMusic = true;
    }
    // Forgets the calls made by the setup, so heard lists only what the tested call asked for.
    sound->clearCalls();
    setMusicSwitch(c.musicOn);
    MusicUtility::setCanPlayMusic(c.masterOn);
    MusicUtility::setReconnectNotPlayAnything(c.replayMute);

    MusicUtility::playBackgroundMusic(c.name, c.play, c.loop);

    EXPECT_EQ(sound->calls(), c.heard);
    EXPECT_EQ(sound->musicState(), c.state);
    EXPECT_EQ(sound->backgroundMusicPath(), c.track);
    EXPECT_EQ(MusicUtility::bPauseBackgroundMusic, c.held);
    EXPECT_EQ(MusicUtility::szOldPlayBGMusicName, c.remembered);
}

// One row per case reads better than one field per line.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    MusicUtility, BackgroundTrack,
    ::testing::Values(
        // Master switch and replay mute: nothing at all happens.
        TrackCase{.label = "MasterSwitchOffIgnoresAStart", .before = Before::Silent, .musicOn = true,
                  .name = kLobby, .play = true, .heard = {}, .state = MusicState::Stopped, .track = "",
                  .held = false, .remembered = "", .masterOn = false},
        TrackCase{.label = "MasterSwitchOffIgnoresAStop", .before = Before::Playing, .musicOn = true,
                  .name = kLobby, .play = false, .heard = {}, .state = MusicState::Playing, .track = kLobby,
                  .held = false, .remembered = kLobby, .masterOn = false},
        TrackCase{.label = "ReplayMuteIgnoresATrackChange", .before = Before::Playing, .musicOn = true,
                  .name = kTable, .play = true, .heard = {}, .state = MusicState::Playing, .track = kLobby,
                  .held = false, .remembered = kLobby, .replayMute = true},
        TrackCase{.label = "ReplayMuteIgnoresASwitchToggle", .before = Before::Playing, .musicOn = false,
                  .name = nullptr, .play = true, .heard = {}, .state = MusicState::Playing, .track = kLobby,
                  .held = false, .remembered = kLobby, .replayMute = true},
        // A name and play false: stop and forget.
        TrackCase{.label = "StopForgetsTheTrack", .before = Before::Playing, .musicOn = true, .name = kLobby,
                  .play = false, .heard = {kStop}, .state = MusicState::Stopped, .track = "", .held = false,
                  .remembered = ""},
        TrackCase{.label = "StopReleasesTheSwitchHold", .before = Before::HeldBySwitch, .musicOn = false,
                  .name = kLobby, .play = false, .heard = {kStop}, .state = MusicState::Stopped, .track = "",
                  .held = false, .remembered = ""},
        // A name, play true, music switch on.
        TrackCase{.label = "StartsANewTrackLooping", .before = Before::Silent, .musicOn = true, .name = kLobby,
                  .play = true, .heard = {play(kLobby, true)}, .state = MusicState::Playing, .track = kLobby,
                  .held = false, .remembered = kLobby},
        TrackCase{.label = "StartsANewTrackOnce", .before = Before::Silent, .musicOn = true, .name = kLobby,
                  .play = true, .heard = {play(kLobby, false)}, .state = MusicState::Playing, .track = kLobby,
                  .held = false, .remembered = kLobby, .loop = false},
        TrackCase{.label = "SameTrackAgainIsNotRestarted", .before = Before::Playing, .musicOn = true,
                  .name = kLobby, .play = true, .heard = {}, .state = MusicState::Playing, .track = kLobby,
                  .held = false, .remembered = kLobby},
        TrackCase{.label = "AnotherTrackReplacesTheCurrentOne", .before = Before::Playing, .musicOn = true,
                  .name = kTable, .play = true, .heard = {play(kTable)}, .state = MusicState::Playing,
                  .track = kTable, .held = false, .remembered = kTable},
        TrackCase{.label = "HeldTrackIsResumedWhateverTheName", .before = Before::HeldBySwitch,
                  .musicOn = true, .name = kTable, .play = true, .heard = {kResume},
                  .state = MusicState::Playing, .track = kLobby, .held = false, .remembered = kLobby},
        // A name, play true, music switch off.
        TrackCase{.label = "SwitchOffPausesAPlayingTrack", .before = Before::Playing, .musicOn = false,
                  .name = kTable, .play = true, .heard = {kPause}, .state = MusicState::Paused,
                  .track = kLobby, .held = true, .remembered = kLobby},
        TrackCase{.label = "SwitchOffStartsTheTrackHeldPaused", .before = Before::Silent, .musicOn = false,
                  .name = kLobby, .play = true, .heard = {play(kLobby), kPause}, .state = MusicState::Paused,
                  .track = kLobby, .held = true, .remembered = kLobby},
        TrackCase{.label = "SwitchOffStartsAnotherTrackHeldPaused", .before = Before::HeldBySwitch,
                  .musicOn = false, .name = kTable, .play = true, .heard = {play(kTable), kPause},
                  .state = MusicState::Paused, .track = kTable, .held = true, .remembered = kTable},
        // No name: the user toggled the music switch.
        TrackCase{.label = "ToggleOnResumesTheHeldTrack", .before = Before::HeldBySwitch, .musicOn = true,
                  .name = nullptr, .play = true, .heard = {kResume}, .state = MusicState::Playing,
                  .track = kLobby, .held = false, .remembered = kLobby},
        TrackCase{.label = "ToggleOffPausesThePlayingTrack", .before = Before::Playing, .musicOn = false,
                  .name = nullptr, .play = true, .heard = {kPause}, .state = MusicState::Paused,
                  .track = kLobby, .held = true, .remembered = kLobby},
        TrackCase{.label = "ToggleOnWithNothingHeldDoesNothing", .before = Before::Playing, .musicOn = true,
                  .name = nullptr, .play = true, .heard = {}, .state = MusicState::Playing, .track = kLobby,
                  .held = false, .remembered = kLobby},
        TrackCase{.label = "ToggleOffWithNothingPlayingDoesNothing", .before = Before::Silent,
                  .musicOn = false, .name = nullptr, .play = true, .heard = {}, .state = MusicState::Stopped,
                  .track = "", .held = false, .remembered = ""},
        TrackCase{.label = "ToggleOffWithTheTrackHeldDoesNothing", .before = Before::HeldBySwitch,
                  .musicOn = false, .name = nullptr, .play = false, .heard = {}, .state = MusicState::Paused,
                  .track = kLobby, .held = true, .remembered = kLobby}),
    [](const ::testing::TestParamInfo<TrackCase>& test) { return std::string(test.param.label); });
// clang-format on

// ---------------------------------------------------------------------------
// The situations a player meets.

TEST_F(MusicUtilityTest, TheLobbyTrackIsNotRestartedWhileItPlays)
{
    // Only the first of the three requests may start the track. The second finds it playing, and
    // the third finds it playing again after the trip to the background.
    MusicUtility::playBackgroundMusic(kLobby, true, true);
    MusicUtility::playBackgroundMusic(kLobby, true, true);
    MusicUtility::pauseForBackground();
    MusicUtility::resumeForForeground();
    MusicUtility::playBackgroundMusic(kLobby, true, true);

    std::vector<SoundCall> starts;
    // The trip also records pauses and resumes, so only the starts are picked out for counting.
    for (const SoundCall& call : sound->calls())
        if (call.kind == Kind::PlayBackgroundMusic) starts.push_back(call);
    EXPECT_EQ(starts, (std::vector<SoundCall>{play(kLobby)}));
    EXPECT_EQ(sound->musicState(), MusicState::Playing);
}

TEST_F(MusicUtilityTest, WithMusicOffTheLobbyStartsPausedAndSwitchingMusicOnResumesIt)
{
    setMusicSwitch(false);
    // The switch is off, yet the track is started and then paused, so that turning music on has a
    // track to resume.
    MusicUtility::playBackgroundMusic(kLobby, true, true);
    EXPECT_EQ(sound->musicState(), MusicState::Paused);
    EXPECT_EQ(sound->backgroundMusicPath(), kLobby);

    // A trip to the background keeps a track the switch holds paused.
    MusicUtility::pauseForBackground();
    MusicUtility::resumeForForeground();
    EXPECT_EQ(sound->musicState(), MusicState::Paused);

    // The settings switch turns music on.
    setMusicSwitch(true);
    // A null name reports the toggle; the held track is resumed and the hold is released.
    MusicUtility::playBackgroundMusic(nullptr, true, true);
    EXPECT_EQ(sound->musicState(), MusicState::Playing);
    EXPECT_EQ(sound->backgroundMusicPath(), kLobby);
    EXPECT_FALSE(MusicUtility::bPauseBackgroundMusic);

    // Now it is an ordinary playing track: it comes back after the background
    // and asking for it again does not restart it.
    MusicUtility::pauseForBackground();
    EXPECT_EQ(sound->musicState(), MusicState::Paused);
    MusicUtility::resumeForForeground();
    EXPECT_EQ(sound->musicState(), MusicState::Playing);
    MusicUtility::playBackgroundMusic(kLobby, true, true);

    // Leaves out the effect calls that each trip to the background adds. Five calls remain: the
    // start, the pause for the switch, the resume at the toggle, and the pause and resume of the
    // second trip. The first trip adds none because the switch held the track, and the last
    // request adds none because the track was playing.
    const std::vector<SoundCall> music = [this] {
        std::vector<SoundCall> kept;
        for (const SoundCall& call : sound->calls())
            if (call.kind == Kind::PlayBackgroundMusic || call.kind == Kind::PauseBackgroundMusic ||
                call.kind == Kind::ResumeBackgroundMusic)
                kept.push_back(call);
        return kept;
    }();
    EXPECT_EQ(music, (std::vector<SoundCall>{play(kLobby), kPause, kResume, kPause, kResume}));

    // Leaving the lobby stops it; the table track then starts normally.
    MusicUtility::playBackgroundMusic(kLobby, false, false);
    // The stop before this forgot the lobby track, so nothing is held or remembered when the table
    // track is requested.
    MusicUtility::playBackgroundMusic(kTable, true, true);
    EXPECT_EQ(sound->backgroundMusicPath(), kTable);
    EXPECT_EQ(sound->musicState(), MusicState::Playing);
}

TEST_F(MusicUtilityTest, DuringTheBackgroundReplayNothingIsHeardAndAfterwardsEffectsPlayAgain)
{
    MusicUtility::playBackgroundMusic(kLobby, true, true);
    sound->clearCalls();

    MusicUtility::setReconnectNotPlayAnything(true);
    // 0 is the answer for an effect that was not played; a played one gets another number.
    EXPECT_EQ(MusicUtility::playEffect("sendCard.mp3", false), 0u);
    EXPECT_EQ(MusicUtility::playDownloadEffect("wave/wave.mp3"), 0u);
    MusicUtility::playBackgroundMusic(kTable, true, true);
    // A stop is ignored like a start, so the lobby track plays on through the replay.
    MusicUtility::playBackgroundMusic(kLobby, false, false);
    EXPECT_TRUE(sound->calls().empty());
    EXPECT_EQ(sound->backgroundMusicPath(), kLobby);
    EXPECT_EQ(sound->musicState(), MusicState::Playing);

    // Effects refused during the mute are dropped and not queued: afterwards the list holds the
    // one new effect only.
    MusicUtility::setReconnectNotPlayAnything(false);
    EXPECT_NE(MusicUtility::playEffect("sendCard.mp3", false), 0u);
    ASSERT_EQ(sound->effects().size(), 1u);
    EXPECT_EQ(sound->effects()[0].path, "Music/Effect/sendCard.mp3");
}

// ---------------------------------------------------------------------------
// Effects.

struct EffectGateCase {
    const char* label;
    bool masterOn;
    bool replayMute;
    bool effectsOn;
    bool musicOn;
    // True only in the rows with the master switch on, the replay mute off and the effects switch
    // on. The music switch has no say.
    bool heard;
};
void PrintTo(const EffectGateCase& test, std::ostream* out)
{
    *out << test.label;
}

class EffectGate : public MusicUtilityTest, public ::testing::WithParamInterface<EffectGateCase> {};

// Both ways of playing are called under the same flags, so a check missing from one of them shows
// up as a different result.
TEST_P(EffectGate, PackagedAndDownloadedEffectsPassTheSameChecks)
{
    const EffectGateCase& c = GetParam();
    MusicUtility::setCanPlayMusic(c.masterOn);
    MusicUtility::setReconnectNotPlayAnything(c.replayMute);
    setEffectSwitch(c.effectsOn);
    setMusicSwitch(c.musicOn);

    const unsigned int packaged = MusicUtility::playEffect("betChip.mp3", false);
    const unsigned int downloaded = MusicUtility::playDownloadEffect("wave/wave.mp3");
    EXPECT_EQ(packaged != 0, c.heard);
    EXPECT_EQ(downloaded != 0, c.heard);
    // Either both effects were played or neither was.
    EXPECT_EQ(sound->effects().size(), c.heard ? 2u : 0u);
    EXPECT_TRUE(sound->calls().size() == sound->effects().size()) << "nothing but the effects is asked for";
}

INSTANTIATE_TEST_SUITE_P(
    MusicUtility, EffectGate,
    ::testing::Values(EffectGateCase{"AllOn", true, false, true, true, true},
                      EffectGateCase{"MusicSwitchOffDoesNotMatter", true, false, true, false, true},
                      EffectGateCase{"EffectsSwitchOff", true, false, false, true, false},
                      EffectGateCase{"MasterSwitchOff", false, false, true, true, false},
                      EffectGateCase{"ReplayMute", true, true, true, true, false}),
    [](const ::testing::TestParamInfo<EffectGateCase>& test) { return std::string(test.param.label); });

TEST_F(MusicUtilityTest, AnEffectPlaysFromTheEffectFolderLoopingWhenAsked)
{
    const unsigned int clock = MusicUtility::playEffect("clockhurry.mp3", true);
    // The loop argument is left out here and has to default to false, as the second expected row
    // shows.
    const unsigned int chip = MusicUtility::playEffect("chipone.mp3");
    // The returned numbers are part of the comparison, so playEffect has to pass on the engine's
    // own number for each effect.
    const std::vector<engine::EffectPlay> expected = {{clock, "Music/Effect/clockhurry.mp3", true},
                                                      {chip, "Music/Effect/chipone.mp3", false}};
    EXPECT_EQ(sound->effects(), expected);
    // A null name answers 0 and reaches the engine not at all, so the count below stays at 2.
    EXPECT_EQ(MusicUtility::playEffect(nullptr, false), 0u);
    EXPECT_EQ(sound->effects().size(), 2u);
}

struct PathCutCase {
    const char* label;
    std::size_t nameBytes;
    // Expected length of the whole path, folder included: 13 + 11 = 24 for the short name, and 255
    // once the limit is reached.
    std::size_t pathBytes;
};
void PrintTo(const PathCutCase& test, std::ostream* out)
{
    *out << test.label;
}

class EffectPathCut : public MusicUtilityTest, public ::testing::WithParamInterface<PathCutCase> {};

// A path that is too long is cut and still played, not refused. With a 243-byte name the full path
// has 13 + 243 = 256 bytes, so exactly the last byte is lost.
TEST_P(EffectPathCut, KeepsAtMost255Bytes)
{
    std::string name;
    // Letters in a repeating sequence make a dropped or shifted byte visible, which a run of one
    // letter would hide.
    for (std::size_t i = 0; i < GetParam().nameBytes; ++i)
        name += static_cast<char>('a' + i % 26);
    ASSERT_NE(MusicUtility::playEffect(name.c_str(), false), 0u);
    ASSERT_EQ(sound->effects().size(), 1u);
    const std::string path = sound->effects()[0].path;
    EXPECT_EQ(path.size(), GetParam().pathBytes);
    EXPECT_EQ(path, ("Music/Effect/" + name).substr(0, 255));
}

// "Music/Effect/" is 13 bytes, so a 242-byte name just fits.
INSTANTIATE_TEST_SUITE_P(MusicUtility, EffectPathCut,
                         ::testing::Values(PathCutCase{"Short", 11, 24}, PathCutCase{"JustFits", 242, 255},
                                           PathCutCase{"OneByteOver", 243, 255},
                                           PathCutCase{"FarOver", 1000, 255}),
                         [](const ::testing::TestParamInfo<PathCutCase>& test) {
                             return std::string(test.param.label);
                         });

TEST_F(MusicUtilityTest, ADownloadedEffectIsFoundThroughTheSearchPathsAndPlayedOnce)
{
    const std::string folder = writablePath() + "emoticon/";
    std::filesystem::create_directories(folder + "wave");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is looked up.
    std::ofstream(folder + "wave/wave.mp3") << "ID3";
    // The folder ends in a slash, and the expected path below is that folder followed directly by
    // the relative name.
    engine::FileUtils::getInstance()->addSearchPath(folder);

    ASSERT_NE(MusicUtility::playDownloadEffect("wave/wave.mp3"), 0u);
    ASSERT_EQ(sound->effects().size(), 1u);
    EXPECT_EQ(sound->effects()[0].path, folder + "wave/wave.mp3");
    EXPECT_FALSE(sound->effects()[0].loop);
    // Null is refused with 0, as in playEffect.
    EXPECT_EQ(MusicUtility::playDownloadEffect(nullptr), 0u);
}

// ---------------------------------------------------------------------------
// Preloading.

/// Notes on which thread each preload ran.
class ThreadNotingSoundEngine : public RecordingSoundEngine {
public:
    // Runs on whichever thread does the preloading. The inner block ends the lock before the base
    // call, so mutex_ guards only threads_.
    void preloadEffect(const std::string& path) override
    {
        {
            std::lock_guard lock(mutex_);
            threads_.push_back(std::this_thread::get_id());
        }
        RecordingSoundEngine::preloadEffect(path);
    }
    // Returns a copy made under the lock, so the caller can walk it while a worker might still be
    // adding entries.
    std::vector<std::thread::id> threads() const
    {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    // Mutable because the const reader has to lock it too.
    mutable std::mutex mutex_;
    std::vector<std::thread::id> threads_;
};

struct LauncherCase {
    const char* label;
    // A factory and not a launcher, since GoogleTest copies its parameters and a unique_ptr cannot
    // be copied; each test makes its own launcher.
    std::function<std::unique_ptr<engine::ThreadLauncher>()> make;
    // Whether the preloads have to run on the test's thread. True for the failing launcher as
    // well, because the work then falls back to the caller.
    bool onCallingThread;
};
void PrintTo(const LauncherCase& test, std::ostream* out)
{
    *out << test.label;
}

class Preload : public MusicUtilityTest, public ::testing::WithParamInterface<LauncherCase> {};

TEST_P(Preload, StopsTheEffectsThenLoadsTheTableEffectsInOrder)
{
    ThreadNotingSoundEngine* noting = install(std::make_unique<ThreadNotingSoundEngine>());
    engine::setThreadLauncher(GetParam().make());
    // A looping effect gives the stop before the preloads something to act on; its own call is
    // cleared away next.
    MusicUtility::playEffect("clockhurry.mp3", true);
    sound->clearCalls();

    MusicUtility::preloadAllMusic();
    // The main thread goes on while a worker preloads.
    MusicUtility::playEffect("chipone.mp3", false);
    MusicUtility::playBackgroundMusic(kLobby, true, true);
    // Without this wait, the calls and thread ids could be read while the worker is still adding
    // to them.
    sound->end(); // waits for the worker, if there is one

    const std::vector<SoundCall> calls = sound->calls();
    ASSERT_FALSE(calls.empty());
    // With a worker, the effect and the music requested above may land anywhere among the
    // preloads. So only the two ends of the record and the filtered preloads are compared, not the
    // whole list.
    EXPECT_EQ(calls.front(), SoundCall{Kind::StopAllEffects}) << "before the first preload";
    EXPECT_EQ(calls.back(), SoundCall{Kind::End}) << "after the last preload";
    EXPECT_EQ(preloadPaths(calls), expectedPreloads());
    const std::vector<std::thread::id> threads = noting->threads();
    // Fatal, so that the loop below cannot pass merely because the list is empty or short.
    ASSERT_EQ(threads.size(), 22u);
    for (std::thread::id thread : threads)
        EXPECT_EQ(thread == std::this_thread::get_id(), GetParam().onCallingThread);
}

INSTANTIATE_TEST_SUITE_P(
    MusicUtility, Preload,
    ::testing::Values(LauncherCase{"Inline", [] { return std::make_unique<engine::InlineThreadLauncher>(); },
                                   true},
                      LauncherCase{"NoThreadCanBeCreated",
                                   [] { return std::make_unique<engine::FailingThreadLauncher>(); }, true},
                      LauncherCase{"DetachedWorker",
                                   [] { return std::make_unique<engine::DetachedThreadLauncher>(); }, false}),
    [](const ::testing::TestParamInfo<LauncherCase>& test) { return std::string(test.param.label); });

TEST_F(MusicUtilityTest, PreloadsRunOnTheLauncherOnceAndFallBackWhenItFails)
{
    auto inlineLauncher = std::make_unique<engine::InlineThreadLauncher>();
    // Taken before the move, because setThreadLauncher takes ownership and the count has to be
    // read afterwards.
    engine::InlineThreadLauncher* inlined = inlineLauncher.get();
    engine::setThreadLauncher(std::move(inlineLauncher));
    MusicUtility::preloadAllMusic();
    // The whole list goes out as one launch, not as one launch per effect.
    EXPECT_EQ(inlined->launchCount(), 1u);

    auto failingLauncher = std::make_unique<engine::FailingThreadLauncher>();
    engine::FailingThreadLauncher* failing = failingLauncher.get();
    engine::setThreadLauncher(std::move(failingLauncher));
    MusicUtility::preloadAllMusic();
    // A failed launch is not tried again; the effects are loaded directly instead.
    EXPECT_EQ(failing->attemptCount(), 1u);
    // Both rounds went to the same engine, so the calls add up to 22 + 22 = 44, while the set of
    // loaded files stays at 21.
    EXPECT_EQ(preloadPaths(sound->calls()).size(), 44u) << "each way loads all 22";
    EXPECT_EQ(sound->preloadedEffects().size(), 21u) << "yourturn is listed twice";
}

/// The first preload blocks until the test lets it go; `end()` tells when it
/// has been entered.
class LatchedPreloadEngine : public RecordingSoundEngine {
public:
    std::promise<void> firstPreloadStarted;
    // Opened once by the test; from then on wait() returns at once.
    std::latch releasePreload{1};
    std::promise<void> endEntered;

    void preloadEffect(const std::string& path) override
    {
        // A promise can be fulfilled only once, so the flag limits the signal and the wait to the
        // first preload. The signal has to come before the wait, or the test would never learn
        // that the worker is inside.
        if (!blocked_) { // only the worker preloads in this test
            blocked_ = true;
            firstPreloadStarted.set_value();
            releasePreload.wait();
        }
        RecordingSoundEngine::preloadEffect(path);
    }
    // Signals before handing over to the base, which blocks until the worker is done; that gives
    // the test a moment to look in between. A second call on the same engine would throw, as the
    // promise is already set.
    void end() override
    {
        endEntered.set_value();
        RecordingSoundEngine::end();
    }

private:
    bool blocked_ = false;
};

TEST_F(MusicUtilityTest, UnloadingWaitsForARunningPreloadBeforeTheEngineShutsDown)
{
    LatchedPreloadEngine* latched = install(std::make_unique<LatchedPreloadEngine>());
    engine::setThreadLauncher(std::make_unique<engine::DetachedThreadLauncher>());
    MusicUtility::playBackgroundMusic(kLobby, true, true);
    // Both futures are fetched before another thread can touch the promises.
    std::future<void> preloadStarted = latched->firstPreloadStarted.get_future();
    std::future<void> endEntered = latched->endEntered.get_future();

    MusicUtility::preloadAllMusic();
    // From here the worker is known to be inside its first preload, held by the latch.
    preloadStarted.wait();
    // Set by hand so that the last check can show that unloading clears it.
    MusicUtility::bPauseBackgroundMusic = true;
    // Unloading blocks until the worker is done, and the worker waits for this thread to open the
    // latch. Called directly, it would never return.
    std::thread unloader([] { MusicUtility::unloadAllMusic(); });
    endEntered.wait();
    // Entering end() must not yet mean that the engine is shut down. Until the join only non-fatal
    // checks are used, because leaving the test with the thread still joinable would terminate the
    // program.
    EXPECT_FALSE(latched->isEnded()) << "the worker is still inside a preload";
    EXPECT_EQ(latched->musicState(), MusicState::Playing);
    // Lets the worker finish its list, after which end() and then the unloader can return.
    latched->releasePreload.count_down();
    unloader.join();

    const std::vector<SoundCall> calls = latched->calls();
    // One start, one stop of all effects, 22 preloads and one end make 25, so the end is at index
    // 24. Fatal, because fixed indexes follow.
    ASSERT_EQ(calls.size(), 25u);
    EXPECT_EQ(calls[0], play(kLobby));
    EXPECT_EQ(calls[1], SoundCall{Kind::StopAllEffects});
    EXPECT_EQ(preloadPaths(calls), expectedPreloads());
    EXPECT_EQ(calls[24], SoundCall{Kind::End}) << "shut down only after the last preload";
    EXPECT_TRUE(latched->isEnded());
    EXPECT_EQ(latched->musicState(), MusicState::Stopped);
    EXPECT_TRUE(latched->preloadedEffects().empty());
    EXPECT_FALSE(MusicUtility::bPauseBackgroundMusic);
}

// ---------------------------------------------------------------------------
// Background and foreground of the application.

struct AppSwitchCase {
    const char* label;
    Before before;
    // Exact calls in order for the way out: effects first, then the track if one is playing.
    std::vector<SoundCall> toBackground;
    MusicState inBackground;
    // Exact calls in order for the way back.
    std::vector<SoundCall> toForeground;
    MusicState inForeground;
};
void PrintTo(const AppSwitchCase& test, std::ostream* out)
{
    *out << test.label;
}

class AppSwitch : public MusicUtilityTest, public ::testing::WithParamInterface<AppSwitchCase> {};

// The flag for the switch hold is read by both steps but changed by neither. That is how the way
// back can tell a track paused by the trip from one the user had silenced.
TEST_P(AppSwitch, SilencesEffectsAndPausesTheTrackThenBringsBackWhatWasHeard)
{
    const AppSwitchCase& c = GetParam();
    if (c.before != Before::Silent) sound->playBackgroundMusic(kLobby, true);
    if (c.before == Before::HeldBySwitch) {
        sound->pauseBackgroundMusic();
        MusicUtility::bPauseBackgroundMusic = true;
    }
    // Saved before the trip, to be compared after each half of it.
    const bool held = MusicUtility::bPauseBackgroundMusic;
    sound->clearCalls();

    MusicUtility::pauseForBackground();
    EXPECT_EQ(sound->calls(), c.toBackground);
    EXPECT_EQ(sound->musicState(), c.inBackground);
    EXPECT_TRUE(sound->effectsPaused());
    EXPECT_EQ(sound->getEffectsVolume(), 0.0f);
    EXPECT_EQ(MusicUtility::bPauseBackgroundMusic, held);

    // Cleared between the halves, so that each list holds the calls of one direction only.
    sound->clearCalls();
    MusicUtility::resumeForForeground();
    EXPECT_EQ(sound->calls(), c.toForeground);
    EXPECT_EQ(sound->musicState(), c.inForeground);
    EXPECT_FALSE(sound->effectsPaused());
    EXPECT_EQ(sound->getEffectsVolume(), 1.0f);
    EXPECT_EQ(MusicUtility::bPauseBackgroundMusic, held);
}

const SoundCall kPauseEffects{Kind::PauseAllEffects};
const SoundCall kResumeEffects{Kind::ResumeAllEffects};
// The fields are kind, path, loop and volume; the first three have to be given to reach the
// volume.
const SoundCall kSilence{Kind::SetEffectsVolume, {}, false, 0.0f};
const SoundCall kFullVolume{Kind::SetEffectsVolume, {}, false, 1.0f};

// The two directions are not mirror images without a track. Going out there is nothing playing, so
// no pause is expected; coming back a resume is still expected, because no hold is set, and the
// engine stays Stopped. With the track held by the switch, neither a pause nor a resume is
// expected, and it stays Paused throughout.
INSTANTIATE_TEST_SUITE_P(MusicUtility, AppSwitch,
                         ::testing::Values(AppSwitchCase{"PlayingTrack",
                                                         Before::Playing,
                                                         {kPauseEffects, kSilence, kPause},
                                                         MusicState::Paused,
                                                         {kResumeEffects, kFullVolume, kResume},
                                                         MusicState::Playing},
                                           AppSwitchCase{"TrackHeldBySwitchStaysPaused",
                                                         Before::HeldBySwitch,
                                                         {kPauseEffects, kSilence},
                                                         MusicState::Paused,
                                                         {kResumeEffects, kFullVolume},
                                                         MusicState::Paused},
                                           AppSwitchCase{"NoTrack",
                                                         Before::Silent,
                                                         {kPauseEffects, kSilence},
                                                         MusicState::Stopped,
                                                         {kResumeEffects, kFullVolume, kResume},
                                                         MusicState::Stopped}),
                         [](const ::testing::TestParamInfo<AppSwitchCase>& test) {
                             return std::string(test.param.label);
                         });

} // namespace
