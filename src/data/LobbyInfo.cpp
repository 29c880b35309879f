// The lobby data: its message entry, the lobby's batch of requests and what leaving the lobby resets.
#include "data/LobbyInfo.h"

#include "bridge/DataProcess.h"
#include "bridge/NativeInterface.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/LobbyAnnounceParam.h"
#include "data/LobbyUpgradeGiftParam.h"
#include "data/LobbyWire.h"
#include "data/ShopData.h"

#include <array>

namespace {

/// What the lobby asks for each time it opens, in the order the server expects.
constexpr std::array<const char*, 11> kLobbyInfoRequests{
    "moods_backpack",    "act_moods_backpack", "lobby_loading_ad",  "lobby_banner",
    "show_coupon_info",  "lobby_bigbanner",    "action_list",       "invite_me",
    "plant_push_notify", "lobby_logout_ad",    "lobby_announce_new"};

} // namespace

// Every list member is built by makeArray through its initializer in the header, so the message
// steps and resetAllValue can use the lists without a null check.
LobbyInfo::LobbyInfo() = default;

LobbyInfo::~LobbyInfo() = default;

engine::RefPtr<engine::RefArray> LobbyInfo::makeArray()
{
    return engine::RefPtr<engine::RefArray>::adopt(new engine::RefArray());
}

// The result is borrowed: resetAllValue drops this object's reference, so a caller that needs the
// announcement beyond that must hold its own.
LobbyAnnounceParam* LobbyInfo::getAnnounceParam() const
{
    return announce_.get();
}

LobbyUpgradeGiftParam* LobbyInfo::getUpgradeGiftParam() const
{
    return upgradeGift_.get();
}

// Dispatches one message to the step for its key. Steps for promotional content get the text
// through wire::filtered, while the online count, coupon, event tip, daily award and marquee get
// it unfiltered. A new key has to pick one of the two deliberately, since that decides what a
// black account receives.
void LobbyInfo::processKeyValue(SocketKey key, const char* text)
{
    namespace wire = lobby_wire;
    // Constructing a std::string from a null pointer is undefined, so null becomes the empty text
    // here.
    const std::string message = text ? text : "";
    switch (key) {
    case wire::kOnlineNumber:
        onlineNumber(message);
        break;
    case wire::kLoadingBanner:
        loadingBanner(wire::filtered(text));
        break;
    case wire::kBanners:
        stripBanners(wire::filtered(text));
        break;
    case wire::kBigBanner:
        bigBanner(wire::filtered(text));
        break;
    case wire::kAnnounce:
        announce(wire::filtered(text));
        break;
    case wire::kUpgradeGift:
        upgradeGift(wire::filtered(text));
        break;
    case wire::kCoupon:
        coupon(message);
        break;
    case wire::kCenterMessageNumber:
        centerMessageNumber(wire::filtered(text));
        break;
    case wire::kLobbyNotice:
        lobbyNotice(wire::filtered(text));
        break;
    case wire::kPushPlan:
        pushPlan(wire::filtered(text));
        break;
    case wire::kEventTip:
        eventTip(message);
        break;
    case wire::kBackAds:
        backAds(wire::filtered(text));
        break;
    case wire::kDailyAward:
        dailyAward(message);
        break;
    case wire::kMarquee:
        marquee(message);
        break;
    default:
        break;
    }
}

void LobbyInfo::startGetLobbyCommand()
{
    // Each table entry goes out as its own message, in table order.
    for (const char* request : kLobbyInfoRequests)
        DataProcess::sendString(request);
}

void LobbyInfo::startGetOnlineNumber()
{
    NativeInterface::LobbyInfo_startGetOnlineNumber();
}

void LobbyInfo::stopGetOnlineNumber()
{
    NativeInterface::LobbyInfo_stopGetOnlineNumber();
}

void LobbyInfo::needToShowRating()
{
    // A black account returns before the flag is cleared, so the wish stays pending and is not
    // used up.
    if (!needToShowRating_ || lobby_wire::ownProfileIsBlackAccount()) return;
    // Cleared before the dialog is requested, so one wish leads to one dialog however often the
    // lobby opens.
    needToShowRating_ = false;
    NativeInterface::showIsRatingDialog();
}

// The loading-screen banners, the exit advertisements with their count, the online number, the
// page to open and the rating wish are left untouched and outlive the visit to the lobby.
void LobbyInfo::resetAllValue()
{
    banners_->removeAllObjects();
    bigBanners_->removeAllObjects();
    notices_->removeAllObjects();
    announce_.reset();
    upgradeGift_.reset();
    // The shop's lists are reset only when both the data modal and its shop data exist; otherwise
    // that step is skipped.
    if (ShopData* shop = GameGlobal::dataModal ? GameGlobal::dataModal->shopData() : nullptr)
        shop->resetAllValue();
}
