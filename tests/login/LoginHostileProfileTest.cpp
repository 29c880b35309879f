// Hostile profile and login messages arriving while the login screen shows: none crashes, and the screen
// they leave behind still logs a guest in when its button is tapped.
#include "login/LoginTestSupport.h"

#include "bridge/HostEntries.h"
#include "engine/widgets/MenuItem.h"
#include "login/LoginLayer.h"
#include "toolkit/LoadingViewUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Shapes a broken or hostile server sends: nesting deeper than any reader
/// should follow, members of every wrong type, numbers past every integer
/// type, addresses and ids that try to leave their folder or their field.
std::vector<std::string> hostileTexts()
{
    const std::string deepArray = std::string(20000, '[') + std::string(20000, ']');
    const std::string deepObject = [] {
        std::string text;
        for (int i = 0; i < 5000; ++i)
            text += "{\"a\":";
        text += "1";
        for (int i = 0; i < 5000; ++i)
            text += "}";
        return text;
    }();
    return {
        "",
        "null",
        "\"fetch_ok\"",
        "{\"fetch_ok\":",
        deepArray,
        deepObject,
        "[" + deepObject + "]",
        R"({"fetch_ok":1,"uid":[1,2],"nickname":{"a":1},"money":"lots","level":true,"exp":[],"photo":7})",
        R"({"fetch_ok":1,"money":1e400,"level":-9223372036854775809,"exp":18446744073709551616,"vip":-1e308})",
        R"({"fetch_ok":1,"uid":"../../../etc/passwd","photo":"file:///etc/passwd","fb_id":"..\\..\\x"})",
        R"({"fetch_ok":1,"photo":"https://example.invalid/a%00b/../../c.png?x=\u0000","uid":"%ff%fe"})",
        R"({"result":"fail","session_key":{"x":1},"account":[null],"game_settings":[[[[]]]]})",
        R"({"game_settings":{"regions":[{"min":-1,"max":1e300,"name":[]}],"room":"x"}})",
        R"(["a",null,{"b":[1,{"c":"d"}]},1e999])",
        std::string("{\"fetch_ok\":1,\"nickname\":\"") + std::string(100000, 'x') + "\"}",
        std::string("\xff\xfe{\"fetch_ok\":1,\"nickname\":\"\xc3\x28\xa0\xa1\"}"),
    };
}

class LoginHostileProfile : public login_test::LoginFixture,
                            public ::testing::WithParamInterface<SocketKey> {};

TEST_P(LoginHostileProfile, LeavesALoginScreenThatStillLogsAGuestIn)
{
    enterLogin();
    for (const std::string& text : hostileTexts()) {
        host_entry::processKeyValue(host_entry::MessageReceiver::ProfileData, GetParam(), text.c_str());
        frame();
    }
    host_entry::processKeyValue(host_entry::MessageReceiver::ProfileData, GetParam(), nullptr);
    frames(3);

    // A message may have sent the player back to a new login screen; the
    // loading view a message left up (or its time-out) is the host's to end.
    LoadingViewUtility::removeLoadingView();
    auto* login = dynamic_cast<LoginScene*>(running());
    ASSERT_NE(login, nullptr) << "still on the login screen";
    advance(login_test::kCurtainSeconds);
    const std::size_t before = hostCallCount("loginByTrial_");
    engine::MenuItem* guest = login->getLoginLayer()->getGuestButton();
    ASSERT_NE(guest, nullptr);
    tap(guest->getParent()->convertToWorldSpace(guest->getPosition()));
    frames(2);
    EXPECT_EQ(hostCallCount("loginByTrial_"), before + 1);
}

// Every key the profile reads: the profile and login answers, the session,
// money and level changes, the stake regions and the game settings.
INSTANTIATE_TEST_SUITE_P(ProfileKeys, LoginHostileProfile,
                         ::testing::Values(2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 21, 22, 23, 24, 25,
                                           26, 27, 65, 66, 68, 69));

} // namespace
