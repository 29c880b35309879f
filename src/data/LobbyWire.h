// What the lobby data objects' message steps share: their keys, the black-account filter and the JSON
// readers.
#pragma once

#include "core/SocketKey.h"
#include "engine/json/JsonParse.h"
#include "toolkit/JsonValueUtility.h"

#include <cstdint>
#include <string>

namespace engine {
class RefCounted;
}

/// Only the lobby data objects' own sources include this.
namespace lobby_wire {

// The keys of `LobbyInfo`.
inline constexpr SocketKey kOnlineNumber = 28;
inline constexpr SocketKey kLoadingBanner = 29;
inline constexpr SocketKey kBanners = 30;
inline constexpr SocketKey kBigBanner = 31;
inline constexpr SocketKey kAnnounce = 32;
inline constexpr SocketKey kUpgradeGift = 34;
inline constexpr SocketKey kCoupon = 35;
inline constexpr SocketKey kCenterMessageNumber = 36;
inline constexpr SocketKey kLobbyNotice = 37;
inline constexpr SocketKey kPushPlan = 38;
inline constexpr SocketKey kEventTip = 39;
inline constexpr SocketKey kBackAds = 40;
inline constexpr SocketKey kDailyAward = 43;
inline constexpr SocketKey kMarquee = 152;
// The keys of `LobbyAction`.
inline constexpr SocketKey kActionList = 41;
inline constexpr SocketKey kStepUp = 42;

// User defaults of the lobby's promotions.
inline constexpr const char* kShowDefaultLoadingAdKey = "IsShowDefaultLodingAD";
/// Only read: nothing in the library writes it.
inline constexpr const char* kLoadingBannerSerialKey = "loadingBannerSerial";
inline constexpr const char* kAnnouncePrefix = "Announce_";
inline constexpr const char* kPlantedSerialsKey = "PlantSerialJson";

/// True when the logged-in account is marked as a black account: the
/// promotions it may not see arrive as empty texts.
bool ownProfileIsBlackAccount();
/// The text of a promotion message as the account may see it: empty for a
/// black account, and for a null text.
std::string filtered(const char* text);

using json_walk::element;
using json_walk::int64Of;
using json_walk::intOf;
using json_walk::member;
using json_walk::parseAs;
using json_walk::textOf;

/// An array of at least `size` elements; anything else is a message the
/// step ignores.
inline bool parseArrayOfAtLeast(const std::string& text, Json::ArrayIndex size, Json::Value& root)
{
    return parseAs(Json::arrayValue, text, root) && root.size() >= size;
}

/// Posts `name` with `object` (none by default).
void post(const char* name, engine::RefCounted* object = nullptr);

} // namespace lobby_wire
