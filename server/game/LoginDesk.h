// The login lines a desktop host sends before anything else, and their answers.
#pragma once

#include "server/game/AccountBook.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace server {

struct LoginOutcome {
    /// The answer's key (3, 6, 10, 11 or 12) and text.
    int key = 0;
    std::string text;
    /// The account now logged in; null when the login was refused.
    Account* account = nullptr;
    /// What the log says about it: the account and the method, never a password.
    std::string logLine;
};

class LoginDesk {
public:
    LoginDesk(AccountBook& accounts, std::uint64_t seed);

    /// The outcome of a login line; nothing when `line` is no login line.
    std::optional<LoginOutcome> answer(std::string_view line);

private:
    LoginOutcome accountLogin(std::string_view text);
    LoginOutcome guestLogin(std::string_view text);
    LoginOutcome registration(std::string_view text);
    LoginOutcome linkedLogin(int key, const std::string& prefix, std::string_view method);
    /// "[1,"<session key>"]" (and the guest account for a guest) and the rest
    /// of a success.
    LoginOutcome success(int key, Account& account, std::string_view method,
                         std::string_view guestAccount = {});
    std::string sessionKey();

    AccountBook& accounts_;
    std::mt19937_64 keys_;
};

} // namespace server
