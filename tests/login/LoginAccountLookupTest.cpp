// The first start's account lookup: its address, the answers it takes and ignores, and a panel that goes away
// first.
#include "login/LoginTestSupport.h"

#include "core/BuildSettings.h"
#include "core/NotificationNames.h"
#include "data/ProfileData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/BoxedValue.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "login/LoginAccountHintLayer.h"
#include "login/LoginAccountLookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

// One answer body and what the parser must make of it; nullopt means the body yields no account.
// The name becomes part of the test's name, so it has to be unique within the suite and free of
// spaces.
struct AnswerCase {
    const char* name;
    const char* body;
    std::optional<LoginRememberedAccount> account;
};

// gtest finds this operator when it prints a parameter. Without it a failing case would be shown
// as raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const AnswerCase& c)
{
    return out << c.name;
}

class LookupAnswer : public testing::TestWithParam<AnswerCase> {};

// The outer array's first element must itself be an array that starts with two strings. Anything
// after those is ignored, so [["a","b","c"],5] still gives a and b, while [["a"]] and [[1,2]] give
// nullopt.
TEST_P(LookupAnswer, TakesOnlyAnArrayOfTwoTextsAsItsFirstElement)
{
    EXPECT_EQ(LoginAccountLookup::parseAnswer(GetParam().body), GetParam().account);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LookupAnswer,
    testing::Values(
        AnswerCase{"two_texts", R"([["old@an","Old Timer"]])", LoginRememberedAccount{"old@an", "Old Timer"}},
        AnswerCase{"more_elements", R"([["a","b","c"],5])", LoginRememberedAccount{"a", "b"}},
        AnswerCase{"one_text", R"([["a"]])", std::nullopt}, AnswerCase{"numbers", R"([[1,2]])", std::nullopt},
        AnswerCase{"object_first", R"([{"a":"b"}])", std::nullopt},
        AnswerCase{"empty_array", "[]", std::nullopt},
        AnswerCase{"object", R"({"0":["a","b"]})", std::nullopt},
        AnswerCase{"not_json", "<html>502</html>", std::nullopt}, AnswerCase{"empty", "", std::nullopt}),
    [](const testing::TestParamInfo<AnswerCase>& test) { return std::string(test.param.name); });

class LoginAccountLookupFlow : public login_test::LoginFixture {
protected:
    void SetUp() override
    {
        // The device id and game version go into the lookup's address, so they are set here,
        // before a test calls enterLogin() and the request is made.
        LoginFixture::SetUp();
        hostText(host_method::kUUID, "device-1");
        hostText(host_method::kGameVersion, "2.0.1");
    }
    static engine::RecordingHttpClient& http()
    {
        // The cast is to a reference, so it throws std::bad_cast if another kind of client is
        // installed, instead of handing back null.
        return dynamic_cast<engine::RecordingHttpClient&>(engine::getHttpClient());
    }
    // Null when the panel has no child with the hint's tag, which is how the tests tell that no
    // offer is on screen.
    static LoginAccountHintLayer* hint(LoginLayer* panel)
    {
        return dynamic_cast<LoginAccountHintLayer*>(
            panel->getChildByTag(static_cast<int>(LoginLayer::Child::AccountHint)));
    }
};

TEST_F(LoginAccountLookupFlow, AFirstStartAsksTheServiceAndOffersTheAccountItNames)
{
    LoginScene* login = enterLogin();
    ASSERT_EQ(http().requests().size(), 1u);
    const std::string url = http().requests()[0].url;
    const std::string expectedStart = std::string(build_settings::kAccountLookupUrl) +
                                      "?machineid=device-1&bundleID=&client_ver=2.0.1&rand=";
    EXPECT_EQ(url.substr(0, expectedStart.size()), expectedStart) << url;
    // The last parameter differs from run to run, so the address is compared up to "rand=" and the
    // number after it is checked by its range, 0 to 9999.
    const int random = std::stoi(url.substr(expectedStart.size()));
    EXPECT_GE(random, 0);
    EXPECT_LE(random, 9999);
    EXPECT_TRUE(login->getLoginLayer()->isAccountLookupWaiting());

    // The request stays pending until the test answers it by id, so the waiting state could be
    // checked just above.
    http().respond(http().requests()[0].id, {true, 200, R"([["old@an","Old Timer"]])"});
    LoginAccountHintLayer* shown = hint(login->getLoginLayer());
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->getMessage().find(" old@an (Old Timer) "), std::string::npos) << shown->getMessage();
    EXPECT_FALSE(login->getLoginLayer()->isAccountLookupWaiting());
    EXPECT_EQ(analytics().back().text, "oldid");

    // Accepting the offer posts one notification and puts the account's id, not its display name,
    // into the account field.
    shown->confirm();
    EXPECT_EQ(recorder->count(notification_names::NotifyLoginAutoAccount), 1u);
    EXPECT_EQ(login->getLoginLayer()->getAccountText(), "old@an");
    EXPECT_EQ(analytics().back(),
              (engine::AnalyticsCall{
                  engine::AnalyticsCall::Kind::LogEventWithParams, "oldidchoice", {{"choice", "YES"}}}));
    // The hint is still a child while it fades, so time has to pass before the lookup by tag comes
    // back null.
    advance(0.3);
    EXPECT_EQ(hint(login->getLoginLayer()), nullptr) << "faded out and removed";
}

TEST_F(LoginAccountLookupFlow, ABadAnswerOrAFailureChangesNothing)
{
    // Two ways to get nothing usable: a successful reply whose body does not parse, and a request
    // that failed outright with status 0.
    for (const engine::HttpResponse& answer :
         {engine::HttpResponse{true, 200, "garbage"}, engine::HttpResponse{false, 0, ""}}) {
        // Entering the login uses up the first start, so the flag is cleared on each pass;
        // otherwise the second pass would send no request.
        engine::UserDefault::getInstance()->setBoolForKey("ComeToLogin", false);
        LoginScene* login = enterLogin();
        ASSERT_FALSE(http().requests().empty());
        // Requests pile up over the passes, so the one just made is the last, not the first.
        http().respond(http().requests().back().id, answer);
        EXPECT_EQ(hint(login->getLoginLayer()), nullptr);
        EXPECT_FALSE(login->getLoginLayer()->isAccountLookupWaiting());
        EXPECT_EQ(login->getLoginLayer()->getAccountText(), "");
    }
}

// The answer is a good one and would bring up the hint in the first test; pressing a button before
// it arrives is what suppresses it.
TEST_F(LoginAccountLookupFlow, AButtonPressedBeforeTheAnswerDropsTheOffer)
{
    LoginScene* login = enterLogin();
    login->getLoginLayer()->menuMakerAccountButtonSelector();
    http().respond(http().requests()[0].id, {true, 200, R"([["old@an","Old Timer"]])"});
    EXPECT_EQ(hint(login->getLoginLayer()), nullptr);
}

TEST_F(LoginAccountLookupFlow, OnlyAFirstStartWithNothingRememberedAsks)
{
    enterLogin();
    enterLogin();
    EXPECT_EQ(http().requests().size(), 1u) << "the second panel is not a first start";
    // With the flag cleared this counts as a first start again, so the stored guest id is the one
    // thing left that can hold the request back.
    engine::UserDefault::getInstance()->setBoolForKey("ComeToLogin", false);
    engine::UserDefault::getInstance()->setStringForKey(ProfileData::kTrialLoginAccountKey, "g-77");
    enterLogin();
    EXPECT_EQ(http().requests().size(), 1u) << "a stored guest id needs no lookup";
}

TEST_F(LoginAccountLookupFlow, APanelThatGoesAwayCancelsItsRequest)
{
    enterLogin();
    ASSERT_EQ(http().pendingCount(), 1u);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The director needs frames to swap the scenes, and draining the pool drops references still
    // waiting there, so the old panel can be destroyed and its request cancelled.
    frames(2);
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(http().pendingCount(), 0u);
}

} // namespace
