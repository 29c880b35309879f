// Which server names may become file names and URLs.
#include "toolkit/SafeName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const char* name;
    // A std::string and not a C string, because the Nul row holds a zero byte in its middle.
    std::string text;
    bool safe;
};

class SafeName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeName, RefusesWhatCouldLeaveItsFolder)
{
    EXPECT_EQ(isSafeFileName(GetParam().text), GetParam().safe);
}

// A single dot inside a name passes, while a leading dot or two dots in a row are refused
// anywhere, even in "a..b". Bytes above 0x7F pass, so UTF-8 names work. The Nul row gives its
// length of 3, or the text would end at "a" and be accepted.
INSTANTIATE_TEST_SUITE_P(
    Names, SafeName,
    ::testing::Values(NameCase{"ShopId", "H-1001", true}, NameCase{"ItemId", "C-910160", true},
                      NameCase{"PackageFile", "M-12.zip", true}, NameCase{"InnerDot", "a.b", true},
                      NameCase{"Utf8", "\xE5\xA4\xA7\xE5\x8E\x85", true}, NameCase{"Blank", "a b", true},
                      NameCase{"Empty", "", false}, NameCase{"Slash", "a/b", false},
                      NameCase{"Backslash", "a\\b", false}, NameCase{"DotDot", "..", false},
                      NameCase{"DotDotSlash", "../x", false}, NameCase{"DotDotInside", "a..b", false},
                      NameCase{"LeadingDot", ".hidden", false}, NameCase{"SingleDot", ".", false},
                      NameCase{"ControlByte", "x\x01", false}, NameCase{"Newline", "x\ny", false},
                      NameCase{"Delete", "x\x7F", false}, NameCase{"Nul", std::string("a\0b", 3), false},
                      NameCase{"AbsolutePath", "/etc/passwd", false}),
    [](const ::testing::TestParamInfo<NameCase>& test) { return std::string(test.param.name); });

TEST(SafeNameCString, NullIsNotSafe)
{
    // A null C string must give false and never be turned into a std::string, which needs a valid
    // pointer.
    EXPECT_FALSE(isSafeFileName(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(isSafeFileName("H-1"));
}

} // namespace
