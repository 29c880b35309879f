/*
 * Pins platformUrlDecode: a plus becomes a blank, malformed UTF-8 becomes U+FFFD, and an escape
 * that is cut short or not hexadecimal gives no text at all.
 */
#include "host/UrlDecode.h"

#include <gtest/gtest.h>

namespace {

TEST(PlatformUrlDecode, FollowsThePlatformDecodersRules)
{
    const struct {
        const char* in;
        host::HostText out;
    } cases[] = {
        {"a+b", "a b"},          {"%E4%BD%A0%e5%a5%bd", "你好"},
        {"100%25", "100%"},      {"%F0%9F%83%8F", "\xF0\x9F\x83\x8F"},
        {"%FF", "\xEF\xBF\xBD"}, {"%C3", "\xEF\xBF\xBD"},
        {"%zz", std::nullopt},   {"%4", std::nullopt},
        {"end%", std::nullopt},  {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::platformUrlDecode(c.in), c.out) << c.in;
}

} // namespace
