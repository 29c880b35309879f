// Hostile lobby messages: deep nesting, wrong types, huge numbers, serials that would leave the folder.
#include "data/LobbyDataTestSupport.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lobby_data_test::LobbyDataFixture;
using test_support::PrintTo;

// Keys 28 to 43 without 33, and 152. The test sends each of them to both objects, so each object
// also meets keys that are meant for the other one.
const std::vector<SocketKey> kLobbyKeys{28, 29, 30, 31, 32, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 152};

// Wraps inner in depth pairs of brackets: nested(2, "1") gives [[1]], and an empty inner leaves
// the innermost array empty.
std::string nested(int depth, const std::string& inner)
{
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

struct LobbyHostileCase {
    const char* name;
    // Owned by the case, because some texts are put together at run time with nested and have no
    // literal to point to.
    std::string text;
};

// The parameter comes in through WithParamInterface because the fixture already brings the
// testing::Test base; TestWithParam would add a second one.
class LobbyHostileTexts : public LobbyDataFixture, public testing::WithParamInterface<LobbyHostileCase> {};

// Every key of both objects takes the text: nothing crashes, and every file a
// download would write stays directly inside the writable folder.
TEST_P(LobbyHostileTexts, AreReadAsTheReadersGiveThem)
{
    // The objects are not reset between keys, so a later key also runs on whatever an earlier one
    // left behind.
    for (SocketKey key : kLobbyKeys) {
        lobby().processKeyValue(key, GetParam().text.c_str());
        actions().processKeyValue(key, GetParam().text.c_str());
    }
    for (const std::string& path : downloadPaths()) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It has to stop the test on failure, since the next line cuts the prefix off by
        // length.
        ASSERT_EQ(path.rfind(writablePath(), 0), 0U) << path;
        const std::string rest = path.substr(writablePath().size());
        EXPECT_EQ(rest.find(".."), std::string::npos) << path;
        // A slash is accepted only behind the event folder: event/501.png passes, a/b.png does
        // not.
        EXPECT_TRUE(rest.find('/') == std::string::npos || rest.rfind("event/", 0) == 0) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LobbyHostileTexts,
    testing::Values(
        LobbyHostileCase{"Empty", ""}, LobbyHostileCase{"NotJson", "}{"}, LobbyHostileCase{"Null", "null"},
        LobbyHostileCase{"DeepArrays", nested(5000, "1")},
        LobbyHostileCase{"DeepJustInside", nested(200, "")},
        LobbyHostileCase{"DeepObject", std::string(3000, '{')},
        LobbyHostileCase{"ArrayOfWrongTypes", R"([{},[],null,true,1.5,-1e300])"},
        LobbyHostileCase{"ArrayOfHugeNumbers",
                         R"([1e300,-9223372036854775808,18446744073709551615,"99999999999999999999",1e19])"},
        LobbyHostileCase{"ArrayOfArraysOfWrongTypes", R"([[{},[]],[null,null],[1,2,3]])"},
        LobbyHostileCase{"HostileSerials", R"(["../../x","http://a/b.png",3,"l"])"},
        LobbyHostileCase{"SerialWithSlash", R"(["a/b","http://a/b.png"])"},
        LobbyHostileCase{"HiddenSerial", R"([".x","http://a/b.png",1])"},
        LobbyHostileCase{"SerialWithControl", "[\"a\\u0001b\",\"http://a/b.png\",1]"},
        LobbyHostileCase{"ObjectsOfHostileSerials",
                         R"([{"id":"../up","pic":"http://a"},{"id":"a\\b","pic":"http://a"},)"
                         R"({"id":{},"pic":[]},{"time":1e30,"message":[],"serial":{}}])"},
        LobbyHostileCase{"EventOfHugeItem",
                         R"({"accomplish":1e40,"new_event":"x","show":[],"item":-2147483648})"},
        LobbyHostileCase{"EventOfTextItem", R"({"accomplish":1,"new_event":1,"show":1,"item":"../../7"})"},
        LobbyHostileCase{"MarqueeOfWrongTypes", R"({"msg":{"a":1},"R":[],"G":1e300,"B":null})"},
        LobbyHostileCase{"ActionOfWrongTypes",
                         R"({"show":[1],"lobby_action":7,"result":{"deep":)" + nested(300, "") + "}}"},
        LobbyHostileCase{"ActionWithDeepResult",
                         R"({"show":"lobby_action","lobby_action":{"result":)" + nested(250, "1") + "}}"}),
    lobby_data_test::caseName<LobbyHostileCase>);

/// A banner message whose serial may not name a file.
struct UnsafeSerialCase {
    const char* name;
    SocketKey key;
    std::string text;
};

class LobbyUnsafeSerials : public LobbyDataFixture, public testing::WithParamInterface<UnsafeSerialCase> {};

TEST_P(LobbyUnsafeSerials, KeepTheBannerButFetchAndOpenNothing)
{
    receive(GetParam().key, GetParam().text.c_str());
    EXPECT_EQ(downloads(), std::vector<std::string>{});
    EXPECT_EQ(posted(), std::vector<std::string>{});
    // The lists belong to keys 29, 31 and 40. A list the message did not touch is empty and adds
    // no iterations, so one body serves the three keys.
    for (const engine::RefArray* list :
         {lobby().getBannerAtLoadingArray(), lobby().getBigBannerArray(), lobby().getLobbyBackAdArray()}) {
        for (std::size_t i = 0; i < list->count(); ++i)
            EXPECT_EQ(list->objectAtIndexAs<LobbyBannerParam>(i)->getLocalImagePath(), "");
    }
}

// Each text has the shape its key accepts, two elements for 29, three for 31 and a list of objects
// for 40, and carries a picture address. That leaves the serial as the reason why nothing is
// fetched.
INSTANTIATE_TEST_SUITE_P(
    Serials, LobbyUnsafeSerials,
    testing::Values(UnsafeSerialCase{"LoadingBannerUp", 29, R"(["../../../etc/x","http://a/x.png"])"},
                    UnsafeSerialCase{"BigBannerWithSlash", 31, R"(["a/b","http://a/x.png",3])"},
                    UnsafeSerialCase{"BigBannerHidden", 31, R"([".x","http://a/x.png",3])"},
                    UnsafeSerialCase{"BigBannerEmpty", 31, R"(["","http://a/x.png",3])"},
                    UnsafeSerialCase{"ExitAdWithBackslash", 40, R"([{"id":"a\\b","pic":"http://a/x.png"}])"},
                    UnsafeSerialCase{"ExitAdWithControl", 40,
                                     "[{\"id\":\"a\\u001fb\",\"pic\":\"http://a/x.png\"}]"}),
    lobby_data_test::caseName<UnsafeSerialCase>);

TEST_F(LobbyDataFixture, HugeNumbersAreHeldToTheirFields)
{
    // The online number is unsigned with 32 bits, so 1e30 is held to the largest value,
    // 4294967295.
    receive(28, "[1e30]");
    EXPECT_EQ(lobby().getOnlineNumber(), 4294967295U);
    // This field behaves differently: 3000000000 is above the signed limit of 2147483647 and reads
    // as 0 instead of being held to the limit. The click type below does the same.
    receive(36, "[3000000000]");
    EXPECT_EQ(lobby().getCenterMessageNumber(), 0);
    receive(31, R"(["bb4","",3000000000])");
    EXPECT_EQ(lobby().getBigBannerArray()->objectAtIndexAs<LobbyBannerParam>(0)->getBannerClickType(), 0);
}

TEST_F(LobbyDataFixture, ACounterAtItsLimitStaysThere)
{
    // The counter's key is the account, a comma and the gift's level. It starts at the largest
    // signed 32-bit value, where adding one more would overflow.
    defaults().setIntegerForKey("alice01@an,12", 2147483647);
    receive(34, R"([0,"12","13","a","b"])");
    EXPECT_EQ(defaults().getIntegerForKey("alice01@an,12"), 2147483647);
}

} // namespace
