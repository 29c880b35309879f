/*
 * Sorts the host's result texts into plain outcome values that the login scene acts on; nothing
 * here shows a box or touches the panel. A login result is looked up in a table of known failures,
 * a socket result in a short list of social sign-ins. Both functions read a null text as empty and
 * keep no state between calls.
 */
#include "login/LoginResults.h"

#include "toolkit/LocalizedString.h"
#include "toolkit/TextUtility.h"

#include <array>
#include <string_view>

namespace {

constexpr const char* kResultStrings = "commonString";

struct LoginResultRow {
    std::string_view result;
    const char* message;
    const char* title;
    bool sendsErrorLog;
};

// Results are matched exactly, including case; message and title double as the lookup keys into
// the string table.
constexpr std::array<LoginResultRow, 5> kLoginResultRows{{
    {"unknow", "請檢查網路是否連線再重新登入！", "登入失敗", true},
    {"fail", "使用者名稱或密碼輸入錯誤 請重新輸入。", "登入失敗", false},
    {"disconnect", "連線中斷，請檢查網路是否連線再重新連線。", "連線錯誤", true},
    {"fixed", "伺服器發生錯誤 請稍候再試。", "連線錯誤", true},
    {"MultipleLogin", "多重登入", "連線錯誤", false},
}};

LoginFailureBox localisedBox(const char* message, const char* title)
{
    return {LocalizedStringFromTable(message, kResultStrings),
            LocalizedStringFromTable(title, kResultStrings)};
}

struct SocketSignIn {
    std::string_view result;
    LoginLeaveAction action;
};

constexpr std::array<SocketSignIn, 3> kSocketSignIns{{
    {"FBLogin", LoginLeaveAction::Facebook},
    {"YHLogin", LoginLeaveAction::Yahoo},
    {"TWLogin", LoginLeaveAction::Twitter},
}};

} // namespace

LoginResultOutcome loginResultOutcome(const char* result)
{
    const std::string_view text = result ? result : "";
    LoginResultOutcome outcome;
    if (text == "Socket_Done" || text == "Register_Done") {
        outcome.succeeded = true;
        return outcome;
    }
    // An empty result still counts as a failure, because succeeded stays false, but it brings
    // neither box nor error log.
    if (text.empty()) return outcome;
    // A text matching no row, such as "Server%20busy", passes the loop and is shown decoded as
    // "Server busy", untitled.
    for (const LoginResultRow& row : kLoginResultRows) {
        if (row.result != text) continue;
        outcome.box = localisedBox(row.message, row.title);
        outcome.sendsErrorLog = row.sendsErrorLog;
        return outcome;
    }
    // The server's own words, form-encoded.
    outcome.box = LoginFailureBox{TextUtility::getURLDecodedString(std::string(text)), ""};
    return outcome;
}

SocketResultOutcome socketResultOutcome(const char* result)
{
    const std::string_view text = result ? result : "";
    SocketResultOutcome outcome;
    if (text == "disconnect") {
        outcome.box = localisedBox("連線中斷，請檢查網路是否連線再重新連線。", "連線錯誤");
        outcome.sendsErrorLog = true;
        outcome.returnsToIdle = true;
        return outcome;
    }
    for (const SocketSignIn& signIn : kSocketSignIns)
        if (signIn.result == text) outcome.startsLogin = signIn.action;
    return outcome;
}
