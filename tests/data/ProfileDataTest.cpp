// The profile data: its record and flags, every login answer, the host's logins and the membership names.
#include "data/ProfileDataTestSupport.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using profile_data_test::common;
using profile_data_test::pendingOf;
using profile_data_test::ProfileDataFixture;
using test_support::PrintTo;
using testing_support::GameFixture;

using ProfileDataTest = GameFixture;

TEST_F(ProfileDataTest, OwnsOneRecordForItsWholeLife)
{
    ProfileData profile;
    ProfileParam* record = profile.getProfileParam();
    ASSERT_NE(record, nullptr);
    // Lets a frame pass, so a record left to the pool would be released by now. The unchanged
    // pointer and the count of 1 show that the profile itself holds the only reference.
    frame();
    EXPECT_EQ(profile.getProfileParam(), record);
    EXPECT_EQ(record->refCount(), 1u) << "owned, not left to the frame's pool";
}

// Both waiting flags are set beforehand, because a cleared flag proves nothing unless it was set.
// The call has to clear them and set the open flag in one go.
TEST_F(ProfileDataTest, OpeningTheAppClearsBothWaitingLogins)
{
    ProfileData profile;
    EXPECT_FALSE(profile.getOpenApp());
    profile.setFacebookLoginWaiting(true);
    profile.setTwitterLoginWaiting(true);
    profile.setOpenApp();
    EXPECT_TRUE(profile.getOpenApp());
    EXPECT_FALSE(profile.getFacebookLoginWaiting());
    EXPECT_FALSE(profile.getTwitterLoginWaiting());
}

TEST_F(ProfileDataTest, NullTextsCountAsEmpty)
{
    ProfileData profile;
    // A real key goes in first, so the test can tell a null that empties the key from a null that
    // is ignored.
    profile.setSessionKey("a1b2");
    profile.setSessionKey(nullptr);
    EXPECT_EQ(profile.getSessionKey(), "");
    profile.getProfileParam()->setAccount("guest@an1");
    profile.getProfileParam()->setAccount(nullptr);
    // EXPECT_STREQ compares the characters; a plain EXPECT_EQ on two char pointers would compare
    // addresses. It also fails if the account comes back as null.
    EXPECT_STREQ(profile.getProfileParam()->getAccount(), "");
    // Runs through keys 0 to 159, which include the login keys from 3 to 15. The session key is
    // already empty, so any handler that stored something from a null text would show up below.
    for (SocketKey key = 0; key < 160; ++key)
        profile.processKeyValue(key, nullptr);
    EXPECT_EQ(profile.getSessionKey(), "") << "no key takes a null text for an answer";
}

// ---- Login answers ----------------------------------------------------------

/// One answer and everything it leads to. The record starts without a
/// session key, with nothing pending and the user defaults unset.
struct LoginCase {
    const char* name;
    // Decides how the text is read. The same kind of success array leaves completion 1 pending
    // under key 3, but 2 under key 6 and 100 under key 12.
    SocketKey key;
    // In the login answers a JSON array whose first element is the result code: 1 is success, 0 a
    // failure, and the guest login also has -1. Key 9 needs no text.
    const char* text;
    // The key held afterwards. It is empty after each failure, because the record starts without
    // one.
    std::string sessionKey;
    /// The pending completion afterwards, as its number.
    std::string pending;
    // The parameters count too: "session_status" and "session_status [1]" are different lines, and
    // which one is sent depends on the key.
    std::vector<std::string> sent;
    /// What the login target heard.
    std::vector<std::string> target;
    // A "postMessage" is written as its code and its object: "postMessage 8 [a|b|c]" carries three
    // texts, and "-" stands for a null object.
    std::vector<std::string> hostCalls;
    // The name of each post, followed by a description of its object if there is one, in the order
    // posted.
    std::vector<std::string> posts;
    // Only defaults that have been set are listed, so "FacebookLastOldSessionKey=" means an empty
    // text was written, while an empty list means nothing was.
    std::vector<std::string> stored;
    /// The table scene is up when the answer arrives.
    bool atTable = false;
};

// The loading step posted when a login goes on to ask for the session: its text, a fill of 0.9 and
// an animation time of 0.5. It has to match the format of posted() character for character.
const std::string kStep26 = "NotifyUpdataLoading " + common("讀取個人資料..") + " 0.9 0.5";

class ProfileLoginAnswer : public ProfileDataFixture, public testing::WithParamInterface<LoginCase> {};

// Feeds in one answer and compares everything it may touch, including the lists expected to stay
// empty, so a side effect that does not belong to the answer fails the case as well.
TEST_P(ProfileLoginAnswer, LeadsToItsLinesResultsAndNotifications)
{
    const LoginCase& c = GetParam();
    // Must come before receive, because the answer to a re-login looks at the scene when it
    // arrives. In the lobby it sends one "session_status"; at the table it sends "session_status
    // [1]" and then "get_compete_times".
    data().setIsInGameScene(c.atTable);
    receive(c.key, c.text);
    EXPECT_EQ(profileData().getSessionKey(), c.sessionKey);
    EXPECT_EQ(pendingOf(profileData()), c.pending);
    EXPECT_EQ(sent(), c.sent);
    EXPECT_EQ(target.results, c.target);
    EXPECT_EQ(hostCalls(), c.hostCalls);
    EXPECT_EQ(posted(), c.posts);
    EXPECT_EQ(stored(), c.stored);
}

// Written only for result code -1. A guest login that fails with code 0 may store the account, but
// not this mark.
const char* const kRetired = "ttred=1";

// A full trace: key 10 with [1,"EAAB-new"] keeps the key, leaves completion 1 pending, sends
// "session_status [1]", calls updateFacebook_, posts the loading step and stores the key as the
// old one. With code 0 the target gets the text, the host gets message 1 and the stored key is
// emptied. Arrays that are too short or broken change nothing under key 3, though "[0]" is enough
// for keys 7, 8 and 13. A guest account is stored even when the login fails, but the one-letter
// account "x" is not.
INSTANTIATE_TEST_SUITE_P(
    Answers, ProfileLoginAnswer,
    testing::Values(
        // Account login.
        LoginCase{"account_success",
                  3,
                  R"([1,"5f2c9a7e41d3"])",
                  "5f2c9a7e41d3",
                  "1",
                  {"session_status [1]"},
                  {},
                  {},
                  {kStep26},
                  {}},
        LoginCase{"account_failure",
                  3,
                  R"([0,"Wrong account or password","Title","OK"])",
                  "",
                  "0",
                  {},
                  {"null"},
                  {"postMessage 8 [Wrong account or password|Title|OK]"},
                  {},
                  {}},
        LoginCase{"account_failure_missing_texts",
                  3,
                  R"([0,"Wrong"])",
                  "",
                  "0",
                  {},
                  {"null"},
                  {"postMessage 8 [Wrong||]"},
                  {},
                  {}},
        LoginCase{"account_code_as_text",
                  3,
                  R"(["1",12345])",
                  "12345",
                  "1",
                  {"session_status [1]"},
                  {},
                  {},
                  {kStep26},
                  {}},
        LoginCase{
            "account_null_key", 3, R"([1,null])", "", "1", {"session_status [1]"}, {}, {}, {kStep26}, {}},
        LoginCase{"account_one_element", 3, "[1]", "", "0", {}, {}, {}, {}, {}},
        LoginCase{"account_object", 3, R"({"0":1,"1":"k"})", "", "0", {}, {}, {}, {}, {}},
        LoginCase{"account_not_json", 3, "[1,\"k\"", "", "0", {}, {}, {}, {}, {}},
        // Registration.
        LoginCase{"registration_success",
                  6,
                  R"([1,"reg-key"])",
                  "reg-key",
                  "2",
                  {"session_status"},
                  {},
                  {},
                  {kStep26},
                  {}},
        LoginCase{"registration_failure",
                  6,
                  R"([0,"Account exists"])",
                  "",
                  "0",
                  {},
                  {"Account exists"},
                  {},
                  {},
                  {}},
        // Verification, step 1 and step 2.
        LoginCase{"verify1_success", 7, R"([1,"ignored"])", "", "0", {}, {}, {}, {"NotifyVerify1Done"}, {}},
        LoginCase{"verify1_failure",
                  7,
                  R"([0,"Bad code"])",
                  "",
                  "0",
                  {},
                  {},
                  {},
                  {"NotifyVerify1Done \"Bad code\""},
                  {}},
        LoginCase{"verify1_failure_without_text", 7, "[0]", "", "0", {}, {}, {}, {"NotifyVerify1Done"}, {}},
        LoginCase{"verify1_empty_array", 7, "[]", "", "0", {}, {}, {}, {}, {}},
        LoginCase{"verify2_success", 8, "[1]", "", "3", {"session_status [1]"}, {}, {}, {}, {}},
        LoginCase{"verify2_failure",
                  8,
                  R"([0,"Expired"])",
                  "",
                  "0",
                  {},
                  {},
                  {},
                  {"NotifyVerify2Done \"Expired\""},
                  {}},
        LoginCase{"verify2_failure_without_text", 8, "[0]", "", "0", {}, {}, {}, {"NotifyVerify2Done"}, {}},
        // The server asks for a session refresh.
        LoginCase{"session_refresh", 9, "", "", "1", {"session_status"}, {}, {}, {kStep26}, {}},
        // Facebook.
        LoginCase{"facebook_success",
                  10,
                  R"([1,"EAAB-new"])",
                  "EAAB-new",
                  "1",
                  {"session_status [1]"},
                  {},
                  {"updateFacebook_"},
                  {kStep26},
                  {"FacebookLastOldSessionKey=EAAB-new"}},
        LoginCase{"facebook_failure",
                  10,
                  R"([0,"Facebook refused"])",
                  "",
                  "0",
                  {},
                  {"Facebook refused"},
                  {"postMessage 1 -"},
                  {},
                  {"FacebookLastOldSessionKey="}},
        // Twitter.
        LoginCase{"twitter_success",
                  11,
                  R"([1,"tw-key"])",
                  "tw-key",
                  "1",
                  {"session_status [1]"},
                  {},
                  {},
                  {kStep26},
                  {}},
        LoginCase{"twitter_failure",
                  11,
                  R"([0,"Twitter refused"])",
                  "",
                  "0",
                  {},
                  {"Twitter refused"},
                  {"postMessage 6 -"},
                  {},
                  {}},
        // Guest.
        LoginCase{"guest_success",
                  12,
                  R"([1,"guest-key","guest@an77"])",
                  "guest-key",
                  "100",
                  {"session_status [1]"},
                  {},
                  {},
                  {kStep26},
                  {"TrialLoginAccount=guest@an77"}},
        LoginCase{"guest_success_short_account",
                  12,
                  R"([1,"guest-key","x"])",
                  "guest-key",
                  "100",
                  {"session_status [1]"},
                  {},
                  {},
                  {kStep26},
                  {}},
        LoginCase{"guest_retired",
                  12,
                  R"([-1,"Retired","guest@an77"])",
                  "",
                  "0",
                  {},
                  {"Retired"},
                  {},
                  {"NotifyLoginAutoAccount \"guest@an77\""},
                  {"TrialLoginAccount=guest@an77", kRetired}},
        LoginCase{"guest_retired_without_account",
                  12,
                  R"([-1,"Retired"])",
                  "",
                  "0",
                  {},
                  {"Retired"},
                  {},
                  {},
                  {kRetired}},
        LoginCase{"guest_failure",
                  12,
                  R"([0,"Busy","guest@an77"])",
                  "",
                  "0",
                  {},
                  {"Busy"},
                  {},
                  {"NotifyLoginAutoAccount \"guest@an77\""},
                  {"TrialLoginAccount=guest@an77"}},
        // Guest to regular account.
        LoginCase{"conversion_success", 13, "[1]", "", "4", {"session_status [1]"}, {}, {}, {}, {}},
        LoginCase{"conversion_failure",
                  13,
                  R"([0,"Taken"])",
                  "",
                  "0",
                  {},
                  {},
                  {},
                  {"NotifyTrialToRegularDone \"Taken\""},
                  {}},
        LoginCase{"conversion_failure_without_text",
                  13,
                  "[0]",
                  "",
                  "0",
                  {},
                  {},
                  {},
                  {"NotifyTrialToRegularDone \"" + common("轉換失敗，請稍候再試") + "\""},
                  {}},
        // Re-login, in the lobby and at the table.
        LoginCase{"relogin_in_lobby",
                  15,
                  R"([1,"again"])",
                  "again",
                  "100",
                  {"session_status"},
                  {},
                  {},
                  {kStep26},
                  {}},
        LoginCase{"relogin_at_table",
                  15,
                  R"([1,"again"])",
                  "again",
                  "100",
                  {"session_status [1]", "get_compete_times"},
                  {},
                  {},
                  {kStep26},
                  {},
                  true},
        LoginCase{
            "relogin_failure", 15, R"([0,"Session expired"])", "", "0", {}, {"Session expired"}, {}, {}, {}}),
    [](const testing::TestParamInfo<LoginCase>& test) { return std::string(test.param.name); });

// The first answer logs in and leaves Login pending. The two failures that follow, from
// registration and guest login, must neither empty the key nor replace the pending completion, so
// a failed second login does not end a session that works.
TEST_F(ProfileDataFixture, AFailedAnswerLeavesTheSessionAndWhatIsPending)
{
    receive(3, R"([1,"first-key"])");
    receive(6, R"([0,"Account exists"])");
    receive(12, R"([0,"Busy"])");
    EXPECT_EQ(profileData().getSessionKey(), "first-key");
    EXPECT_EQ(profileData().getPendingCompletion(), PendingCompletion::Login);
}

TEST_F(ProfileDataFixture, WithoutALoginTargetResultsAreDropped)
{
    // From here a result has nowhere to go, and both failures below must cope with a null target.
    // SetUp registers the target again for the next test.
    profileData().setTarget(nullptr);
    receive(3, R"([0,"Wrong"])");
    receive(5, R"({"fetch_ok":0})");
    EXPECT_TRUE(target.results.empty());
    // The dialog goes through the host and not through the target. The answer carries only the
    // first of the three texts, so the other two are sent as empty ones.
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"postMessage 8 [Wrong||]"}) << "the dialog still shows";
}

struct FlagCase {
    const char* name;
    SocketKey key;
    const char* text;
    // Whether the flag set by the Facebook answer survives the second answer.
    bool stillSet;
};

class ProfileFacebookAnswerFlag : public ProfileDataFixture, public testing::WithParamInterface<FlagCase> {};

TEST_P(ProfileFacebookAnswerFlag, IsClearedByEveryOtherLoginAnswer)
{
    // Even a refused Facebook login sets the flag: it says that an answer came, not that it was
    // good.
    receive(10, R"([0,"Facebook refused"])");
    // Stops the test if the flag was never set; otherwise the cases that expect false would pass
    // without anything having been cleared.
    ASSERT_TRUE(profileData().getFacebookAnswered());
    receive(GetParam().key, GetParam().text);
    EXPECT_EQ(profileData().getFacebookAnswered(), GetParam().stillSet);
}

// Not each login answer clears the flag: keys 3, 4, 11, 12 and 15 do, while registration (6) and
// the session refresh (9) leave it set. Key 3 with "[0]" leaves it as well, so an account answer
// must be readable before it clears anything.
INSTANTIATE_TEST_SUITE_P(Keys, ProfileFacebookAnswerFlag,
                         testing::Values(FlagCase{"account_answer", 3, R"([0,"x"])", false},
                                         FlagCase{"cleared", 4, "", false},
                                         FlagCase{"twitter_answer", 11, R"([0,"x"])", false},
                                         FlagCase{"guest_answer", 12, R"([0,"x"])", false},
                                         FlagCase{"relogin_answer", 15, R"([0,"x"])", false},
                                         FlagCase{"account_answer_unreadable", 3, "[0]", true},
                                         FlagCase{"registration_answer", 6, R"([0,"x"])", true},
                                         FlagCase{"session_refresh", 9, "", true},
                                         FlagCase{"facebook_success", 10, R"([1,"k"])", true}),
                         [](const testing::TestParamInfo<FlagCase>& test) {
                             // The names must be unique within this list, since gtest refuses
                             // duplicate case names.
                             return std::string(test.param.name);
                         });

// ---- The host's logins and the membership names -----------------------------

struct HostLoginCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; what they
    // need has to come through the parameter.
    void (*call)(ProfileData&);
    std::vector<std::string> hostCalls;
    // What the user defaults hold after the call, starting from the old Facebook key that the test
    // puts there.
    std::vector<std::string> stored;
};

class ProfileHostLogin : public ProfileDataFixture, public testing::WithParamInterface<HostLoginCase> {};

TEST_P(ProfileHostLogin, AsksTheHost)
{
    // An old key is stored before the call, so that each case shows whether the call keeps or
    // empties it. Without it, a call that leaves the key alone would look the same as one with
    // nothing to leave.
    engine::UserDefault::getInstance()->setStringForKey(ProfileData::kFacebookOldSessionKey, "EAAB-old");
    GetParam().call(profileData());
    EXPECT_EQ(hostCalls(), GetParam().hostCalls);
    EXPECT_EQ(stored(), GetParam().stored);
}

// Has to match the value stored at the start of AsksTheHost; change both together.
const char* const kOldKeyKept = "FacebookLastOldSessionKey=EAAB-old";

// Each login or logout must reach the host as exactly one request. logoutFacebook alone also
// empties the stored key, which is the same pair of effects as a refused Facebook answer: message
// 1 and an empty old key. Null dialog texts become empty ones but keep their places, so (null,
// "b", null) arrives as [|b|].
INSTANTIATE_TEST_SUITE_P(
    Calls, ProfileHostLogin,
    testing::Values(
        HostLoginCase{
            "login_facebook", [](ProfileData& p) { p.loginFacebook(); }, {"postMessage 0 -"}, {kOldKeyKept}},
        HostLoginCase{
            "login_yahoo", [](ProfileData& p) { p.loginYahoo(); }, {"postMessage 2 -"}, {kOldKeyKept}},
        HostLoginCase{
            "login_twitter", [](ProfileData& p) { p.loginTwitter(); }, {"postMessage 5 -"}, {kOldKeyKept}},
        HostLoginCase{
            "login_trial", [](ProfileData& p) { p.loginTrial(); }, {"loginByTrial_"}, {kOldKeyKept}},
        HostLoginCase{"logout_facebook_forgets_the_old_key",
                      [](ProfileData& p) { p.logoutFacebook(); },
                      {"postMessage 1 -"},
                      {"FacebookLastOldSessionKey="}},
        HostLoginCase{
            "logout_yahoo", [](ProfileData& p) { p.logoutYahoo(); }, {"postMessage 3 -"}, {kOldKeyKept}},
        HostLoginCase{"fail_dialog",
                      [](ProfileData& p) { p.showLoginFailDialog("a", "b", "c"); },
                      {"postMessage 8 [a|b|c]"},
                      {kOldKeyKept}},
        HostLoginCase{"fail_dialog_null_texts",
                      [](ProfileData& p) { p.showLoginFailDialog(nullptr, "b", nullptr); },
                      {"postMessage 8 [|b|]"},
                      {kOldKeyKept}}),
    [](const testing::TestParamInfo<HostLoginCase>& test) { return std::string(test.param.name); });

// Classes 1 to 4 have names of their own; 0 and the values past 4 share the name of the ordinary
// member. 5 tests the first value past the end and 255 the largest a std::uint8_t can hold, so the
// lookup must not run beyond its names.
TEST_F(ProfileDataFixture, MembershipNamesCoverEveryClass)
{
    const std::vector<std::pair<int, const char*>> names{{0, "一般會員"}, {1, "認證會員"},  {2, "金卡會員"},
                                                         {3, "紅卡會員"}, {4, "黑卡會員"},  {5, "一般會員"},
                                                         {9, "一般會員"}, {255, "一般會員"}};
    // The flag stays an int in the table and is cast only for the call: streamed as a std::uint8_t
    // it would print as a character in the failure message, not as a number.
    for (const auto& [flag, name] : names)
        EXPECT_EQ(profileData().getVerifyName(static_cast<std::uint8_t>(flag)), common(name)) << flag;
}

} // namespace
