// The host's login and socket results on the running login scene: each result's box, whether the error log
// goes, the socket dropped and the panel back to idle; hostile texts never crash.
#include "login/LoginTestSupport.h"

#include "login/LoginErrorLog.h"
#include "toolkit/CodeUtility.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

// One row of the login result table. The name becomes part of the gtest test name, so it must be
// unique and hold only letters, digits and underscores. The result is passed on as it stands and
// may be null. An empty box means that no message box may appear at all.
struct LoginResultCase {
    const char* name;
    const char* result;
    /// The box's text and title, as the pack's English tables give them.
    std::optional<engine::MessageBoxCall> box;
    bool sendsErrorLog;
};

// gtest finds this by argument lookup and prints the row's name when a case fails; without it the
// struct would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const LoginResultCase& c)
{
    return out << c.name;
}

class LoginResult : public login_test::LoginFixture, public testing::WithParamInterface<LoginResultCase> {};

TEST_P(LoginResult, ShowsItsBoxDropsTheSocketAndComesBackIdle)
{
    LoginScene* login = enterLogin();
    // A guest login has to be running first, so that there is a loading view for the result to
    // take down.
    login->getLoginLayer()->menuGuestButtonSelector();
    frames(2);
    ASSERT_NE(loadingView(), nullptr) << "the guest login is under way";
    // Entering the login has already brought the panel back once, so both counts are noted here
    // and checked as differences.
    const int comeBacks = standIns().count(login->getLoginLayer(), "loginNodeComeBack");
    const std::size_t disconnects = hostCallCount("disconnect_");

    // The cast only fits the char* parameter; a null row stays null and reaches the scene as such.
    login->notifyLoginResult(const_cast<char*>(GetParam().result));
    frame();

    const LoginResultCase& c = GetParam();
    if (c.box) {
        // The whole list is compared, so a second box fails the case as surely as a wrong text.
        EXPECT_EQ(boxes(), (std::vector<engine::MessageBoxCall>{*c.box}));
    } else {
        EXPECT_TRUE(boxes().empty());
    }
    EXPECT_EQ(login->getErrorLog()->getSentCount(), c.sendsErrorLog ? 1 : 0);
    EXPECT_EQ(loadingView(), nullptr) << "the loading view is removed";
    EXPECT_EQ(hostCallCount("disconnect_"), disconnects + 1);
    EXPECT_EQ(standIns().count(login->getLoginLayer(), "loginNodeComeBack"), comeBacks + 1);
    EXPECT_EQ(running(), login);
}

engine::MessageBoxCall box(const char* text, const char* title)
{
    return {text, title, "OK"};
}

// Five result words have fixed texts. Other text is shown after URL decoding: in
// "Account+locked%21" the plus becomes a space and %21 an exclamation mark. "100%+sure%" holds a
// percent sign without two hex digits after it, so the text decodes to nothing, yet the box still
// appears. Empty and null results show no box but still drop the socket and bring the panel back.
INSTANTIATE_TEST_SUITE_P(
    Results, LoginResult,
    testing::Values(
        LoginResultCase{"unknow", "unknow",
                        box("Please check your network connection and log in again!", "Login failed"), true},
        LoginResultCase{"fail", "fail",
                        box("The account or password is wrong. Please enter them again.", "Login failed"),
                        false},
        LoginResultCase{
            "disconnect", "disconnect",
            box("The connection was lost. Please check your network and connect again.", "Connection error"),
            true},
        LoginResultCase{"fixed", "fixed",
                        box("The server had an error. Please try again later.", "Connection error"), true},
        LoginResultCase{"MultipleLogin", "MultipleLogin", box("Logged in elsewhere", "Connection error"),
                        false},
        LoginResultCase{"server_text_decoded", "Account+locked%21", box("Account locked!", ""), false},
        LoginResultCase{"bad_escape_decodes_to_nothing", "100%+sure%", box("", ""), false},
        LoginResultCase{"empty_no_box", "", std::nullopt, false},
        LoginResultCase{"null_no_box", nullptr, std::nullopt, false}),
    [](const testing::TestParamInfo<LoginResultCase>& test) { return std::string(test.param.name); });

// The results that do not end the login: the loading view must survive them, because the scene
// leaves only when the loading bar is full.
class LoginSuccessResult : public login_test::LoginFixture,
                           public testing::WithParamInterface<const char*> {};

TEST_P(LoginSuccessResult, LeavesTheLoadingBarToFinish)
{
    LoginScene* login = enterLogin();
    login->getLoginLayer()->menuGuestButtonSelector();
    frames(2);
    const std::size_t disconnects = hostCallCount("disconnect_");
    login->notifyLoginResult(const_cast<char*>(GetParam()));
    frame();
    EXPECT_TRUE(boxes().empty());
    EXPECT_NE(loadingView(), nullptr);
    // The socket has to stay open here, while each row of the table above costs one more
    // disconnect.
    EXPECT_EQ(hostCallCount("disconnect_"), disconnects);
    EXPECT_EQ(running(), login);
}

// No name generator is given, so gtest numbers these two cases 0 and 1.
INSTANTIATE_TEST_SUITE_P(Results, LoginSuccessResult, testing::Values("Socket_Done", "Register_Done"));

// One row of the socket result table. Unlike a login result, a socket result can start a host
// login, and whether the panel comes back differs from row to row.
struct SocketResultCase {
    const char* name;
    const char* result;
    std::optional<engine::MessageBoxCall> box;
    bool sendsErrorLog;
    bool comesBack;
    /// The host login the result starts, after the zero-length delay.
    const char* startsHostLogin;
};

std::ostream& operator<<(std::ostream& out, const SocketResultCase& c)
{
    return out << c.name;
}

class SocketResult : public login_test::LoginFixture, public testing::WithParamInterface<SocketResultCase> {};

TEST_P(SocketResult, RemovesTheLoadingViewThenDoesWhatItsResultSays)
{
    LoginScene* login = enterLogin();
    // The view is put up directly, without a login, so a later host login can only come from the
    // result.
    CodeUtility::addBigLoadingView(true, false);
    frame();
    ASSERT_NE(loadingView(), nullptr);
    const int comeBacks = standIns().count(login->getLoginLayer(), "loginNodeComeBack");
    // Clearing the record lets the host call counts below be absolute numbers.
    host().clearCalls();

    login->notifySocketResult(const_cast<char*>(GetParam().result));
    const SocketResultCase& c = GetParam();
    // Checked before a frame passes: a social login puts up a new loading view later, which would
    // hide a removal that never happened.
    EXPECT_EQ(loadingView(), nullptr) << "removed first";
    // The host login starts after a zero-length delay, which needs a frame to run out.
    frames(2);

    if (c.box) {
        EXPECT_EQ(boxes(), (std::vector<engine::MessageBoxCall>{*c.box}));
    } else {
        EXPECT_TRUE(boxes().empty());
    }
    EXPECT_EQ(login->getErrorLog()->getSentCount(), c.sendsErrorLog ? 1 : 0);
    EXPECT_EQ(standIns().count(login->getLoginLayer(), "loginNodeComeBack"),
              comeBacks + (c.comesBack ? 1 : 0));
    EXPECT_EQ(hostCallCount("disconnect_"), 0u) << "a socket result drops nothing itself";
    if (c.startsHostLogin) {
        EXPECT_EQ(hostCallCount(c.startsHostLogin), 1u);
        EXPECT_NE(loadingView(), nullptr) << "the big loading view of the login";
    } else {
        // A row that names no host login must start none of the three.
        for (const char* social : {"loginByFacebook_", "loginByYahoo_", "loginByTwitter_"})
            EXPECT_EQ(hostCallCount(social), 0u) << social;
    }
}

// Only "disconnect" shows a box, sends the error log and brings the panel back. The "other" row
// shows that unknown text is ignored here, where a login result would show it in a box.
INSTANTIATE_TEST_SUITE_P(
    Results, SocketResult,
    testing::Values(SocketResultCase{"NeedUpdate", "NeedUpdate", std::nullopt, false, false, nullptr},
                    SocketResultCase{
                        "disconnect", "disconnect",
                        box("The connection was lost. Please check your network and connect again.",
                            "Connection error"),
                        true, true, nullptr},
                    SocketResultCase{"FBLogin", "FBLogin", std::nullopt, false, false, "loginByFacebook_"},
                    SocketResultCase{"YHLogin", "YHLogin", std::nullopt, false, false, "loginByYahoo_"},
                    SocketResultCase{"TWLogin", "TWLogin", std::nullopt, false, false, "loginByTwitter_"},
                    SocketResultCase{"other", "reconnect", std::nullopt, false, false, nullptr},
                    SocketResultCase{"null", nullptr, std::nullopt, false, false, nullptr}),
    [](const testing::TestParamInfo<SocketResultCase>& test) { return std::string(test.param.name); });

class LoginHostileResults : public login_test::LoginFixture {};

TEST_F(LoginHostileResults, HugeTextsAndBadEscapesNeverCrash)
{
    LoginScene* login = enterLogin();
    // 1,048,576 percent signs, not one of them followed by hex digits.
    std::string huge(1 << 20, '%');
    std::string hugeEscapes;
    // Each round adds 14 characters, 700,000 in all, mixing valid escapes with %ZZ and a lone
    // percent sign that runs into the next round.
    for (int i = 0; i < 50000; ++i)
        hugeEscapes += "%E4%BC%BA+%ZZ%";
    // Pointers keep the list from copying the strings and give the char* that both calls take.
    for (std::string* text : {&huge, &hugeEscapes}) {
        login->notifyLoginResult(text->data());
        login->notifySocketResult(text->data());
        frame();
    }
    login->notifyLoginResult(nullptr);
    login->notifySocketResult(nullptr);
    frame();
    EXPECT_EQ(running(), login);
    // The two huge login results make one box each; the socket results and both nulls add none.
    EXPECT_EQ(boxes().size(), 2u) << "one box per non-empty login result";
}

} // namespace
