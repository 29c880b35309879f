// The services of a device: the message box and the sound reach the host's surface through the
// host-method table, a host that lacks them is told once, and nothing is kept that grows.
#include "engine/platform/LogCapture.h"

#include "bridge/HostClasses.h"
#include "engine/net/HttpClient.h"
#include "engine/services/Analytics.h"
#include "engine/services/MessageBox.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "engine/sound/SoundEngine.h"
#include "host/HostHttpClient.h"
#include "host/HostMessageBox.h"
#include "host/HostMethods.h"
#include "host/HostServices.h"
#include "host/HostSoundEngine.h"
#include "host/InProcessHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using host::HostArg;
using host::HostMethod;
using host::HostMethods;
using host::HostResult;
using host::HostText;
using testing_support::LogCapture;

/// Every sound method of the surface, each answered (playEffect with `effectId`).
const std::vector<HostMethod> kSoundMethods = {
    host_method::kPlayBackgroundMusic,
    host_method::kStopBackgroundMusic,
    host_method::kPauseBackgroundMusic,
    host_method::kResumeBackgroundMusic,
    host_method::kSetBackgroundMusicVolume,
    host_method::kPlayEffect,
    host_method::kStopAllEffects,
    host_method::kPauseAllEffects,
    host_method::kResumeAllEffects,
    host_method::kSetEffectsVolume,
    host_method::kPreloadEffect,
    host_method::kEndSound,
};

// Every test starts with a surface that answers nothing; a test registers the methods it needs,
// and the calls are recorded either way.
class HostServices : public ::testing::Test {
protected:
    void SetUp() override { HostMethods::setBackend(surface); }
    // The backend and the four services are global, so all are reset here, or the next test would
    // run with what this one installed.
    void TearDown() override
    {
        HostMethods::setBackend(nullptr);
        engine::setSoundEngine(nullptr);
        engine::setMessageBoxBackend(nullptr);
        engine::setAnalytics(nullptr);
        engine::setHttpClient(nullptr);
    }

    /// Answers every sound method; playEffect gives `effectId`.
    void answerSound()
    {
        // The handler reads effectId through the fixture when it is called, not when it is
        // registered, so a test may set the id after answerSound. The method is captured by value
        // because one handler body serves the whole list.
        for (const HostMethod& method : kSoundMethods) {
            surface->registerMethod(method, [this, method](const auto&) {
                return method == host_method::kPlayEffect ? HostResult{effectId} : HostResult{};
            });
        }
    }

    /// "name(arg, ...)" of every call the surface received, in order.
    std::vector<std::string> surfaceCalls() const
    {
        // Turns the recorded calls into text, so a test can compare order, names and arguments in
        // one go.
        std::vector<std::string> lines;
        for (const auto& call : surface->calls()) {
            std::string line = call.method.name + "(";
            for (std::size_t k = 0; k < call.args.size(); ++k) {
                line += k ? ", " : "";
                const HostArg& arg = call.args[k];
                // Null and empty text stay apart: null is written without quotes, an empty text as
                // a pair of quotes.
                if (const auto* text = std::get_if<HostText>(&arg)) {
                    line += text->has_value() ? "\"" + **text + "\"" : "null";
                } else if (const auto* flag = std::get_if<bool>(&arg)) {
                    line += *flag ? "true" : "false";
                } else if (const auto* number = std::get_if<double>(&arg)) {
                    // to_string writes six decimals, so 0.5 becomes 0.500000 and its first four
                    // characters are 0.50. That suits volumes from 0 to 1; a larger or negative
                    // number would show fewer decimals.
                    line += std::to_string(*number).substr(0, 4);
                } else {
                    // Integer arguments are not spelled out, so a test that needs their value must
                    // look at the recorded call itself.
                    line += "?";
                }
            }
            lines.push_back(line + ")");
        }
        return lines;
    }

    // A test may swap in another surface, as the effect id test does, but must then install it as
    // the backend itself.
    std::shared_ptr<host::InProcessHost> surface = std::make_shared<host::InProcessHost>();
    std::int32_t effectId = 0;
};

TEST_F(HostServices, TheLibraryInstallsTheSurfaceRoutesAndAnalyticsThatKeepNothing)
{
    host::installHostServices();
    // The cast is made on a pointer, so a service of another type gives null and a failed check
    // instead of an exception.
    EXPECT_NE(dynamic_cast<host::HostSoundEngine*>(&engine::getSoundEngine()), nullptr);
    EXPECT_NE(dynamic_cast<host::HostMessageBox*>(&engine::getMessageBoxBackend()), nullptr);
    EXPECT_NE(dynamic_cast<host::HostHttpClient*>(&engine::getHttpClient()), nullptr);
    // The check is reversed here: a recording analytics would store events for as long as the game
    // runs.
    EXPECT_EQ(dynamic_cast<engine::RecordingAnalytics*>(&engine::getAnalytics()), nullptr);
}

TEST_F(HostServices, AMessageBoxReachesTheSurfaceWithMessageTitleAndButton)
{
    surface->registerMethod(host_method::kShowMessageBox, [](const auto&) { return HostResult{}; });
    host::HostMessageBox box;
    LogCapture log;
    // The text holds bytes beyond ASCII and must arrive byte for byte. The empty title is passed
    // on as empty text, not as null.
    box.showMessageBox("\xE9\x87\x91\xE9\xA1\x8D\xE4\xB8\x8D\xE8\xB6\xB3", "", "OK");
    box.showMessageBox("Server error", "Error", "OK");
    EXPECT_EQ(surfaceCalls(),
              (std::vector<std::string>{
                  "showMessageBox(\"\xE9\x87\x91\xE9\xA1\x8D\xE4\xB8\x8D\xE8\xB6\xB3\", \"\", \"OK\")",
                  "showMessageBox(\"Server error\", \"Error\", \"OK\")"}));
    // A host that has the method gives no reason for a log line.
    EXPECT_EQ(log.count(), 0u);
}

TEST_F(HostServices, AHostWithoutTheGlueIsToldOnceForEachService)
{
    LogCapture log;
    host::HostMessageBox box;
    for (int i = 0; i < 5; ++i)
        box.showMessageBox("lost", "", "OK");
    // Five lost boxes leave one line, and that line has to name the missing method so the gap can
    // be found.
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("GameSurface.showMessageBox"), std::string::npos) << log.lines()[0];

    host::HostSoundEngine sound;
    // Four different sound methods are missing here, yet the sound engine speaks up once for all
    // of them, which brings the log from 1 line to 2.
    sound.playBackgroundMusic("Music/Background/entrance.ogg", true);
    for (int i = 0; i < 5; ++i)
        sound.playEffect("Music/Effect/chipone.mp3", false);
    sound.preloadEffect("Music/Effect/win.mp3");
    sound.end();
    EXPECT_EQ(log.count(), 2u);
    // Five boxes, one track, five effects, one preload and one end make 13 calls. The warning
    // silences only the log; the engine goes on asking the host.
    EXPECT_EQ(surface->calls().size(), 5u + 1 + 5 + 1 + 1) << "every call was still offered to the host";
}

TEST_F(HostServices, SoundReachesTheSurfaceWithThePathsAsTheLibraryNamesThem)
{
    answerSound();
    // The host's id must come back from playEffect, for a bundled sound and for one with an
    // absolute path alike.
    effectId = 41;
    host::HostSoundEngine sound;
    LogCapture log;
    sound.playBackgroundMusic("Music/Background/GameMixTwo.ogg", true);
    sound.pauseBackgroundMusic();
    sound.resumeBackgroundMusic();
    sound.stopBackgroundMusic();
    // Passed as a double and written as 0.50 in the list below.
    sound.setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(sound.playEffect("Music/Effect/betChip.mp3", false), 41u);
    EXPECT_EQ(sound.playEffect("/data/downloads/emote.mp3", true), 41u);
    sound.pauseAllEffects();
    sound.resumeAllEffects();
    sound.stopAllEffects();
    // Out of range on purpose: the surface must receive 1.00, not 2.00.
    sound.setEffectsVolume(2.0f);
    sound.preloadEffect("Music/Effect/win.mp3");
    sound.end();
    // The whole list is compared, so an extra, missing or reordered call fails too. Paths must
    // arrive unchanged, with no folder put in front.
    EXPECT_EQ(surfaceCalls(), (std::vector<std::string>{
                                  "playBackgroundMusic(\"Music/Background/GameMixTwo.ogg\", true)",
                                  "pauseBackgroundMusic()",
                                  "resumeBackgroundMusic()",
                                  "stopBackgroundMusic()",
                                  "setBackgroundMusicVolume(0.50)",
                                  "playEffect(\"Music/Effect/betChip.mp3\", false)",
                                  "playEffect(\"/data/downloads/emote.mp3\", true)",
                                  "pauseAllEffects()",
                                  "resumeAllEffects()",
                                  "stopAllEffects()",
                                  "setEffectsVolume(1.00)",
                                  "preloadEffect(\"Music/Effect/win.mp3\")",
                                  "endSound()",
                              }));
    EXPECT_EQ(log.count(), 0u);
}

TEST_F(HostServices, TheTrackFollowsWhatWasAskedAndPausesOnlyWhatPlays)
{
    // The surface gives empty results and is never asked whether music plays, so the playing state
    // has to come from the engine's own record of what was requested.
    answerSound();
    host::HostSoundEngine sound;
    sound.pauseBackgroundMusic();  // nothing plays: not sent
    sound.resumeBackgroundMusic(); // nothing paused: not sent
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    sound.playBackgroundMusic("Music/Background/entrance.ogg", true);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    sound.pauseBackgroundMusic();
    // The second pause finds the track already paused, so the surface sees one pause for the two
    // requests.
    sound.pauseBackgroundMusic(); // already paused: not sent
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    sound.resumeBackgroundMusic();
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    sound.end();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    // end forgets the track, so there is nothing left to resume.
    sound.resumeBackgroundMusic(); // ended: not sent
    // Of the eight requests above four are sent: play, the first pause after it, the resume that
    // follows, and end.
    EXPECT_EQ(surfaceCalls(),
              (std::vector<std::string>{"playBackgroundMusic(\"Music/Background/entrance.ogg\", true)",
                                        "pauseBackgroundMusic()", "resumeBackgroundMusic()", "endSound()"}));
}

TEST_F(HostServices, EffectIdsAreTheHostsOrFreshOnesOfTheEngineNeverZero)
{
    // Zero from the host means that no effect was started, and a missing method gives no id at
    // all. In both cases the engine has to supply an id of its own.
    struct Case {
        const char* name;
        bool answered;
        std::int32_t hostId;
        /// The host's id comes back (otherwise one of the engine's own).
        bool hostsId;
    };
    for (const Case& c :
         {Case{"the host's id", true, 7, true}, Case{"a negative id is an id", true, -3, true},
          Case{"the host started none", true, 0, false},
          Case{"the host lacks the method", false, 0, false}}) {
        SCOPED_TRACE(c.name);
        // A new surface for each case drops the handlers of the one before; otherwise the last
        // case, which needs the method to be missing, would still find it.
        surface = std::make_shared<host::InProcessHost>();
        HostMethods::setBackend(surface);
        if (c.answered) answerSound();
        effectId = c.hostId;
        host::HostSoundEngine sound;
        std::set<unsigned int> ids;
        // Fifty plays collect into a set: a repeated host id leaves one entry, while the engine's
        // own ids must leave fifty.
        for (int i = 0; i < 50; ++i) {
            const unsigned int id = sound.playEffect("Music/Effect/turnCard.mp3", false);
            EXPECT_NE(id, 0u);
            ids.insert(id);
        }
        if (c.hostsId) {
            // The signed id is converted, not rejected: -3 becomes 4294967293 where unsigned int
            // has 32 bits.
            EXPECT_EQ(ids, (std::set<unsigned int>{static_cast<unsigned int>(c.hostId)}));
        } else {
            EXPECT_EQ(ids.size(), 50u) << "each play a fresh id";
        }
    }
}

// Checks both volumes, once through the getters and once through what the surface received, so the
// two cannot drift apart.
TEST_F(HostServices, VolumesAreClampedKeptAndSentClamped)
{
    answerSound();
    struct Case {
        float asked;
        float kept;
    };
    // The range is 0 to 1: -1 is raised to 0 and 2 lowered to 1. NaN compares false with every
    // number, so a plain range check can let it through; it must end as 0.
    for (const Case& c : {Case{0.25f, 0.25f}, Case{-1.0f, 0.0f}, Case{2.0f, 1.0f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        // Clears the calls of the case before, so exactly the two volume calls of this one are
        // counted.
        surface->clearCalls();
        host::HostSoundEngine sound;
        sound.setBackgroundMusicVolume(c.asked);
        sound.setEffectsVolume(c.asked);
        EXPECT_EQ(sound.getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_EQ(sound.getEffectsVolume(), c.kept) << c.asked;
        ASSERT_EQ(surface->calls().size(), 2u);
        // The expected argument is a double because HostArg compares the held type as well as the
        // value. The kept values 0, 0.25 and 1 are exact in float, so the comparison needs no
        // tolerance.
        for (const auto& call : surface->calls())
            EXPECT_EQ(call.args, (std::vector<HostArg>{static_cast<double>(c.kept)})) << call.method.name;
    }
}

} // namespace
