// The desktop host's command line: the moments of the extra node-tree dumps.
#include "support/CaseNames.h"

#include "host/desktop/DesktopOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

// Feeds command lines to the desktop host's option parser and checks the resulting options or the
// error text. The dump times are tested first on their own, as a table of lists given straight to
// parseDumpTimes, and then through whole command lines. ArgumentList turns a list of words into
// the argument array the parser takes. Each of the on-off options is checked both left out and
// given, which pins its default as well.
struct DumpTimesCase {
    const char* name;
    const char* text;
    /// Empty with `rejected`.
    std::vector<double> times;
    // Rows that expect success leave this out; rejected rows set it and give an empty list of
    // times.
    bool rejected = false;
};

class DumpTimesParse : public ::testing::TestWithParam<DumpTimesCase> {};

TEST_P(DumpTimesParse, GivesAscendingMomentsOrRejectsTheListWithAMessage)
{
    const DumpTimesCase& c = GetParam();
    std::string error;
    const auto times = desktop::parseDumpTimes(c.text, error);
    if (c.rejected) {
        EXPECT_FALSE(times);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. For the text "5," the message must begin with bad --dump-at "5," and may go on
        // with any detail.
        EXPECT_EQ(error.rfind("bad --dump-at \"" + std::string(c.text) + "\"", 0), 0u) << error;
    } else {
        ASSERT_TRUE(times) << error;
        // Doubles are compared exactly here; the accepted values, such as 7.5 and 0.25, have exact
        // binary forms.
        EXPECT_EQ(*times, c.times);
    }
}

// Accepted lists come back sorted and without repeats: "20,5,7.5" gives 5, 7.5, 20 and "5,5" gives
// one 5. The upper bound is inclusive, so 3600 passes and 3600.5 does not. One bad entry rejects
// the whole list, as in "1e308,5", where the 5 alone would be fine.
INSTANTIATE_TEST_SUITE_P(
    Lists, DumpTimesParse,
    ::testing::Values(
        DumpTimesCase{"two", "5,20", {5, 20}}, DumpTimesCase{"unordered", "20,5,7.5", {5, 7.5, 20}},
        DumpTimesCase{"start", "0", {0}}, DumpTimesCase{"fraction", "0.25", {0.25}},
        DumpTimesCase{"repeated_once", "5,5", {5}}, DumpTimesCase{"longest_run", "3600", {3600}},
        DumpTimesCase{"empty", "", {}, true}, DumpTimesCase{"lone_comma", ",", {}, true},
        DumpTimesCase{"trailing_comma", "5,", {}, true}, DumpTimesCase{"leading_comma", ",5", {}, true},
        DumpTimesCase{"empty_middle", "5,,20", {}, true}, DumpTimesCase{"word", "soon", {}, true},
        DumpTimesCase{"number_with_unit", "5s", {}, true}, DumpTimesCase{"other_separator", "5;20", {}, true},
        DumpTimesCase{"blank_separator", "5 20", {}, true}, DumpTimesCase{"leading_blank", " 5", {}, true},
        DumpTimesCase{"negative", "-1", {}, true}, DumpTimesCase{"not_a_number", "nan", {}, true},
        DumpTimesCase{"infinite", "inf", {}, true}, DumpTimesCase{"past_the_longest_run", "3600.5", {}, true},
        DumpTimesCase{"huge", "1e308,5", {}, true}),
    [](const ::testing::TestParamInfo<DumpTimesCase>& test) { return std::string(test.param.name); });

// Owns the words for as long as the parser may look at them. The first word stands for the
// program's name, as in main.
struct ArgumentList {
    std::vector<std::string> words;
    bool parse(desktop::Options& options, std::string& error)
    {
        // The pointers lead into the strings of this object, so the words must not change during
        // the call. Unlike main's argv, the array has no closing null: only the count marks its
        // end.
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        return desktop::parseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
    }
};

TEST(DesktopOptionsDumpAt, RepeatedOptionsJoinAndABadListStopsTheParse)
{
    const std::string writable = ::testing::TempDir() + "desktop-options/";
    desktop::Options options;
    std::string error;
    // The lists "9,1" and "5,9" are merged before sorting, and the 9 they share is kept once,
    // which gives 1, 5, 9.
    ArgumentList good{{"host", "--writable", writable, "--dump-at", "9,1", "--dump-at", "5,9"}};
    ASSERT_TRUE(good.parse(options, error)) << error;
    EXPECT_EQ(options.dumpAt, (std::vector<double>{1, 5, 9}));

    desktop::Options other;
    ArgumentList bad{{"host", "--writable", writable, "--dump-at", "5,x"}};
    EXPECT_FALSE(bad.parse(other, error));
    // The message names the entry that failed, x, and not just the whole list.
    EXPECT_NE(error.find("\"x\" is not one"), std::string::npos) << error;

    ArgumentList missing{{"host", "--writable", writable, "--dump-at"}};
    EXPECT_FALSE(missing.parse(other, error));
    // With no word after it the option is not recognized at all, so the error is the one for an
    // unknown option.
    EXPECT_EQ(error, "unknown option: --dump-at") << "an option without its value";
}

TEST(DesktopOptionsSound, PlaysOnTheDeviceOnlyWhenAsked)
{
    const std::string writable = ::testing::TempDir() + "desktop-options/";
    desktop::Options plain;
    std::string error;
    // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas in the list would otherwise split the macro's argument.
    ASSERT_TRUE((ArgumentList{{"host", "--writable", writable}}).parse(plain, error)) << error;
    EXPECT_FALSE(plain.sound) << "headless runs and tests hear nothing";
    desktop::Options asked;
    ASSERT_TRUE((ArgumentList{{"host", "--writable", writable, "--sound"}}).parse(asked, error)) << error;
    EXPECT_TRUE(asked.sound);
}

TEST(DesktopOptionsRememberedAccount, IsEmptyLikeANewInstallUnlessGiven)
{
    const std::string writable = ::testing::TempDir() + "desktop-options/";
    std::string error;
    desktop::Options plain;
    ASSERT_TRUE((ArgumentList{{"host", "--writable", writable}}.parse(plain, error))) << error;
    EXPECT_EQ(plain.rememberedAccount, "");
    EXPECT_EQ(plain.rememberedPassword, "");
    desktop::Options given;
    ASSERT_TRUE((ArgumentList{
        {"host", "--writable", writable, "--account", "alice01@an", "--password",
         "abc12345"}}.parse(given, error)))
        << error;
    EXPECT_EQ(given.rememberedAccount, "alice01@an");
    EXPECT_EQ(given.rememberedPassword, "abc12345");
}

TEST(DesktopOptionsRealFonts, AreOffUnlessAsked)
{
    const std::string writable = ::testing::TempDir() + "desktop-options/";
    std::string error;
    desktop::Options plain;
    ASSERT_TRUE((ArgumentList{{"host", "--writable", writable}}.parse(plain, error))) << error;
    EXPECT_FALSE(plain.realFonts);
    desktop::Options real;
    ASSERT_TRUE((ArgumentList{{"host", "--writable", writable, "--real-fonts"}}.parse(real, error))) << error;
    EXPECT_TRUE(real.realFonts);
}

TEST(DesktopOptionsWindow, OpensWithTheSoundOnAndTheRealClockUnlessAStepIsGiven)
{
    const std::string writable = ::testing::TempDir() + "desktop-options/";
    std::string error;
    desktop::Options plain;
    ASSERT_TRUE((ArgumentList{{"host", "--writable", writable}}.parse(plain, error))) << error;
    EXPECT_FALSE(plain.window);
    // Zero stands for no step given. It is only a default: the text "0" on the command line is
    // refused, as the table of steps below checks.
    EXPECT_EQ(plain.fixedStep, 0) << "frames of 1/60 s headless, the real time in a window";
    desktop::Options window;
    ASSERT_TRUE((ArgumentList{{"host", "--writable", writable, "--window", "--fixed-step", "0.02"}}.parse(
        window, error)))
        << error;
    EXPECT_TRUE(window.window);
    // No --sound was passed here; --window turns the sound on by itself.
    EXPECT_TRUE(window.sound) << "a person at the window hears the table";
    EXPECT_EQ(window.fixedStep, 0.02);
}

// Every row is a text that must be refused, so there is no expected value to carry.
struct FixedStepCase {
    const char* name;
    const char* text;
};

class FixedStepRefused : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedStepRefused, WithAMessage)
{
    const std::string writable = ::testing::TempDir() + "desktop-options/";
    desktop::Options options;
    std::string error;
    EXPECT_FALSE((ArgumentList{{"host", "--writable", writable, "--fixed-step", GetParam().text}}.parse(
        options, error)));
    // Only the start of the message is fixed, so its details may differ between the rows.
    EXPECT_EQ(error.rfind("bad --fixed-step", 0), 0u) << error;
}

// A frame moves the game by at most a second, so a longer step is refused rather than silently cut.
INSTANTIATE_TEST_SUITE_P(
    Steps, FixedStepRefused,
    ::testing::Values(FixedStepCase{"zero", "0"}, FixedStepCase{"negative", "-0.01"},
                      FixedStepCase{"longer_than_a_frame_moves", "1.5"}, FixedStepCase{"not_a_number", "nan"},
                      FixedStepCase{"word", "fast"}, FixedStepCase{"number_with_unit", "0.02s"},
                      FixedStepCase{"empty", ""}),
    [](const ::testing::TestParamInfo<FixedStepCase>& test) { return std::string(test.param.name); });

} // namespace
