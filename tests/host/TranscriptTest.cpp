/*
 * Checks both ends of the way from transcript text to a call in the game: parseTranscript, which
 * turns text into lines, and deliver, which hands one line to its receiver. The parse tests use no
 * engine fixture and look at the fields, the text from describe, or the error with its line
 * number. The delivery tests build their lines by hand, so deliver is tried without the parser in
 * front of it. They follow a line to the login scene, to the calls the host recorded, or to a
 * touch delegate put in for the test. Those tests first run a scene or start the library, since a
 * delivered line needs something to land on.
 */
#include "support/CaseNames.h"
#include "support/GameFixture.h"

#include "host/desktop/Transcript.h"

#include "bridge/DataProcess.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "login/LoginScene.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

TEST(TranscriptParse, ReadsDelayReceiverKeyAndTheRestAsText)
{
    std::string error;
    // Six lines go in and four come out, as the comment and the blank line give no entry. The
    // indices below count the entries, not the lines of the text.
    const auto lines = desktop::parseTranscript("# comment\n"
                                                "0.5 GameData 84 {\"seat\":1, \"card\":\"1K\"}\r\n"
                                                "\n"
                                                "0 DataProcess 0 disconnect\n"
                                                "1 FriendData 3\n"
                                                "0.25 GameData 96  two  blanks\n",
                                                error);
    ASSERT_TRUE(lines) << error;
    ASSERT_EQ(lines->size(), 4u);
    EXPECT_DOUBLE_EQ((*lines)[0].delay, 0.5);
    EXPECT_EQ((*lines)[0].receiver, "GameData");
    EXPECT_EQ((*lines)[0].key, 84);
    // The line ends in a carriage return and a newline, and neither belongs to the text. The blank
    // inside the JSON does, because the text runs from the blank after the key to the end of the
    // line.
    EXPECT_EQ((*lines)[0].text, "{\"seat\":1, \"card\":\"1K\"}");
    EXPECT_EQ((*lines)[2].text, "") << "three fields carry the empty text";
    // Two blanks follow the key 96: the first ends the key and the second is the first character
    // of the text.
    EXPECT_EQ((*lines)[3].text, " two  blanks") << "single blanks separate; the rest is the text";
}

TEST(TranscriptParse, RejectsMalformedLinesWithTheirNumber)
{
    // Two rows are easy to misjudge. "nan" is a floating-point value in C but no usable delay, and
    // the double blank in the last row leaves an empty field where the receiver should be.
    const char* bad[] = {"x GameData 1 t", "-1 GameData 1 t", "1 Nobody 1 t", "1 GameData key t",
                         "1 GameData",     "nan GameData 1",  "1  GameData 1"};
    for (const char* line : bad) {
        // A new string for each row, so that a message left by one row cannot pass for the next
        // row's.
        std::string error;
        EXPECT_FALSE(desktop::parseTranscript(std::string("0 GameData 1\n") + line + "\n", error)) << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}

struct TouchLineCase {
    const char* name;
    const char* line;
    /// The start of the error, or nullptr when the line is read.
    const char* error;
};

class TranscriptTouchLine : public ::testing::TestWithParam<TouchLineCase> {};

TEST_P(TranscriptTouchLine, IsReadOrRefusedWithWhatIsWrong)
{
    const TouchLineCase& c = GetParam();
    std::string error;
    const auto lines = desktop::parseTranscript(std::string("0 GameData 1\n") + c.line + "\n", error);
    if (!c.error) {
        ASSERT_TRUE(lines) << error;
        ASSERT_EQ(lines->size(), 2u);
        // describe gives the line without its delay, so the row is cut after its first blank. "1
        // Touch 2 cancel 0.5 1e2" has to come back as "Touch 2 cancel 0.5 1e2", with 1e2 as it was
        // written and not as 100.
        EXPECT_EQ(desktop::describe(lines->back()),
                  std::string(c.line).substr(std::string(c.line).find(' ') + 1));
        return;
    }
    EXPECT_FALSE(lines);
    EXPECT_EQ(error.rfind(std::string("line 2: ") + c.error, 0), 0u) << error;
}

// In tap_without_id the first coordinate falls into the key field, so the error is about the key
// and not the tap. The row tap_far_off holds a finite number and is still refused: coordinates
// have a limit somewhere below 1e9, while -2 is within it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TranscriptTouchLine,
    ::testing::Values(TouchLineCase{"tap", "0.5 Tap 0 460.8 15.5", nullptr},
                      TouchLineCase{"tap_negative_and_whole", "0 Tap 3 -2 300", nullptr},
                      TouchLineCase{"touch_down", "1 Touch 1 down 640 360", nullptr},
                      TouchLineCase{"touch_cancel", "1 Touch 2 cancel 0.5 1e2", nullptr},
                      TouchLineCase{"tap_one_coordinate", "0 Tap 0 460.8", "bad tap \"460.8\""},
                      TouchLineCase{"tap_no_point", "0 Tap 0", "bad tap \"\""},
                      TouchLineCase{"tap_three_numbers", "0 Tap 0 1 2 3", "bad tap \"1 2 3\""},
                      TouchLineCase{"tap_word", "0 Tap 0 hit 15.5", "bad tap \"hit 15.5\""},
                      TouchLineCase{"tap_trailing_junk", "0 Tap 0 1 2x", "bad tap \"1 2x\""},
                      TouchLineCase{"tap_two_blanks", "0 Tap 0 1  2", "bad tap \"1  2\""},
                      TouchLineCase{"tap_not_finite", "0 Tap 0 inf 2", "bad tap \"inf 2\""},
                      TouchLineCase{"tap_nan", "0 Tap 0 1 nan", "bad tap \"1 nan\""},
                      TouchLineCase{"tap_far_off", "0 Tap 0 1e9 2", "bad tap \"1e9 2\""},
                      TouchLineCase{"tap_without_id", "0 Tap 460.8 15.5", "bad key \"460.8\""},
                      TouchLineCase{"touch_unknown_phase", "0 Touch 1 wiggle 1 2",
                                    "bad touch \"wiggle 1 2\""},
                      TouchLineCase{"touch_one_coordinate", "0 Touch 1 down 1", "bad touch \"down 1\""},
                      TouchLineCase{"touch_extra_field", "0 Touch 1 up 1 2 3", "bad touch \"up 1 2 3\""},
                      TouchLineCase{"touch_no_phase", "0 Touch 1", "bad touch \"\""}),
    [](const ::testing::TestParamInfo<TouchLineCase>& test) { return std::string(test.param.name); });

class TranscriptDelivery : public testing_support::GameFixture {};

TEST_F(TranscriptDelivery, SocketResultsReachTheRunningScene)
{
    GameGlobal::initDataModal();
    LoginScene* login = LoginScene::scene();
    engine::Director::getInstance()->runWithScene(login);
    frame();
    // The text of a DataProcess line arrives at the running scene as notifySocketResult, that of a
    // GetHost line as notifyLoginResult. The GameData line is checked just for being accepted.
    EXPECT_TRUE(desktop::deliver({0, "DataProcess", 0, "reconnect"}));
    EXPECT_TRUE(desktop::deliver({0, "GetHost", 0, "Socket_Done"}));
    EXPECT_TRUE(desktop::deliver({0, "GameData", 80, "{}"}));
    EXPECT_FALSE(desktop::deliver({0, "Nobody", 0, ""}));
    // Comparing the whole list also rules out a further argument recorded from one of the other
    // lines.
    EXPECT_EQ(standIns().argumentsOf(login, "notifySocketResult"), (std::vector<std::string>{"reconnect"}));
    EXPECT_EQ(standIns().argumentsOf(login, "notifyLoginResult"), (std::vector<std::string>{"Socket_Done"}));
}

} // namespace

namespace {

class TranscriptInput : public testing_support::GameFixture {};

TEST_F(TranscriptInput, TouchesAndKeysGoThroughTheHostInputEntries)
{
    startLibrary(1280, 720);
    advance(2.7); // past the splash: the login scene runs
    // Drops what the host recorded during startup, so the postMessage counted below comes from the
    // lines delivered here.
    host().clearCalls();
    EXPECT_TRUE(desktop::deliver({0, "Touch", 1, "down 100 100"}));
    EXPECT_TRUE(desktop::deliver({0, "Touch", 1, "up 100 100"}));
    // deliver checks the text of a touch itself: an unknown phase and a missing coordinate are
    // refused here just as in parsing.
    EXPECT_FALSE(desktop::deliver({0, "Touch", 1, "wiggle 1 2"}));
    EXPECT_FALSE(desktop::deliver({0, "Touch", 1, "down 1"}));
    // 4 is Android's KEYCODE_BACK.
    EXPECT_TRUE(desktop::deliver({0, "Key", 4, ""}));
    frame();
    // Stops the test when there is no call, because the next check indexes the first one.
    ASSERT_EQ(host().callsOf("postMessage").size(), 1u)
        << "the back key on the login root asks for the exit dialog";
    EXPECT_EQ(std::get<std::int32_t>(host().callsOf("postMessage")[0].args.at(0)), 10);
}

} // namespace

namespace {

/// Records where the touches it is offered land, ahead of everything on screen.
struct TapProbe : engine::TouchDelegate {
    std::vector<std::string> seen;
    bool ccTouchBegan(engine::Touch* touch) override
    {
        record("began", touch);
        // Claims the touch, so that its end is offered to this probe as well.
        return true;
    }
    void ccTouchEnded(engine::Touch* touch) override { record("ended", touch); }
    void record(const char* phase, engine::Touch* touch)
    {
        char text[64];
        // Two decimals give a text that can be compared exactly, although a float cannot hold
        // 460.8 exactly.
        std::snprintf(text, sizeof text, "%s %d %.2f %.2f", phase, touch->getId(), touch->getLocation().x,
                      touch->getLocation().y);
        seen.emplace_back(text);
    }
};

class TranscriptTap : public testing_support::GameFixture {};

TEST_F(TranscriptTap, LandsAtItsDesignPointAsADownAndAnUp)
{
    startLibrary(1280, 720);
    frame();
    TapProbe probe;
    // INT_MIN is the smallest priority there is. It puts the probe first, so a button under the
    // point cannot take the touch before it.
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(&probe, INT_MIN, true);
    const bool delivered = desktop::deliver({0, "Tap", 2, "460.8 15.5"});
    const bool refused = desktop::deliver({0, "Tap", 2, "460.8"});
    // The probe lives on this test's stack, so it must leave the dispatcher before the test ends.
    // Both results are kept in variables and checked after that.
    engine::TouchDispatcher::getInstance()->removeDelegate(&probe);
    EXPECT_TRUE(delivered);
    EXPECT_FALSE(refused) << "a tap without its point is not delivered";
    // One tap makes two records with the same id and point. The refused tap must not add a lone
    // "began".
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"began 2 460.80 15.50", "ended 2 460.80 15.50"}));
}

} // namespace
