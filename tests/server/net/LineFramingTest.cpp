/*
 * Checks the text protocol in both directions: escaping a text into one line and back, framing a
 * message or command, parsing a message, and splitting a byte stream into lines. Escaping keeps
 * line breaks out of the text, which is what lets the splitter treat each one on the wire as the
 * end of a line.
 */
#include "server/net/LineFraming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace server::net {
namespace {

TEST(LineFraming, EveryByteSurvivesTheRoundTrip)
{
    // The length 10 is given because a plain literal would end at its NUL byte.
    const std::string texts[] = {"",   "plain", "a\nb", "a\\nb", "\r\n", std::string("nul\0inside", 10),
                                 "\\", "末尾\\"};
    for (const std::string& text : texts) {
        const std::string line = escapeLine(text);
        EXPECT_EQ(line.find('\n'), std::string::npos) << text;
        EXPECT_EQ(line.find('\0'), std::string::npos) << text;
        EXPECT_EQ(unescapeLine(line), text);
    }
}

TEST(LineFraming, AnUnknownOrUnfinishedEscapeIsRefused)
{
    for (const char* line : {"\\x", "end\\", "\\t"})
        EXPECT_FALSE(unescapeLine(line)) << line;
}

TEST(LineFraming, AMessageIsItsKeyABlankAndItsText)
{
    EXPECT_EQ(frameMessage(84, "[\"2T\"]"), "84 [\"2T\"]\n");
    EXPECT_EQ(frameMessage(96, ""), "96 \n");
    EXPECT_EQ(frameCommand("say a\nb"), "say a\\nb\n");

    struct Case {
        const char* line;
        bool valid;
        int key;
        const char* text;
    };
    // Only the first blank separates, so "82 1  9" keeps both inner blanks. The blank may be
    // missing when there is no text, but a key of ten digits or with a sign is refused.
    const Case cases[] = {
        {"84 [1]", true, 84, "[1]"},    {"96 ", true, 96, ""},  {"96", true, 96, ""}, {"0 x", true, 0, "x"},
        {"82 1  9", true, 82, "1  9"},  {"x 1", false, 0, ""},  {"", false, 0, ""},   {"84x", false, 0, ""},
        {"1234567890 a", false, 0, ""}, {"-1 a", false, 0, ""},
    };
    for (const Case& c : cases) {
        const auto message = parseMessage(c.line);
        ASSERT_EQ(message.has_value(), c.valid) << c.line;
        if (!message) continue;
        EXPECT_EQ(message->key, c.key) << c.line;
        EXPECT_EQ(message->text, c.text) << c.line;
    }
}

TEST(LineFraming, TheSplitterHandsOutWholeLinesAsTheyComplete)
{
    LineSplitter splitter;
    std::vector<std::string> lines;
    EXPECT_EQ(splitter.feed("ST_HD h", lines), LineSplitter::Result::Ok);
    EXPECT_TRUE(lines.empty());
    // Completes the "h" of the first call, drops the CR before the line feed, and hands out the
    // empty line as well. The two bytes of "st" wait for their end.
    EXPECT_EQ(splitter.feed("it\r\nsit 1 5\n\nst", lines), LineSplitter::Result::Ok);
    EXPECT_EQ(lines, (std::vector<std::string>{"ST_HD hit", "sit 1 5", ""}));
    EXPECT_EQ(splitter.pending(), 2u);
}

TEST(LineFraming, ALineOverTheLimitStopsTheStream)
{
    struct Case {
        std::size_t length;
        const char* ending;
        LineSplitter::Result result;
    };
    // The line ending does not count towards the limit. Without an ending, two bytes over are
    // already too many, as a CR could account for only one of them.
    const Case cases[] = {
        {kMaxLineBytes, "\n", LineSplitter::Result::Ok},
        {kMaxLineBytes, "\r\n", LineSplitter::Result::Ok},
        {kMaxLineBytes + 1, "\n", LineSplitter::Result::TooLong},
        {kMaxLineBytes + 2, "", LineSplitter::Result::TooLong},
    };
    for (const Case& c : cases) {
        LineSplitter splitter;
        std::vector<std::string> lines;
        // Arriving in two pieces must not change the verdict.
        const std::string line = std::string(c.length, 'a') + c.ending;
        auto result = splitter.feed(std::string_view(line).substr(0, 100), lines);
        if (result == LineSplitter::Result::Ok)
            result = splitter.feed(std::string_view(line).substr(100), lines);
        EXPECT_EQ(result, c.result) << c.length << " " << std::string(c.ending).size();
    }
}

} // namespace
} // namespace server::net
