/*
 * Creates and looks up accounts in one ordered map, whose entries keep their address as others are
 * added, so the pointers and references handed out stay valid.
 */
#include "server/game/AccountBook.h"

namespace server {

Account* AccountBook::find(std::string_view userid)
{
    const auto it = accounts_.find(userid);
    return it == accounts_.end() ? nullptr : &it->second;
}

Account& AccountBook::create(const std::string& userid, AccountKind kind)
{
    Account& account = accounts_[userid];
    account.userid = userid;
    account.kind = kind;
    // Counted after the insertion above, so the first account gets 100001.
    account.muid = std::to_string(100000 + accounts_.size());
    account.player = std::make_shared<Player>();
    account.player->userid = userid;
    // "ann@x" gives "ann"; without an '@' the whole name stays.
    account.player->nick = userid.substr(0, userid.find('@'));
    account.player->money = startingMoney_;
    account.player->level = startingLevel_;
    account.maxMoney = startingMoney_;
    return account;
}

std::string AccountBook::freeName(const std::string& prefix)
{
    std::size_t& next = nextNumber_[prefix];
    for (;;) {
        std::string name = prefix + std::to_string(++next) + "@an";
        if (accounts_.find(name) == accounts_.end()) return name;
    }
}

} // namespace server
