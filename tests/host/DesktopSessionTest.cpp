// A desktop host session on the frame clock: when transcript lines arrive, when dumps are taken, and the
// round example.
#include "support/CaseNames.h"
#include "support/GameFixture.h"
#include "support/SessionTrace.h"

#include "host/desktop/DesktopOptions.h"
#include "host/desktop/DesktopSession.h"
#include "host/desktop/Transcript.h"

#include "core/SceneTags.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Label.h"
#include "engine/services/MessageBox.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "engine/sound/sdl/SdlMixerSoundEngine.h"
#include "table/GameScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

/// The checkout's root: the fixtures folder is tests/fixtures.
const std::filesystem::path kSessionCheckoutRoot =
    std::filesystem::path(BLACKJACK_TEST_FIXTURES).parent_path().parent_path();

// Runs whole desktop sessions in-process and checks the text they print and the engine state they
// leave behind. A test fills in options, passes transcript lines and sometimes a driver to run(),
// then searches the returned text for timed lines and node-tree dumps. Without a fixed step the
// session advances 1/60 s a frame, which is where the expected frame numbers come from. The scene,
// sound engine and message box backend are read after the session has returned, so those tests
// depend on what it leaves installed. The last tests need no session and call the length and
// dump-time functions directly.
class DesktopSession : public testing_support::GameFixture {
protected:
    // A length of 0 leaves secondsGiven false, so the session works out its own length from the
    // transcript or runs until a driver ends it. A positive length is a firm bound.
    desktop::Options options(double seconds)
    {
        desktop::Options made;
        made.width = 1280;
        made.height = 720;
        made.assetFolder = BLACKJACK_ASSET_DIR;
        made.writableFolder = writablePath();
        made.httpFolder = (kSessionCheckoutRoot / "tests/fixtures/http/").string();
        made.seconds = seconds;
        made.secondsGiven = seconds > 0;
        return made;
    }
    /// Runs the session and returns what it printed.
    std::string run(const desktop::Options& options, const std::vector<desktop::TranscriptLine>& lines,
                    desktop::SessionDriver* driver = nullptr)
    {
        // The session's host still writes to the trace when its last scene leaves, at the fixture's end.
        testing_support::SessionTrace& trace =
            *traces_.emplace_back(std::make_unique<testing_support::SessionTrace>());
        desktop::runSession(options, lines, trace.out(), driver);
        return trace.text();
    }
    /// The class of the root of the dump headed "-- node tree at <header>".
    static std::string firstDumpLine(const std::string& printed, const std::string& header)
    {
        // The newline is part of the search, so the header has to match to the end of its line.
        const auto at = printed.find("-- node tree at " + header + "\n");
        if (at == std::string::npos) return "(no dump headed " + header + ")";
        const auto start = printed.find('\n', at) + 1;
        // The class name runs from the start of the next line to its first space or line end, as
        // in "LaunchScene".
        return printed.substr(start, printed.find_first_of(" \n", start) - start);
    }

private:
    // Held by pointer so that a trace keeps its address when the vector grows. Members outlive the
    // fixture's TearDown, so the streams are still there for the writes it causes.
    std::vector<std::unique_ptr<testing_support::SessionTrace>> traces_;
};

struct DumpMomentCase {
    const char* name;
    double asked;
    /// The header of the dump: its frame's time and number.
    const char* header;
    /// The class of the scene running then ("(none)" before the first frame).
    const char* scene;
};

class DesktopSessionDump : public DesktopSession, public ::testing::WithParamInterface<DumpMomentCase> {};

TEST_P(DesktopSessionDump, IsTakenOnTheFirstFrameThatReachesItsMoment)
{
    const DumpMomentCase& c = GetParam();
    // Three seconds make 180 frames, enough to pass from the splash to the login scene and to
    // reach the latest moment in the table.
    desktop::Options session = options(3.0);
    session.dumpAt = {c.asked};
    const std::string printed = run(session, {});
    // For a moment of 0.505 s, frame 30 stands at 0.500 s and is too early, so the dump belongs to
    // frame 31 at 0.517 s and its header reads 0.52 s. A moment of 0 is already reached before any
    // frame, when no scene runs.
    EXPECT_EQ(firstDumpLine(printed, c.header), c.scene) << printed;
}

// The splash enters on the first frame and gives way to the login scene on
// the frame that reaches 2.6 s after it entered (frame 157).
INSTANTIATE_TEST_SUITE_P(
    Moments, DesktopSessionDump,
    ::testing::Values(DumpMomentCase{"start_before_any_frame", 0, "0.00 s (frame 0)", "(none)"},
                      DumpMomentCase{"on_a_frame", 0.5, "0.50 s (frame 30)", "LaunchScene"},
                      DumpMomentCase{"between_frames_the_next_one", 0.505, "0.52 s (frame 31)",
                                     "LaunchScene"},
                      DumpMomentCase{"a_frame_written_short", 0.1166666, "0.12 s (frame 7)", "LaunchScene"},
                      DumpMomentCase{"last_splash_frame", 156.0 / 60, "2.60 s (frame 156)", "LaunchScene"},
                      DumpMomentCase{"first_login_frame", 157.0 / 60, "2.62 s (frame 157)", "LoginScene"},
                      DumpMomentCase{"the_end", 3.0, "3.00 s (frame 180)", "LoginScene"}),
    [](const ::testing::TestParamInfo<DumpMomentCase>& test) { return std::string(test.param.name); });

/// How many labels under `node` measure other than the fixed advances would.
int labelsNotAtFixedAdvances(const engine::Node& node)
{
    // Walks the whole tree. A node that is not a label adds nothing itself, but its children are
    // still visited.
    int count = 0;
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        // Measures with a fresh fixed-advance object and not with the metrics in force, so the
        // answer does not depend on which fonts are installed now. The label's own width is passed
        // on so that both sizes come from the same line wrapping.
        const engine::TextMeasure fixed = engine::FixedAdvanceFontMetrics().measure(
            label->getString(), label->getFontName(), label->getFontSize(), label->getDimensions().width);
        if (!(label->getRenderedSize() == fixed.size)) ++count;
    }
    for (const engine::Node* child : node.getChildren())
        count += labelsNotAtFixedAdvances(*child);
    return count;
}

TEST_F(DesktopSession, RealFontsMeasureTheSessionsLabelsAndGoAwayAfterIt)
{
    // Into the table, whose labels show the bet limits.
    std::string error;
    // Each time counts from the line before it: the lobby comes at 3.0 s, after the login scene
    // has appeared, and the table data at 4.0 s. The session of 5 s then leaves one second for the
    // table to be built.
    const auto transcript =
        desktop::parseTranscript("3.0 GameInstance nativeSwitchToLobbyScene\n"
                                 "1.0 GameData 70 {\"NO\":2,\"roomparam\":{\"name\":\"t\",\"bet_min\":100,"
                                 "\"bet_max\":5000,\"enter_min\":1000,\"enter_max\":500000,\"vip\":0,"
                                 "\"chips\":[100,500,1000]}}\n",
                                 error);
    ASSERT_TRUE(transcript) << error;
    desktop::Options session = options(5.0);
    session.realFonts = true;
    run(session, *transcript);
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(dynamic_cast<const GameScene*>(running), nullptr);
    // The labels keep the sizes they were given during the session, so real fonts can still be
    // seen in them after the metrics have been put back.
    EXPECT_GT(labelsNotAtFixedAdvances(*running), 0);
    // Five characters of 10 each, half the font size of 20, make 50.
    EXPECT_DOUBLE_EQ(engine::fontMetrics().measure("Hello", "Sans", 20, 0).size.width, 50)
        << "the fixed advances are back after the session";
}

TEST_F(DesktopSession, ALineArrivesOnceTheClockHasReachedItsTime)
{
    const std::string probe = "SessionClockProbe";
    std::vector<std::uint64_t> framesAtPost;
    // The listener runs inside the session, so the director's frame total at that moment tells how
    // many frames had passed when the line was delivered. Other notifications are filtered out by
    // the probe's name.
    engine::NotificationCenter::getInstance()->setPostListener(
        [&](const std::string& name, engine::RefCounted*) {
            if (name == probe) framesAtPost.push_back(engine::Director::getInstance()->getTotalFrames());
        });
    // The second delay is added to the first, so that line is due at 1.005 s. Sixty frames reach
    // only 1.000 s and the next one 1.017 s, so it has to wait for frame 61.
    run(options(2.0), {{1.0, "Notification", 0, probe}, {0.005, "Notification", 0, probe}});
    // The listener refers to local variables of this test and must be gone before they are.
    engine::NotificationCenter::getInstance()->setPostListener(nullptr);
    EXPECT_EQ(framesAtPost, (std::vector<std::uint64_t>{60, 61}))
        << "1.0 s after 60 frames, 1.005 s after 61";
}

TEST_F(DesktopSession, EndsWhenTheLibraryEndsItsMainLoop)
{
    // The exit is delivered at 1.0 s, after frame 60, and the session stops one frame later, at
    // 61/60 s, printed as 1.02. The 3 s asked for are never reached. A dump appears at that point
    // although no dump time was set.
    const std::string printed = run(options(3.0), {{1.0, "GameInstance", 0, "nativeExitGame"}});
    EXPECT_NE(printed.find("  1.02 s  the library ended its main loop\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("-- node tree at 1.02 s (frame 61)\n"), std::string::npos) << printed;
}

/// Ends its session at a moment of the game's clock.
class EndingDriver final : public desktop::SessionDriver {
public:
    explicit EndingDriver(double endAt) : endAt_(endAt) {}
    void registerHost(host::InProcessHost&) override {}
    // Returning false ends the session. The time is stored first, so after the run the field holds
    // the very moment at which the session was ended.
    bool boundary(double now) override
    {
        last = now;
        return now < endAt_;
    }
    double last = 0;

private:
    double endAt_;
};

TEST_F(DesktopSession, ADriversSessionRunsPastAnHourUntilTheDriverEndsIt)
{
    // A soak's thousands of rounds take days of the game's time.
    desktop::Options unbounded = options(0);
    // Steps of one second need a sixtieth of the frames for the same game time, and adding whole
    // seconds is exact, so the end times below can be compared for equality.
    unbounded.fixedStep = 1;
    EndingDriver driver(desktop::kMaxSessionSeconds + 100);
    run(unbounded, {}, &driver);
    EXPECT_EQ(driver.last, desktop::kMaxSessionSeconds + 100);

    desktop::Options bounded = options(5);
    bounded.fixedStep = 1;
    // This driver would go on long past 5 s, so an end at 5 can only come from the options.
    EndingDriver later(desktop::kMaxSessionSeconds);
    run(bounded, {}, &later);
    EXPECT_EQ(later.last, 5) << "--seconds still bounds it";
}

TEST_F(DesktopSession, PrintsEachMessageBoxAsOneTimedLineWhileItRuns)
{
    // A server error (key 149) asks for a box with no title in any scene.
    const std::string printed = run(options(2.0), {{1.0, "GameData", 149, ""}});
    // The newline in front ties the match to the start of a line. The empty title leaves nothing
    // between the colon's space and the space before the bar.
    EXPECT_NE(printed.find("\n  1.00 s  message box:  | The server had an error. Please try again later."),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find(" [OK]\n"), std::string::npos) << printed;

    // The session's output may be closed once it returns: later boxes go elsewhere.
    engine::showMessageBox("after", "", "OK");
    const auto* recorder = dynamic_cast<engine::RecordingMessageBox*>(&engine::getMessageBoxBackend());
    ASSERT_NE(recorder, nullptr);
    // Only the box shown after the run is in this recorder; the one from the session is not, as it
    // went to the session's own output.
    EXPECT_EQ(recorder->calls().size(), 1u);
}

class DesktopSessionSound : public DesktopSession, public ::testing::WithParamInterface<bool> {};

TEST_P(DesktopSessionSound, PlaysOnTheAudioDeviceOnlyWhenAsked)
{
    // SDL's dummy driver: the device opens here, and nobody hears it.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    desktop::Options session = options(1.0);
    session.sound = GetParam();
    run(session, {}); // the splash starts its music 0.2 s in
    // Fetched after the run, since the session chooses the engine. The dynamic casts below then
    // tell which kind it installed.
    engine::SoundEngine& played = engine::getSoundEngine();
    if (session.sound) {
        const auto* device = dynamic_cast<engine::SdlMixerSoundEngine*>(&played);
        ASSERT_NE(device, nullptr);
        EXPECT_TRUE(device->isAudioOpen());
    } else {
        const auto* recorder = dynamic_cast<engine::RecordingSoundEngine*>(&played);
        ASSERT_NE(recorder, nullptr);
        // The recorder plays nothing but keeps the path, which shows that the game asked for its
        // music even in a silent run.
        EXPECT_EQ(recorder->backgroundMusicPath(), "Music/Background/entrance.ogg");
    }
}

INSTANTIATE_TEST_SUITE_P(Options, DesktopSessionSound, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& test) {
                             return std::string(test.param ? "with_sound" : "without_sound");
                         });

TEST_F(DesktopSession, TheRoundExampleEndsAtTheTableAfterEnteringIt)
{
    std::ifstream file(kSessionCheckoutRoot / "examples/table-round.txt");
    ASSERT_TRUE(file.good());
    std::stringstream contents;
    contents << file.rdbuf();
    std::string error;
    const auto transcript = desktop::parseTranscript(contents.str(), error);
    ASSERT_TRUE(transcript) << error;

    // No length is given, so the run lasts until 2 s after the last line of the example, however
    // long the example is.
    const std::string printed = run(options(0), *transcript);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(dynamic_cast<GameScene*>(running), nullptr);
    EXPECT_EQ(running->getTag(), scene_tag::kGame);
    const auto lobby = printed.find("scene LobbyScene");
    const auto table = printed.find("scene GameScene");
    ASSERT_NE(lobby, std::string::npos) << printed;
    EXPECT_LT(lobby, table) << "through the lobby to the table";
    EXPECT_NE(printed.find("-> sendString \"!EXTRA\"\n"), std::string::npos) << "sent on entering the table";
}

} // namespace

namespace {

// One run length with its dump times and the complaint expected, if there is one. No session is
// started for these.
struct LateDumpCase {
    const char* name;
    std::vector<double> dumpAt;
    double seconds;
    /// Empty when every moment can be met; otherwise the message.
    const char* message;
};

class DesktopSessionLateDump : public ::testing::TestWithParam<LateDumpCase> {};

TEST_P(DesktopSessionLateDump, AMomentAfterTheEndIsRefused)
{
    const LateDumpCase& c = GetParam();
    const auto late = desktop::checkDumpTimes(c.dumpAt, c.seconds);
    // No value means that every moment can be met; it is turned into an empty text so that one
    // comparison serves both outcomes.
    EXPECT_EQ(late.value_or(""), c.message);
}

// A moment exactly at the end is allowed, and so is one half a microsecond past it, which leaves
// room for rounding. At 3.01 s against 3 s the list is refused, and the message names that moment
// and not the valid 1 beside it.
INSTANTIATE_TEST_SUITE_P(
    Moments, DesktopSessionLateDump,
    ::testing::Values(
        LateDumpCase{"none", {}, 3, ""}, LateDumpCase{"within_and_at_the_end", {0, 1, 3}, 3, ""},
        LateDumpCase{"the_end_within_tolerance", {3.0000005}, 3, ""},
        LateDumpCase{"after_the_end", {1, 3.01}, 3, "--dump-at 3.01 s is after the end of the run (3.00 s)"}),
    [](const ::testing::TestParamInfo<LateDumpCase>& test) { return std::string(test.param.name); });

TEST(DesktopSessionLength, RunsTwoSecondsPastTheTranscriptUnlessSecondsAreGiven)
{
    desktop::Options options;
    const std::vector<desktop::TranscriptLine> lines{{1.5, "GameData", 80, ""}, {0.25, "GameData", 96, ""}};
    EXPECT_DOUBLE_EQ(desktop::sessionSeconds(options, {}), 3.0) << "the default";
    // The delays add up to 1.5 + 0.25 = 1.75 s, and the 2 s after the last line make 3.75.
    EXPECT_DOUBLE_EQ(desktop::sessionSeconds(options, lines), 3.75);
    // One second is shorter than the transcript's 1.75 s, yet it wins: a given length is not
    // stretched to fit the lines.
    options.seconds = 1;
    options.secondsGiven = true;
    EXPECT_DOUBLE_EQ(desktop::sessionSeconds(options, lines), 1.0);
}

} // namespace
