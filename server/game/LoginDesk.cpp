/*
 * Answers the login lines of clients that have no account yet, finding or creating the account in
 * the shared account book. answer() picks a handler by the line's first word, and the handler ends
 * in loginRefused(), whose outcome has a null account, or in success(), which carries the account
 * and a new session key. Marking the account online is left to the caller, so nothing here knows
 * about connections.
 */
#include "server/game/LoginDesk.h"

#include "server/game/JsonText.h"

#include <cstdio>

namespace server {
namespace {

/// Names and nicknames travel in every seat list of a table (key 72); longer
/// ones would push those lines towards the line limit of every client there.
constexpr std::size_t kLoginLongestName = 64;
constexpr std::size_t kLoginLongestPassword = 256;

// Gives [0,"reason"], or [0,"reason","",""] with the two dialog texts; success() puts 1 in the
// first place instead.
Json::Value loginRefusal(std::string_view reason, bool withDialogTexts)
{
    Json::Value text(Json::arrayValue);
    text.append(0);
    text.append(std::string(reason));
    if (withDialogTexts) {
        text.append("");
        text.append("");
    }
    return text;
}

LoginOutcome loginRefused(int key, std::string_view reason, bool withDialogTexts, std::string logLine)
{
    return {key, compactJson(loginRefusal(reason, withDialogTexts)), nullptr, std::move(logLine)};
}

bool usableLoginName(const std::string& name)
{
    // size() counts bytes, so a name in multi-byte UTF-8 reaches the limit with fewer than 64
    // characters.
    return !name.empty() && name.size() <= kLoginLongestName;
}

} // namespace

LoginDesk::LoginDesk(AccountBook& accounts, std::uint64_t seed)
    : accounts_(accounts), keys_(seed ^ 0x5e551a9bULL)
{
}

std::optional<LoginOutcome> LoginDesk::answer(std::string_view line)
{
    const std::size_t blank = line.find(' ');
    // Without a blank, find() returns npos and substr() takes the whole line as the word.
    const std::string_view word = line.substr(0, blank);
    const std::string_view text =
        blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    if (word == "login_account") return accountLogin(text);
    if (word == "login_guest") return guestLogin(text);
    if (word == "login_register") return registration(text);
    if (word == "login_facebook") return linkedLogin(10, "fb", word);
    if (word == "login_twitter") return linkedLogin(11, "tw", word);
    if (word == "login_yahoo") return linkedLogin(3, "yahoo", word);
    // Tells the caller that this was no login line, as opposed to a refused login, which has an
    // outcome.
    return std::nullopt;
}

LoginOutcome LoginDesk::accountLogin(std::string_view text)
{
    const std::optional<Json::Value> value = parseJson(text);
    // Text that does not parse leaves both optionals empty, so it takes the same refusal as a
    // missing or non-string element.
    const std::optional<std::string> userid = value ? stringAt(*value, 0) : std::nullopt;
    const std::optional<std::string> password = value ? stringAt(*value, 1) : std::nullopt;
    if (!userid || !password || !usableLoginName(*userid) || password->empty() ||
        password->size() > kLoginLongestPassword)
        return loginRefused(3, "Wrong account or password", true, "account login refused: malformed");
    Account* account = accounts_.find(*userid);
    // An unknown name becomes a new account with the password given; from then on that password is
    // required.
    if (!account) {
        account = &accounts_.create(*userid, AccountKind::Password);
        account->password = *password;
    } else if (account->kind != AccountKind::Password || account->password != *password) {
        return loginRefused(3, "Wrong account or password", true, "account login refused for " + *userid);
    }
    return success(3, *account, "account");
}

LoginOutcome LoginDesk::guestLogin(std::string_view text)
{
    // A guest account is only ever one the server named for a guest: a
    // password account is never entered without its password.
    const std::optional<Json::Value> value = parseJson(text);
    const std::optional<std::string> userid = value ? stringAt(*value, 0) : std::nullopt;
    Account* account = userid ? accounts_.find(*userid) : nullptr;
    // A missing, unknown or non-guest name gets a new account instead of a refusal, so this login
    // has no failure reply.
    if (!account || account->kind != AccountKind::Guest)
        account = &accounts_.create(accounts_.freeName("guest"), AccountKind::Guest);
    // The name goes along as a third element, as in [1,"<key>","guest1@an"], so the client can
    // send it next time.
    return success(12, *account, "guest", account->userid);
}

LoginOutcome LoginDesk::registration(std::string_view text)
{
    // [account, password, nickname, null, sex, year, month, day, e-mail, device]
    const std::optional<Json::Value> value = parseJson(text);
    // Nine elements reach index 8, the e-mail, which is the last one read; the device may be
    // absent.
    if (!value || !value->isArray() || value->size() < 9)
        return loginRefused(6, "Registration data incomplete", false, "registration refused: malformed");
    const std::optional<std::string> userid = stringAt(*value, 0);
    const std::optional<std::string> password = stringAt(*value, 1);
    const std::string nick = stringAt(*value, 2).value_or("");
    if (!userid || !password || !usableLoginName(*userid) || password->empty() ||
        password->size() > kLoginLongestPassword || nick.size() > kLoginLongestName)
        return loginRefused(6, "Registration data incomplete", false, "registration refused: malformed");
    // Must come before create(), which would reuse the existing entry and overwrite its player and
    // money.
    if (accounts_.find(*userid))
        return loginRefused(6, "Account already taken", false,
                            "registration refused: " + *userid + " is taken");
    Account& account = accounts_.create(*userid, AccountKind::Password);
    account.password = *password;
    // An over-long e-mail is cut to 64 bytes, whereas an over-long nickname refuses the
    // registration.
    account.email = stringAt(*value, 8).value_or("").substr(0, kLoginLongestName);
    // An empty nickname keeps the one create() took from the account name.
    if (!nick.empty()) account.player->nick = nick;
    // Whatever is not exactly "f", including null or a number, becomes "m".
    account.player->gender = stringAt(*value, 4).value_or("") == "f" ? "f" : "m";
    return success(6, account, "registration");
}

LoginOutcome LoginDesk::linkedLogin(int key, const std::string& prefix, std::string_view method)
{
    // Each call makes a new account: "fb1@an", then "fb2@an".
    Account& account = accounts_.create(accounts_.freeName(prefix), AccountKind::Linked);
    return success(key, account, method);
}

LoginOutcome LoginDesk::success(int key, Account& account, std::string_view method,
                                std::string_view guestAccount)
{
    Json::Value text(Json::arrayValue);
    text.append(1);
    text.append(sessionKey());
    if (!guestAccount.empty()) text.append(std::string(guestAccount));
    return {key, compactJson(text), &account, std::string(method) + " login as " + account.userid};
}

std::string LoginDesk::sessionKey()
{
    // Room for 16 zero-padded hex digits and the terminating zero; the first 12 digits form the
    // key.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(keys_()));
    return std::string(digits, 12);
}

} // namespace server
