/*
 * Checks the JSON reader and writer through engine::parseJson and engine::writeJsonCompact. One
 * table of inputs runs through Lenient and Strict mode with an expected verdict for each, and
 * accepted text may also be written back and compared. Separate tests cover raw bytes, the
 * optional error argument, the written form and a round trip. The last test compares Strict with
 * Document mode, which refuses more.
 */
#include "engine/json/JsonParse.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

using engine::JsonMode;
using namespace std::string_literals;

// The depth counts brackets only: nestedArrays(2, "1") gives [[1]], which is three nested values,
// while nestedArrays(2) gives [[]], which is two.
std::string nestedArrays(int depth, const std::string& innermost = "")
{
    return std::string(static_cast<std::size_t>(depth), '[') + innermost +
           std::string(static_cast<std::size_t>(depth), ']');
}

// The innermost value is the scalar 1, so the text nests depth + 1 values: 255 objects make 256
// and pass, 256 objects make 257 and fail.
std::string nestedObjects(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "{\"k\":";
    text += "1";
    text += std::string(static_cast<std::size_t>(depth), '}');
    return text;
}

struct ParseCase {
    const char* label;
    // Held as std::string, not as a C string, so that inputs with a NUL byte inside keep their
    // full length.
    std::string text;
    bool lenient;        // accepted in Lenient mode
    bool strict;         // accepted in Strict mode
    // Null skips the comparison, for cases where only acceptance matters.
    const char* written; // compact form of what Lenient mode read, when accepted
};

// GoogleTest finds this by argument lookup and prints the label in place of the raw input, which
// can be 100000 brackets long.
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.label;
}

class JsonParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(JsonParseTable, AcceptsOrRejectsAsEachModeDefines)
{
    const ParseCase& c = GetParam();
    for (JsonMode mode : {JsonMode::Lenient, JsonMode::Strict}) {
        const bool expected = mode == JsonMode::Lenient ? c.lenient : c.strict;
        Json::Value out(Json::objectValue);
        // Both outputs start with old content, so a parse that leaves them untouched fails the
        // checks below: success must empty the error text and failure must null the value.
        out["stale"] = true;
        std::string errors = "stale";
        EXPECT_EQ(engine::parseJson(c.text, out, mode, &errors), expected)
            << (mode == JsonMode::Lenient ? "lenient" : "strict") << ": " << errors;
        if (expected) {
            EXPECT_EQ(errors, "");
            if (mode == JsonMode::Lenient && c.written) {
                EXPECT_EQ(engine::writeJsonCompact(out), c.written);
            }
        } else {
            EXPECT_TRUE(out.isNull()) << "a failed parse leaves no partial value";
            EXPECT_NE(errors, "");
        }
    }
}

// Nesting: the limit counts nested values, the innermost scalar included, so
// 256 brackets around nothing pass, and 256 around a scalar are one too many.
const ParseCase parseCases[] = {
    ParseCase{"object", R"({"a":1,"b":[true,null,"x"]})", true, true, R"({"a":1,"b":[true,null,"x"]})"},
    ParseCase{"arrayRoot", "[1,2]", true, true, "[1,2]"},
    ParseCase{"numberRoot", "42", true, false, "42"},
    ParseCase{"stringRoot", R"("s")", true, false, R"("s")"},
    ParseCase{"nullRoot", "null", true, false, "null"},
    ParseCase{"commentBeforeRoot", "// note\n{\"a\":1}", true, false, nullptr},
    ParseCase{"blockCommentBeforeRoot", "/* note */ [1]", true, false, nullptr},
    // The parser skips a comment that follows a member value whatever the
    // settings; Strict only stops comments where a value is expected.
    ParseCase{"commentAfterMember", R"({"a":1 /* note */})", true, true, nullptr},
    ParseCase{"trailingText", R"({"a":1} trailing)", true, true, R"({"a":1})"},
    ParseCase{"extraCloser", R"({"a":1}})", true, true, R"({"a":1})"},
    ParseCase{"secondRoot", "[1] [2]", true, true, "[1]"},
    ParseCase{"nulAfterRoot", "{\"a\":1}\0garbage"s, true, true, R"({"a":1})"},
    ParseCase{"nulInString", "{\"a\":\"x\0y\"}"s, true, true, R"({"a":"x\u0000y"})"},
    ParseCase{"trailingComma", "[1,2,]", true, true, "[1,2]"},
    ParseCase{"byteOrderMark", "\xEF\xBB\xBF{}", true, true, "{}"},
    ParseCase{"empty", "", false, false, nullptr},
    ParseCase{"whitespaceOnly", " \n\t", false, false, nullptr},
    ParseCase{"singleQuotes", "{'a':1}", false, false, nullptr},
    ParseCase{"unterminatedString", R"({"a":"x)", false, false, nullptr},
    ParseCase{"arrays256Deep", nestedArrays(256), true, true, nullptr},
    ParseCase{"arrays257Deep", nestedArrays(257), false, false, nullptr},
    ParseCase{"arrays255AroundScalar", nestedArrays(255, "1"), true, true, nullptr},
    ParseCase{"arrays256AroundScalar", nestedArrays(256, "1"), false, false, nullptr},
    ParseCase{"objects255Deep", nestedObjects(255), true, true, nullptr},
    ParseCase{"objects256Deep", nestedObjects(256), false, false, nullptr},
    ParseCase{"arrays300Deep", nestedArrays(300), false, false, nullptr},
    ParseCase{"unclosed100000Deep", std::string(100000, '['), false, false, nullptr},
};

std::string caseLabel(const ::testing::TestParamInfo<ParseCase>& param)
{
    return param.param.label;
}

// The label becomes part of the test name, so labels must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Inputs, JsonParseTable, ::testing::ValuesIn(parseCases), caseLabel);

TEST(JsonParse, InvalidUtf8BytesPassThroughUnchanged)
{
    Json::Value out;
    // The "!" ends the hex escape: a letter from a to f or a digit there would be read as part of
    // \xFE.
    ASSERT_TRUE(engine::parseJson("{\"name\":\"a\xFF\xFE!\"}", out, JsonMode::Strict));
    EXPECT_EQ(out["name"].asString(), "a\xFF\xFE!");
}

TEST(JsonParse, ErrorsArgumentIsOptional)
{
    // Starts as a number, so the null check after the failed parse proves that the value was
    // cleared.
    Json::Value out = 5;
    EXPECT_FALSE(engine::parseJson(nestedArrays(1000), out, JsonMode::Lenient, nullptr));
    EXPECT_TRUE(out.isNull());
    // A default string_view has a null data pointer and length 0. It must fail as empty text does,
    // here with the mode and error arguments left out.
    EXPECT_FALSE(engine::parseJson(std::string_view(), out));
}

TEST(JsonWrite, CompactWithoutWhitespaceOrFinalNewline)
{
    Json::Value value(Json::objectValue);
    value["name"] = "x";
    value["list"].append(1);
    value["list"].append(Json::Value(Json::objectValue));
    value["empty"] = Json::Value(Json::arrayValue);
    // Members come out sorted by key, not in the order they were set: "name" was set first and is
    // written last.
    EXPECT_EQ(engine::writeJsonCompact(value), R"({"empty":[],"list":[1,{}],"name":"x"})");
    EXPECT_EQ(engine::writeJsonCompact(Json::Value()), "null");
}

TEST(JsonWrite, WrittenTextReadsBackToTheSameValue)
{
    Json::Value value(Json::objectValue);
    value["text"] = "quote \" backslash \\ newline \n caf\xC3\xA9";
    value["number"] = -12.5;
    // This is 2^53 + 1, which a double cannot hold; a trip through double would give
    // 9007199254740992 and break the comparison.
    value["big"] = Json::Int64{9007199254740993};
    Json::Value back;
    ASSERT_TRUE(engine::parseJson(engine::writeJsonCompact(value), back, JsonMode::Strict));
    EXPECT_EQ(back, value);
}

} // namespace

namespace {

// Document mode still allows whitespace after the root, but refuses other trailing text and a
// repeated key. A leading comment or a scalar root fails in both modes.
TEST(JsonDocumentMode, RejectsTrailingTextAndDuplicateKeysThatStrictAccepts)
{
    const struct {
        const char* text;
        bool strict;
        bool document;
    } cases[] = {
        {"{\"a\":1}", true, true},
        {"{\"a\":1}  \n", true, true},
        {"{\"a\":1} trailing", true, false},
        {"{\"a\":1,\"a\":2}", true, false},
        {"// note\n{\"a\":1}", false, false},
        {"7", false, false},
    };
    for (const auto& c : cases) {
        Json::Value out;
        EXPECT_EQ(engine::parseJson(c.text, out, engine::JsonMode::Strict), c.strict) << c.text;
        EXPECT_EQ(engine::parseJson(c.text, out, engine::JsonMode::Document), c.document) << c.text;
    }
}

} // namespace
