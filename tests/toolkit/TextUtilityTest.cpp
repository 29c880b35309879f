// Splitting, replacing, formatting, counting, e-mail checks and URL decoding through the host.
#include "toolkit/TextUtility.h"

#include "bridge/HostClasses.h"
#include "host/HostMethods.h"
#include "host/InProcessHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

// Checks TextUtility's static helpers against tables of inputs and expected results, where a trace
// or message names the failing row. Splitting, replacing, formatting, counting and the e-mail
// check need no set-up. URL decoding goes through host::HostMethods, so its fixture installs an
// in-process host before each test and removes it afterwards. One of those tests registers a
// decoder with the host, the other does without.
TEST(TextUtilitySplit, KeepsEveryEmptyFieldForOneCharacterAndTextSeparators)
{
    struct Case {
        const char* text;
        Fields fields;
    };
    const Case cases[] = {
        {"7 0 12", {"7", "0", "12"}},
        {"", {""}},
        {"a  b", {"a", "", "b"}},
        {"a b ", {"a", "b", ""}},
        {" a", {"", "a"}},
        {" ", {"", ""}},
        {"abc", {"abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // Both splitters share the table, so they have to agree. A text with n separators gives n
        // + 1 fields: "a  b" holds two blanks and yields three fields, and the empty text yields
        // one empty field.
        EXPECT_EQ(TextUtility::splitString(c.text, ' '), c.fields);
        EXPECT_EQ(TextUtility::splitStringByString(c.text, " "), c.fields);
    }
}

TEST(TextUtilitySplit, SplitsAtLongerSeparatorsLeftToRight)
{
    struct Case {
        const char* text;
        const char* separator;
        Fields fields;
    };
    // A match uses up its characters. "aaa" by "aa" matches at 0, leaving an empty field and the
    // rest "a"; the overlapping match at 1 doesn't count. An empty separator matches nothing, so
    // the text comes back whole.
    const Case cases[] = {
        {"a, b, c", ", ", {"a", "b", "c"}},
        {"aXYXYb", "XY", {"a", "", "b"}},
        {"XYa", "XY", {"", "a"}},
        {"aXY", "XY", {"a", ""}},
        {"aXb", "XY", {"aXb"}},
        {"aaa", "aa", {"", "a"}},
        {"abc", "", {"abc"}},
        {"", "", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" by \"" + c.separator + "\"");
        EXPECT_EQ(TextUtility::splitStringByString(c.text, c.separator), c.fields);
    }
}

TEST(TextUtilityReplace, ReplacesLeftToRightAndNeverRescansInsertedText)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    // The search goes on behind the inserted text. "aaa" with "a" to "aa" therefore stops at six
    // letters instead of growing forever, and "aaaa" with "aa" to "a" gives "aa", not "a". An
    // empty search text changes nothing.
    const Case cases[] = {
        {"aXbXc", "X", "YY", "aYYbYYc"}, {"aaa", "a", "aa", "aaaaaa"},
        {"aaaa", "aa", "a", "aa"},       {"abab", "ab", "", ""},
        {"%20x%20", "%20", " ", " x "},  {"hello", "z", "y", "hello"},
        {"abc", "", "x", "abc"},         {"", "a", "b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.from + " -> " + c.to);
        std::string text = c.text;
        TextUtility::replaceString(text, c.from, c.to);
        EXPECT_EQ(text, c.result);
    }
}

TEST(TextUtilityFormat, StringWithFormatCutsTheResultAt1023Bytes)
{
    EXPECT_EQ(TextUtility::stringWithFormat("sit %d %lld", 2, 1500000000000LL), "sit 2 1500000000000");
    const std::string longText(3000, 'x');
    // The full result would be 3002 bytes. The cut keeps "<" and 1022 of the letters, and the
    // closing ">" is lost.
    const std::string cut = TextUtility::stringWithFormat("<%s>", longText.c_str());
    EXPECT_EQ(cut.size(), 1023u);
    EXPECT_EQ(cut, "<" + longText.substr(0, 1022));
}

TEST(TextUtilityFormat, SetStringWithFormatStaysInsideTheBuffer)
{
    char small[8];
    // No size is passed, so it has to come from the array's type. "chips-12345" needs 11
    // characters; the 8 bytes hold 7 of them and the terminator.
    TextUtility::setStringWithFormat(small, "%s-%d", "chips", 12345);
    EXPECT_STREQ(small, "chips-1");

    char exact[16];
    TextUtility::setStringWithFormat(exact, "%d", 42);
    EXPECT_STREQ(exact, "42");

    char sized[6] = "?????";
    // The size given counts, not the real 6 bytes: 4 leaves room for three characters and the
    // terminator. The question marks put there before would show up if the terminator were
    // missing.
    TextUtility::setStringWithFormat(sized, 4, "%s", "abcdef");
    EXPECT_STREQ(sized, "abc");

    // Nothing is written through a null buffer or into no room at all.
    TextUtility::setStringWithFormat(nullptr, 64, "%s", "ignored");
    TextUtility::setStringWithFormat(sized, 0, "%s", "ignored");
    // With a size of 0 not even a terminator is written, otherwise the text would now be empty.
    EXPECT_STREQ(sized, "abc");
}

TEST(TextUtilityChecks, CountsUtf8CharactersByTheirLeadBytes)
{
    struct Case {
        const char* text;
        int length;
    };
    // A byte counts if it is the first or isn't a continuation byte (0x80 to 0xBF). In the
    // five-byte row only 0xF0 and "!" count, which gives 2. The literal "\x80" "a" is in two
    // pieces because a hex escape would swallow the "a" as another digit.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"確認", 2},
        {"a確b", 3},
        {"\xF0\x9F\x82\xA1!", 2},
        // The first byte counts even when it continues nothing; a cut sequence is one character.
        {"\x80\x80", 1},
        {"\x80"
         "a",
         2},
        {"\xE7\xA2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextUtility::getUTF8StringLength(c.text), c.length);
    }
    // The zero byte counts like any other, so the length comes from the string object and not from
    // a terminator.
    EXPECT_EQ(TextUtility::getUTF8StringLength(std::string("a\0b", 3)), 3);
}

TEST(TextUtilityChecks, EMailCheckFindsAnAddressAnywhereInTheText)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // The part after "@" needs at least one character before a dot that is followed by two
    // letters. "me@.com" has nothing before its dot and fails; in "me@a..com" the first dot
    // belongs to the host part, so "a." and ".com" match.
    const Case cases[] = {
        {"player@example.com", true},
        {"first.last+tag%x@mail-host.example.org", true},
        {"A1@B2.CC", true},
        {"write to me@host.tw today", true},
        // Not anchored: the two to six letters are found inside a longer ending.
        {"me@host.abcdefgh", true},
        {"me@host", false},
        {"me@host.c", false},
        {"@host.com", false},
        {"me@.com", false},
        {"me@a..com", true},
        {"me host.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextUtility::checkEMailIsVaild(c.text), c.valid) << c.text;
    }
}

// The descriptor is the JNI form for two Java strings in and one out. Name and descriptor have to
// match what TextUtility calls, or the handler registered below isn't the one reached.
const host::HostMethod kDecode{host_class::kUrlDecoder, "decode",
                               "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"};

/// The platform decoder's rules: "+" is a blank, "%hh" a byte, and a
/// malformed escape makes the decoder fail (null to the caller).
host::HostText decodeLikeThePlatform(const std::string& text)
{
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // Both digits must exist before they are read. In "cut%E" the sign is at 3 and the
            // size is 5, so 3 + 2 >= 5 ends in failure.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hex(text[i + 1]);
            const int low = hex(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            // "%25" gives 2 * 16 + 5 = 37, the "%" sign itself. It goes straight to the output and
            // isn't taken for the start of a new escape.
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

class TextUtilityUrlDecoding : public ::testing::Test {
protected:
    void SetUp() override { host::HostMethods::setBackend(hostStandIn); }
    void TearDown() override { host::HostMethods::setBackend(nullptr); }

    // Made anew for each test, so the recorded calls counted below start from none.
    std::shared_ptr<host::InProcessHost> hostStandIn = std::make_shared<host::InProcessHost>();
};

TEST_F(TextUtilityUrlDecoding, TheHostDecoderDoesTheWorkWithUtf8)
{
    hostStandIn->registerMethod(kDecode, [](const std::vector<host::HostArg>& args) {
        // The handler ignores its second argument, the charset; the check of the recorded
        // arguments at the end covers that one.
        return host::HostResult{decodeLikeThePlatform(std::get<host::HostText>(args.at(0)).value_or(""))};
    });
    struct Case {
        const char* encoded;
        const char* decoded;
    };
    const Case cases[] = {
        {"Lucky+Seven", "Lucky Seven"},
        {"%E7%A2%BA%E8%AA%8D", "確認"},
        {"100%25+win", "100% win"},
        {"plain", "plain"},
        {"", ""},
        {"bad%zzescape", ""},
        {"cut%E", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextUtility::getURLDecodedString(c.encoded), c.decoded) << c.encoded;
    }
    const auto calls = hostStandIn->callsOf("decode");
    // One host call per row, the empty text included: no input is answered without asking the
    // host.
    ASSERT_EQ(calls.size(), std::size(cases));
    const std::vector<host::HostArg> expected{host::HostText{"Lucky+Seven"}, host::HostText{"UTF-8"}};
    EXPECT_EQ(calls[0].args, expected);
}

TEST_F(TextUtilityUrlDecoding, WithoutAHostDecoderEveryTextDecodesToEmpty)
{
    EXPECT_EQ(TextUtility::getURLDecodedString("Lucky+Seven"), "");
    EXPECT_EQ(TextUtility::getURLDecodedString("plain"), "");
    // Both calls reached the host although no handler is registered, so the empty results come
    // from a failed call and not from one left out.
    EXPECT_EQ(hostStandIn->callsOf("decode").size(), 2u);
}

} // namespace
