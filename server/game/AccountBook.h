// The accounts the server knows, in memory only: created on the first login,
// kept while the server runs so a player who comes back finds the same money.
#pragma once

#include "server/game/ServerTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace server {

enum class AccountKind {
    /// Logged in with an account name and a password.
    Password,
    /// A guest account the server named ("guest3@an"); no password.
    Guest,
    /// An account of another sign-in service, named by the server.
    Linked,
};

struct Account {
    std::string userid;
    /// Kept in memory only, compared on a later login; never logged or sent.
    std::string password;
    AccountKind kind = AccountKind::Password;
    std::string email;
    /// The number the profile calls "muid".
    std::string muid;
    /// Whether a profile went out already ("first_login" "1" before that).
    bool profileSent = false;
    std::int64_t maxMoney = 0;
    std::shared_ptr<Player> player;
    /// The connection logged in with this account, 0 when none.
    ClientId online = 0;
};

class AccountBook {
public:
    AccountBook(std::int64_t startingMoney, int startingLevel)
        : startingMoney_(startingMoney), startingLevel_(startingLevel)
    {
    }

    Account* find(std::string_view userid);
    /// A new account with the starting money; `userid` must be free.
    Account& create(const std::string& userid, AccountKind kind);
    /// "<prefix><N>@an" with an N no earlier name of that prefix had and no
    /// account has.
    std::string freeName(const std::string& prefix);

private:
    std::int64_t startingMoney_;
    int startingLevel_;
    std::map<std::string, Account, std::less<>> accounts_;
    std::map<std::string, std::size_t> nextNumber_;
};

} // namespace server
