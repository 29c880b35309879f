/*
 * Prepares the rooms and writes them out as the room list. The default rooms pass through the
 * numbering step, which sorts by member name and hands out positions from 1. The list text is then
 * built from whatever rooms and money the caller gives, one JSON member per room, and uses the
 * digit grouping for the message on a room the player cannot afford.
 */
#include "server/game/RoomList.h"

#include "server/game/JsonText.h"

#include <algorithm>

namespace server {

std::vector<RoomSettings> defaultRooms()
{
    RoomSettings novice;
    novice.memberName = "r1_novice";
    novice.name = "新手桌";
    novice.enterMin = 500;
    novice.enterMax = 100000;
    novice.betMin = 50;
    novice.betMax = 1000;
    novice.hotRating = 62.0;
    novice.chips = {50, 100, 500};

    RoomSettings normal;
    normal.memberName = "r2_normal";
    normal.name = "一般桌";
    normal.enterMin = 1000;
    normal.enterMax = 500000;
    normal.betMin = 100;
    normal.betMax = 5000;
    normal.hotRating = 35.5;
    normal.chips = {100, 500, 1000};

    RoomSettings high;
    high.memberName = "r3_high";
    high.name = "高手桌";
    high.enterMin = 50000;
    high.enterMax = 5000000;
    high.betMin = 1000;
    high.betMax = 50000;
    high.hotRating = 8.0;
    high.levelMin = 10;
    high.chips = {1000, 5000, 10000};
    return numberedRooms({novice, normal, high});
}

std::vector<RoomSettings> numberedRooms(std::vector<RoomSettings> rooms)
{
    // Strings compare byte by byte, so "r10" sorts before "r2". The stable sort keeps rooms of
    // equal name in the order given.
    std::stable_sort(rooms.begin(), rooms.end(), [](const RoomSettings& a, const RoomSettings& b) {
        return a.memberName < b.memberName;
    });
    for (std::size_t i = 0; i < rooms.size(); ++i)
        rooms[i].number = static_cast<int>(i) + 1;
    return rooms;
}

std::string roomListText(const std::vector<RoomSettings>& rooms, std::int64_t money)
{
    Json::Value settings(Json::objectValue);
    for (const RoomSettings& room : rooms) {
        Json::Value region(Json::objectValue);
        region["enter_min"] = Json::Int64(room.enterMin);
        region["enter_max"] = Json::Int64(room.enterMax);
        region["bet_min"] = Json::Int64(room.betMin);
        region["bet_max"] = Json::Int64(room.betMax);
        region["hot_rating"] = room.hotRating;
        region["lv_min"] = room.levelMin;
        region["vip"] = room.vip;
        region["name"] = room.name;
        // Only the entry minimum decides: with a minimum of 500, money of 499 adds the refusal and
        // 500 does not. The entry maximum and the level are sent but not tested here.
        if (money < room.enterMin) {
            Json::Value cannotSit(Json::objectValue);
            cannotSit["res"] = 1;
            cannotSit["msg"] = "需要 " + groupedDigits(room.enterMin);
            cannotSit["res_value"] = std::to_string(room.enterMin);
            region["cannot_sit"] = cannotSit;
        }
        // Keyed by member name, so names must differ: a second room of the same name would replace
        // the first.
        settings[room.memberName] = region;
    }
    Json::Value root(Json::objectValue);
    root["game_settings"] = settings;
    return compactJson(root);
}

std::string groupedDigits(std::int64_t amount)
{
    const std::string digits = std::to_string(amount < 0 ? -amount : amount);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is still to come: "50000" gets one at i
        // = 2, giving "50,000". The test i > 0 keeps "100000" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return amount < 0 ? "-" + grouped : grouped;
}

} // namespace server
