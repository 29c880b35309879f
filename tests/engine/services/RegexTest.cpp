/*
 * Checks regexSearch with a table of valid patterns and a list of malformed ones, while the log
 * goes to a local vector so that diagnostics can be counted. Each test installs its own sink with
 * setLogSink and puts the returned one back before the vector it writes to goes out of scope.
 * Valid patterns must log nothing, matching or not; a malformed one must return false and log a
 * single line quoting the pattern.
 */
#include "engine/services/Regex.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RegexSearch, FindsAMatchAnywhereUnlessAnchored)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"abc", "xxabcxx", true},
        {"^abc", "xxabc", false},
        {"^abc$", "abc", true},
        {"^abc$", "abcd", false},
        {"^[A-Za-z0-9_]{3,12}$", "Player_01", true},
        {"^[A-Za-z0-9_]{3,12}$", "ab", false},
        {"^[A-Za-z0-9_]{3,12}$", "has space", false},
        {"^[^@ ]+@[^@ ]+\\.[a-z]+$", "me@example.org", true},
        {"^[^@ ]+@[^@ ]+\\.[a-z]+$", "me@example", false},
        {"(red|black)+", "xblackredx", true},
        {"a+b?c", "aac", true},
        {"a{2}", "a", false},
        {"", "anything", true},
        {"x", "", false},
    };
    std::vector<std::string> diagnostics;
    const engine::LogSink previous =
        engine::setLogSink([&](const std::string& line) { diagnostics.push_back(line); });
    for (const Case& c : cases) {
        EXPECT_EQ(engine::regexSearch(c.pattern, c.text), c.matches) << c.pattern << " on " << c.text;
    }
    engine::setLogSink(previous);
    EXPECT_TRUE(diagnostics.empty());
}

TEST(RegexSearch, InvalidPatternMatchesNothingWithOneDiagnostic)
{
    for (const char* pattern : {"(unclosed", "[a-", "a{2,1}", "*a"}) {
        SCOPED_TRACE(pattern);
        std::vector<std::string> diagnostics;
        const engine::LogSink previous =
            engine::setLogSink([&](const std::string& line) { diagnostics.push_back(line); });
        // The text contains each of the patterns literally, so falling back to a plain substring
        // search would return true and fail the test.
        const bool matched = engine::regexSearch(pattern, "(unclosed [a- a{2,1} *a");
        engine::setLogSink(previous);
        EXPECT_FALSE(matched);
        ASSERT_EQ(diagnostics.size(), 1u);
        EXPECT_NE(diagnostics[0].find(pattern), std::string::npos) << diagnostics[0];
    }
}

} // namespace
