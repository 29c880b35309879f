/*
 * Copies an account and its player into one JSON object, with the round counts nested under
 * game_info, and returns it as compact text without changing either.
 */
#include "server/game/ProfileText.h"

#include "server/game/JsonText.h"

#include <algorithm>

namespace server {

std::string profileText(const Account& account)
{
    // The player is dereferenced at once, so the account must have one before this is called.
    const Player& player = *account.player;
    Json::Value info(Json::objectValue);
    info["best_win"] = Json::Int64(player.record.bestWin);
    info["win"] = player.record.wins;
    info["round"] = player.record.rounds;
    info["today_round"] = player.record.todayRounds;
    info["today_win"] = Json::Int64(player.record.todayWin);

    Json::Value profile(Json::objectValue);
    profile["fetch_ok"] = 1;
    profile["gender"] = player.gender;
    profile["cmoney"] = Json::Int64(player.money);
    profile["mv_point"] = 0;
    profile["nick"] = player.nick;
    profile["userid"] = player.userid;
    profile["email"] = account.email;
    profile["photo_url"] = player.photoUrl;
    profile["verify"] = 0;
    profile["verifying"] = 0;
    profile["multi_gmoney"] = 0;
    profile["game_info"] = info;
    profile["event_url"] = "";
    // The stored maximum may be below the money in hand, so the larger goes out: 250000 stored and
    // 300000 in hand give 300000.
    profile["max_cmoney"] = Json::Int64(std::max(account.maxMoney, player.money));
    profile["bonus"] = 0;
    profile["expbar"] = 0;
    profile["level"] = player.level;
    profile["accessory"] = player.accessory;
    profile["check_daily_award"] = 0;
    profile["remind_payment_message"] = "";
    profile["store_default_category"] = "M";
    // Sent as text, not as a number. The flag is only read here, so repeated calls say "1" until
    // other code sets it.
    profile["first_login"] = account.profileSent ? "0" : "1";
    profile["muid"] = account.muid;
    return compactJson(profile);
}

} // namespace server
