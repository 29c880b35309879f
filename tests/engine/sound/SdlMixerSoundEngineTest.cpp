// The SDL2_mixer backend on SDL's dummy audio driver, with tiny WAV tones the
// test writes itself. The mixer's own readers (playing and paused channels,
// the volumes it applies) show what a person would hear.
#include "engine/sound/sdl/SdlMixerSoundEngine.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <thread>

namespace {

using engine::SdlMixerSoundEngine;
using testing_support::LogCapture;

/// A mono 16-bit PCM WAV of a square tone: the smallest file every decoder
/// of the mixer recognises by its content.
void writeTone(const std::filesystem::path& path, int hertz, double seconds = 0.05)
{
    constexpr std::uint32_t kRate = 22050;
    // The fraction is dropped: 22050 * 0.05 = 1102.5 gives 1102 samples, or 2204 bytes of data.
    const auto samples = static_cast<std::uint32_t>(kRate * seconds);
    const std::uint32_t dataBytes = samples * 2;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    // WAV numbers are little-endian, so the bytes are written lowest first whatever the host's
    // byte order.
    auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&out](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    out.write("RIFF", 4);
    // The RIFF size counts all that follows it: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data header, then the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    // Bytes per second: 22050 samples of 2 bytes each, so 44100. The next two fields are bytes per
    // frame and bits per sample.
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // Samples per half wave, rounded down: 880 Hz gives 22050 / 1760 = 12. The pitch is therefore
    // approximate. `hertz` must lie between 1 and 11025; 0 would divide by zero here, and more
    // than 11025 would do so in the loop.
    const std::uint32_t halfPeriod = kRate / static_cast<std::uint32_t>(2 * hertz);
    // As signed 16-bit values these are 8192 and -8192, a quarter of full scale.
    for (std::uint32_t i = 0; i < samples; ++i)
        u16((i / halfPeriod) % 2 ? 0x2000 : 0xE000);
}

class SdlMixerSound : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Before SDL starts: no device is needed, and nothing is heard.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string pattern = (std::filesystem::temp_directory_path() / "blackjack-sdl-XXXXXX").string();
        // mkdtemp() replaces the X's in place, so it needs the string's own writable buffer, and
        // `pattern` holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // The old instance goes first, so the root is set on a new one and the relative sound
        // paths resolve inside this test's folder.
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setResourceRoot(folder_.string());
        // The pack's names: WAV data under ".mp3" and ".ogg", found by content.
        writeTone(folder_ / "Music/Effect/chip.mp3", 880);
        writeTone(folder_ / "Music/Effect/deal.mp3", 660);
        writeTone(folder_ / "Music/Background/table.ogg", 220, 0.2);
    }

    void TearDown() override
    {
        engine::FileUtils::destroyInstance();
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed removal cannot fail the
        // test.
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path folder_;
};

TEST_F(SdlMixerSound, EffectsLoadOncePerPathAndEachPlayGetsAFreshNonZeroId)
{
    SdlMixerSoundEngine sound;
    std::set<unsigned int> ids;
    for (int i = 0; i < 3; ++i)
        ids.insert(sound.playEffect("Music/Effect/chip.mp3", true));
    ids.insert(sound.playEffect("Music/Effect/deal.mp3", true));
    // The set drops duplicates, so four entries from four plays mean four distinct ids.
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids.count(0), 0u);
    EXPECT_EQ(sound.loadedEffectCount(), 2u);
    EXPECT_EQ(Mix_Playing(-1), 4) << "every looping play sounds";
}

TEST_F(SdlMixerSound, EffectsPauseResumeAndStopTogether)
{
    SdlMixerSoundEngine sound;
    sound.playEffect("Music/Effect/chip.mp3", true);
    sound.playEffect("Music/Effect/deal.mp3", true);
    sound.pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 2);
    sound.resumeAllEffects();
    // Checked as well as Mix_Playing(), which also counts paused channels and so would not show a
    // missing resume.
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(-1), 2);
    sound.stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(sound.loadedEffectCount(), 2u) << "a stop keeps what is loaded";
}

TEST_F(SdlMixerSound, TheTrackPlaysPausesResumesAndStops)
{
    SdlMixerSoundEngine sound;
    sound.resumeBackgroundMusic(); // nothing paused: nothing happens
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());

    sound.playBackgroundMusic("Music/Background/table.ogg", true);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    sound.pauseBackgroundMusic();
    // A second pause must change nothing: the single resume below is enough to play again.
    sound.pauseBackgroundMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    // Mix_PlayingMusic() stays 1 for paused music, so this reader is the one that tells the two
    // states apart.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    sound.resumeBackgroundMusic();
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 0);

    // A new track replaces a paused one and plays.
    sound.pauseBackgroundMusic();
    sound.playBackgroundMusic("Music/Background/table.ogg", true);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());

    sound.stopBackgroundMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    sound.resumeBackgroundMusic(); // a stopped track is forgotten
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
}

TEST_F(SdlMixerSound, VolumesAreClampedKeptAndAppliedBeforeAndAfterAudioOpens)
{
    struct Case {
        float asked;
        float kept;
        // Expected volume in the mixer's own units, 0 to MIX_MAX_VOLUME (128): 0.5 * 128 = 64.
        int mixer;
    };
    for (const Case& c :
         {Case{0.5f, 0.5f, 64}, Case{0.0f, 0.0f, 0}, Case{1.0f, 1.0f, MIX_MAX_VOLUME}, Case{-1.0f, 0.0f, 0},
          Case{2.0f, 1.0f, MIX_MAX_VOLUME}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0}}) {
        for (const bool openFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << "volume " << c.asked << (openFirst ? ", audio open" : ""));
            SdlMixerSoundEngine sound;
            // Preloading opens the audio device. In the other pass the volumes are set while it is
            // closed and must be applied when the first play opens it.
            if (openFirst) sound.preloadEffect("Music/Effect/chip.mp3");
            sound.setBackgroundMusicVolume(c.asked);
            sound.setEffectsVolume(c.asked);
            EXPECT_EQ(sound.getBackgroundMusicVolume(), c.kept);
            EXPECT_EQ(sound.getEffectsVolume(), c.kept);
            sound.playBackgroundMusic("Music/Background/table.ogg", true);
            const unsigned int id = sound.playEffect("Music/Effect/chip.mp3", true);
            EXPECT_NE(id, 0u);
            // An argument of -1 reads the volume without changing it.
            EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer);
            EXPECT_EQ(Mix_Volume(-1, -1), c.mixer) << "every channel";
        }
    }
}

TEST_F(SdlMixerSound, AMissingFileIsOneDiagnosticAndStillGetsAnIdAndPlaysOnceItAppears)
{
    SdlMixerSoundEngine sound;
    LogCapture log;
    // The failed play still uses up an id, and the later successful play must get a different one.
    const unsigned int id = sound.playEffect("Music/Effect/later.mp3", true);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(sound.loadedEffectCount(), 0u);
    EXPECT_EQ(Mix_Playing(-1), 0);

    sound.playBackgroundMusic("Music/Background/none.ogg", true);
    EXPECT_EQ(log.count(), 2u);
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());

    // Not remembered as missing: a download lands, and the next play finds it.
    writeTone(folder_ / "Music/Effect/later.mp3", 440);
    EXPECT_NE(sound.playEffect("Music/Effect/later.mp3", true), id);
    // Still two lines: one for the missing effect and one for the missing track. The successful
    // play adds none.
    EXPECT_EQ(log.count(), 2u);
    EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(SdlMixerSound, AFileThatIsNoSoundIsOneDiagnostic)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // engine reads it.
    std::ofstream(folder_ / "Music/Effect/broken.mp3") << "not a sound at all";
    SdlMixerSoundEngine sound;
    LogCapture log;
    sound.preloadEffect("Music/Effect/broken.mp3");
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(sound.loadedEffectCount(), 0u);
}

TEST_F(SdlMixerSound, AWorkerPreloadsWhileTheMainThreadPlaysAndEndWaitsForIt)
{
    constexpr int kPreloads = 12;
    for (int i = 0; i < kPreloads; ++i)
        writeTone(folder_ / ("Music/Effect/fx" + std::to_string(i) + ".mp3"), 300 + 50 * i);
    SdlMixerSoundEngine sound;
    // Taken on this thread before the worker starts; otherwise end() could finish first and the
    // worker would load effects into an ended engine.
    auto hold = sound.holdForPreloads();
    std::thread worker([held = std::move(hold)]() mutable {
        for (int i = 0; i < kPreloads; ++i)
            held.engine()->preloadEffect("Music/Effect/fx" + std::to_string(i) + ".mp3");
        held.release();
    });
    for (int i = 0; i < 20; ++i) {
        EXPECT_NE(sound.playEffect("Music/Effect/chip.mp3", false), 0u);
        sound.playBackgroundMusic("Music/Background/table.ogg", true);
        sound.pauseAllEffects();
        sound.resumeAllEffects();
        sound.setEffectsVolume(0.5f);
        static_cast<void>(sound.isBackgroundMusicPlaying());
        static_cast<void>(sound.loadedEffectCount());
    }
    // Runs before join(), so the wait comes from the hold. The worker does not touch the engine
    // after releasing it, which lets the checks below run before the thread is joined.
    sound.end();
    // end() came after the worker's last preload: nothing it loaded is left.
    EXPECT_EQ(sound.loadedEffectCount(), 0u);
    EXPECT_FALSE(sound.isAudioOpen());
    worker.join();
}

TEST_F(SdlMixerSound, EndFreesEverythingAndTheNextUseOpensAudioAgain)
{
    SdlMixerSoundEngine sound;
    sound.setEffectsVolume(0.25f);
    sound.playBackgroundMusic("Music/Background/table.ogg", true);
    sound.playEffect("Music/Effect/chip.mp3", true);
    sound.preloadEffect("Music/Effect/deal.mp3");
    ASSERT_TRUE(sound.isAudioOpen());

    sound.end();
    EXPECT_FALSE(sound.isAudioOpen());
    EXPECT_EQ(sound.loadedEffectCount(), 0u);
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec() returns how many times the device is open, so 0 also shows that each opening
    // was matched by a close.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "the device is closed";
    sound.end(); // ending twice is harmless

    EXPECT_NE(sound.playEffect("Music/Effect/chip.mp3", true), 0u);
    EXPECT_TRUE(sound.isAudioOpen());
    EXPECT_EQ(Mix_Playing(-1), 1);
    // 0.25 * 128 = 32: the volume set before end() is applied to the newly opened device.
    EXPECT_EQ(Mix_Volume(-1, -1), 32) << "the kept volume applies again";
    sound.playBackgroundMusic("Music/Background/table.ogg", true);
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
}

TEST_F(SdlMixerSound, WithoutAudioItIsOneDiagnosticAndThenSilent)
{
    // SDL cannot open audio with an unknown driver name. SetUp() selects the dummy driver again
    // for the next test.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        // The inner scope destroys the engine before the log is counted, so a diagnostic from the
        // destructor would be caught too.
        SdlMixerSoundEngine sound;
        const unsigned int first = sound.playEffect("Music/Effect/chip.mp3", true);
        const unsigned int second = sound.playEffect("Music/Effect/chip.mp3", false);
        EXPECT_NE(first, 0u);
        EXPECT_NE(second, 0u);
        EXPECT_NE(first, second);
        sound.playBackgroundMusic("Music/Background/table.ogg", true);
        sound.pauseBackgroundMusic();
        sound.resumeBackgroundMusic();
        EXPECT_FALSE(sound.isBackgroundMusicPlaying());
        sound.preloadEffect("Music/Effect/deal.mp3");
        sound.pauseAllEffects();
        sound.resumeAllEffects();
        sound.stopAllEffects();
        sound.setEffectsVolume(0.5f);
        EXPECT_EQ(sound.getEffectsVolume(), 0.5f);
        EXPECT_FALSE(sound.isAudioOpen());
        EXPECT_EQ(sound.loadedEffectCount(), 0u);
        sound.end();
        // Audio is still unavailable after end(), and this play must not log a second line.
        sound.playEffect("Music/Effect/chip.mp3", false);
    }
    EXPECT_EQ(log.count(), 1u);
}

} // namespace
