// The profile data's record messages: the player's profile and the lobby's stake regions.
#include "data/ProfileData.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "data/ProfileParam.h"
#include "data/ProfileWire.h"
#include "data/RegionParam.h"
#include "data/ShopData.h"

#include <memory>
#include <utility>

namespace profile_wire {

// What the login target hears once the profile arrived, or did not.
constexpr const char* kProfileFetchFailed = "fixed";
// Sent to the target after a login and after a relogin alike, so the target cannot tell the two
// apart by this text.
constexpr const char* kSocketDone = "Socket_Done";
constexpr const char* kRegisterDone = "Register_Done";

} // namespace profile_wire

// Takes the server's profile answer, copies it into the record and then tells whichever flow was
// waiting for it. Text that cannot be read as an object is dropped without a notification, and
// pendingCompletion_ stays as it was.
void ProfileData::profileMessage(const std::string& text)
{
    namespace wire = profile_wire;
    Json::Value profile;
    if (!wire::parseAs(Json::objectValue, text, profile)) return;
    // A refused fetch returns before the record or pendingCompletion_ is touched, so a later
    // successful answer still completes the same flow.
    if (wire::intOf(wire::member(profile, "fetch_ok")) == 0) {
        notifyTarget(wire::kProfileFetchFailed);
        return;
    }
    // The record is filled before anything is posted, so whoever hears the notifications below
    // reads the new values.
    fillProfile(profile);
    wire::post(notification_names::SessionStatusDone);

    // One kind of answer ends several flows, and pendingCompletion_ says which one. With Nothing
    // pending, a refreshed profile ends with the session status post and the progress step alone.
    switch (pendingCompletion_) {
    case PendingCompletion::Login:
    case PendingCompletion::Relogin:
        notifyTarget(wire::kSocketDone);
        break;
    case PendingCompletion::Registration:
        notifyTarget(wire::kRegisterDone);
        break;
    case PendingCompletion::VerificationStep2:
        wire::post(notification_names::NotifyVerify2Done);
        break;
    case PendingCompletion::GuestConversion:
        // The login flag and the stored trial key are set before the post, so a listener already
        // finds a regular account.
        profileParam_->setLoginFlag(LoginFlag::Account);
        wire::storeOne(kTrialRetiredKey);
        wire::post(notification_names::NotifyTrialToRegularDone);
        break;
    case PendingCompletion::Nothing:
        break;
    }
    progress(wire::kProgressProfileArrived);
    // Cleared once the flow has been told; otherwise the next profile answer would announce the
    // same completion again.
    pendingCompletion_ = PendingCompletion::Nothing;
}

// Copies the members one by one through three local readers: text, plain numbers, and 64-bit
// amounts for money. Apart from game_info and first_login, each setter runs without checking that
// its member is present.
void ProfileData::fillProfile(const Json::Value& profile)
{
    namespace wire = profile_wire;
    ProfileParam& record = *profileParam_;
    const auto text = [&](const char* key) { return wire::textOf(wire::member(profile, key)); };
    const auto number = [&](const char* key) { return wire::intOf(wire::member(profile, key)); };
    const auto money = [&](const char* key) { return wire::int64Of(wire::member(profile, key)); };

    // Exactly "m" gives true; every other text, the empty one included, gives false.
    record.setIsMale(text("gender") == "m");
    record.setCMoney(money("cmoney"));
    record.setMvPoint(number("mv_point"));
    record.setNickname(text("nick").c_str());
    const std::string account = text("userid");
    // Another player's photo must not stay: it is fetched again for the new one.
    if (account != record.getAccount()) record.resetImage();
    // Stored only after the comparison above, which needs the previous account. Set any earlier,
    // the two would match and the old photo would stay.
    record.setAccount(account.c_str());
    record.setEmail(text("email").c_str());
    record.setPhotoUrl(text("photo_url").c_str());
    record.setVerifyFlag(number("verify"));
    record.setVerifyFlag2(number("verifying"));
    record.setIsBlackAccount(wire::nonZero(wire::member(profile, "multi_gmoney")));
    const Json::Value& game = wire::member(profile, "game_info");
    // An answer without this object leaves the five game statistics at their earlier values
    // instead of overwriting them.
    if (game.isObject()) {
        record.setBestWin(wire::int64Of(wire::member(game, "best_win")));
        record.setAccumulateWin(wire::intOf(wire::member(game, "win")));
        record.setTotalRound(wire::intOf(wire::member(game, "round")));
        record.setTodayRound(wire::intOf(wire::member(game, "today_round")));
        record.setTodayWin(wire::int64Of(wire::member(game, "today_win")));
    }
    record.setEventUrl(text("event_url").c_str());
    record.setMaxCMoney(money("max_cmoney"));
    record.setAccumulateBonus(number("bonus"));
    record.setExp(static_cast<float>(number("expbar")));
    record.setLevel(number("level"));
    record.setItemAccessory(text("accessory").c_str());
    record.setDaily_Award(number("check_daily_award"));
    record.setPurchaseMsg(text("remind_payment_message").c_str());
    // Either pointer may be null, and then the category is simply not passed on.
    // ShopData::resetAllValue keeps this tag, so it lasts until another profile replaces it.
    if (ShopData* shop = GameGlobal::dataModal ? GameGlobal::dataModal->shopData() : nullptr)
        shop->setShopOpenTag(text("store_default_category").c_str());
    // The flag is only ever raised here: a later profile with another value does not lower it.
    if (text("first_login") == "1") record.setIsFirstLogin(true);
    record.setMUID(text("muid").c_str());
}

// Rebuilds the region records from the "game_settings" member. Both checks come before the old
// regions are cleared, so an unusable or empty message leaves the earlier ones in place.
void ProfileData::gameSettings(const std::string& text)
{
    namespace wire = profile_wire;
    Json::Value root;
    if (text.empty() || !wire::parseAs(Json::objectValue, text, root)) return;
    const Json::Value& settings = wire::member(root, "game_settings");
    if (!wire::hasMembers(settings)) return;

    profileParam_->cleanOutRegionsArray();
    // The reader keeps members in ascending byte order of their names: that
    // order numbers the rooms.
    int roomNo = 0;
    for (const Json::Value& entry : settings) {
        auto region = std::make_unique<RegionParam>();
        // Only the position counts, not the number in a member's name: with members "9" and "10",
        // "10" sorts first and becomes room 1, while "9" becomes room 2.
        region->setRoomNo(++roomNo);
        // The limits are 32-bit numbers on the wire.
        region->setEnterMin(wire::intOf(wire::member(entry, "enter_min")));
        region->setEnterMax(wire::intOf(wire::member(entry, "enter_max")));
        region->setBetMin(wire::intOf(wire::member(entry, "bet_min")));
        region->setBetMax(wire::intOf(wire::member(entry, "bet_max")));
        // Read through JsonValueUtility because the wire helpers include no reader for fractions.
        region->setHotRating(JsonValueUtility::getFloatValueByJsonValue(wire::member(entry, "hot_rating")));
        region->setLevelMin(wire::intOf(wire::member(entry, "lv_min")));
        region->setIsVip(wire::nonZero(wire::member(entry, "vip")));
        region->setName(wire::textOf(wire::member(entry, "name")).c_str());
        const Json::Value& refusal = wire::member(entry, "cannot_sit");
        // Without a refusal the region keeps its defaults, reason 0 and two empty texts, which
        // means that sitting is allowed.
        if (wire::hasMembers(refusal)) {
            region->setCantMessage(wire::textOf(wire::member(refusal, "msg")).c_str());
            region->setCantRes(wire::intOf(wire::member(refusal, "res")));
            region->setCantValue(wire::textOf(wire::member(refusal, "res_value")).c_str());
        }
        // Ownership moves to the profile record here, so the region must be completely filled
        // before this call and not used after it.
        profileParam_->addRegionParam(std::move(region));
    }
}
