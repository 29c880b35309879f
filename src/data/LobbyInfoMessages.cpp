// The lobby data's other messages: online count, announcement, gift, coupon, notices, push plan, event tip,
// daily award and marquee.
#include "data/LobbyInfo.h"

#include "bridge/NativeInterface.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "data/LobbyAnnounceParam.h"
#include "data/LobbyEventParam.h"
#include "data/LobbyMarqueeParam.h"
#include "data/LobbyNotifyParam.h"
#include "data/LobbyUpgradeGiftParam.h"
#include "data/LobbyWire.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "toolkit/TextUtility.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

/// A colour part as the server gives it, held to the byte's range.
std::uint8_t lobbyColorPart(const Json::Value& value)
{
    // Clamping happens in 64 bits, before the cast: 300 becomes 255 and -5 becomes 0, while a bare
    // cast would wrap 300 round to 44.
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(lobby_wire::int64Of(value), 0, 255));
}

// Walks from the registry to the profile and gives an empty text as soon as one link is missing,
// so upgradeGift can build its key without checking for null.
const char* lobbyOwnAccount()
{
    const DataModal* registry = GameGlobal::dataModal;
    const ProfileData* profileData = registry ? registry->profileData() : nullptr;
    const ProfileParam* profile = profileData ? profileData->getProfileParam() : nullptr;
    return profile ? profile->getAccount() : "";
}

} // namespace

// A message that is no array, or an empty one, leaves the last count in place and posts nothing.
void LobbyInfo::onlineNumber(const std::string& text)
{
    namespace wire = lobby_wire;
    Json::Value root;
    if (!wire::parseArrayOfAtLeast(text, 1, root)) return;
    // The clamp runs before the cast to unsigned, so -1 becomes 0 instead of 4294967295, and
    // larger counts stop at the 32-bit maximum.
    onlineNumber_ = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(wire::int64Of(wire::element(root, 0)), 0, UINT32_MAX));
    wire::post(notification_names::GetOnlineNumberDone);
}

// The message is an array whose first element is itself an array of number, title, content and id;
// type, URL, button title and auto-show follow. The old announcement is dropped before parsing, so
// a malformed message leaves none and posts nothing.
void LobbyInfo::announce(const std::string& text)
{
    namespace wire = lobby_wire;
    announce_.reset();
    Json::Value root;
    if (!wire::parseAs(Json::arrayValue, text, root)) return;
    const Json::Value& head = wire::element(root, 0);
    // The head needs four elements because the id at index 3 names the counter that decides
    // whether the announcement opens by itself.
    if (!head.isArray() || head.size() <= 3) return;
    engine::RefPtr<LobbyAnnounceParam> record(LobbyAnnounceParam::create());
    record->setNumber(wire::int64Of(wire::element(head, 0)));
    record->setTitle(wire::textOf(wire::element(head, 1)).c_str());
    record->setContent(wire::textOf(wire::element(head, 2)).c_str());
    record->setAnnounceID(wire::textOf(wire::element(head, 3)).c_str());
    record->setType(wire::intOf(wire::element(root, 1)));
    record->setURL(wire::textOf(wire::element(root, 2)).c_str());
    record->setButtonTitle(wire::textOf(wire::element(root, 3)).c_str());
    // Element 4 is passed over. Only the value 1 turns auto-show on; a 2 counts as off.
    record->setAutoShow(wire::intOf(wire::element(root, 5)) == 1);
    // Kept before either post, so an observer that reads the announcement back finds the new one.
    announce_ = record;
    // Each announcement opens by itself once per device.
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // An announcement with the id "77" is counted under "Announce_77", so a new id starts again
    // from 0.
    const std::string counterKey = std::string(wire::kAnnouncePrefix) + record->getAnnounceID();
    const int shown = defaults->getIntegerForKey(counterKey, 0);
    // The attached "1" is the only difference between the two posts: observers get it the first
    // time an id arrives and no object afterwards. The counter goes from 0 to 1 and is then left
    // alone, because later messages take the other branch.
    if (shown <= 0) {
        defaults->setIntegerForKey(counterKey, shown + 1);
        defaults->flush();
        wire::post(notification_names::GetAnnounceDone, engine::BoxedString::create("1"));
    } else {
        wire::post(notification_names::GetAnnounceDone);
    }
}

// Element 0 is not read; the four texts come from elements 1 to 4, hence the minimum of five. The
// previous offer is dropped first, so a shorter message leaves no offer at all.
void LobbyInfo::upgradeGift(const std::string& text)
{
    namespace wire = lobby_wire;
    upgradeGift_.reset();
    Json::Value root;
    if (!wire::parseArrayOfAtLeast(text, 5, root)) return;
    engine::RefPtr<LobbyUpgradeGiftParam> record(LobbyUpgradeGiftParam::create());
    record->setLevel(wire::textOf(wire::element(root, 1)).c_str());
    record->setNextLevel(wire::textOf(wire::element(root, 2)).c_str());
    record->setNowGift(wire::textOf(wire::element(root, 3)).c_str());
    record->setNextGift(wire::textOf(wire::element(root, 4)).c_str());
    // The level must already be set on the record, as it is half of the key: account "u1" at level
    // "12" gives "u1,12", and without a profile the key is ",12".
    const std::string key = std::string(lobbyOwnAccount()) + "," + record->getLevel();
    record->setUserDefaultKey(key.c_str());
    upgradeGift_ = record;
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    const int offered = defaults->getIntegerForKey(key, 0);
    // The count stops at INT_MAX because adding one there would overflow a signed integer, which
    // is undefined. It is raised before the post, so an observer that reads the key on the first
    // offer finds 1, not 0.
    defaults->setIntegerForKey(key, offered < INT_MAX ? offered + 1 : offered);
    defaults->flush();
    wire::post(notification_names::GetUpgradeGiftDone);
}

// Nothing is stored: a first element above 0 posts the request to show the coupon, and 0 or less
// stays silent.
void LobbyInfo::coupon(const std::string& text)
{
    namespace wire = lobby_wire;
    Json::Value root;
    if (!wire::parseArrayOfAtLeast(text, 1, root)) return;
    if (wire::intOf(wire::element(root, 0)) > 0) wire::post(notification_names::NotifyNeedShowCoupon);
}

void LobbyInfo::centerMessageNumber(const std::string& text)
{
    namespace wire = lobby_wire;
    Json::Value root;
    if (!wire::parseArrayOfAtLeast(text, 1, root)) return;
    // Replaced only by an accepted message; an empty array or other JSON keeps the former number.
    centerMessageNumber_ = wire::intOf(wire::element(root, 0));
    wire::post(notification_names::GetCenterMessageNumber);
}

// Notices are added to a collection, where an announcement replaces the one before it. Only
// serial, title and content come with this message, so the type stays 0 and the URL and button
// title stay empty.
void LobbyInfo::lobbyNotice(const std::string& text)
{
    namespace wire = lobby_wire;
    Json::Value root;
    if (!wire::parseArrayOfAtLeast(text, 3, root)) return;
    engine::RefPtr<LobbyNotifyParam> notice(LobbyNotifyParam::create());
    notice->setSerial(wire::textOf(wire::element(root, 0)).c_str());
    notice->setTitle(wire::textOf(wire::element(root, 1)).c_str());
    notice->setContent(wire::textOf(wire::element(root, 2)).c_str());
    notices_->addObject(notice.get());
    // The post carries no object, so observers have to look for the new notice in the collection.
    wire::post(notification_names::NotifyLobbyNotifyDone);
}

// The serial list in the user defaults links one plan to the next: read to cancel the old pushes,
// then rewritten for the new ones. A text that is no JSON array counts as an empty plan, so it
// cancels everything listed and plants nothing.
void LobbyInfo::pushPlan(const std::string& text)
{
    namespace wire = lobby_wire;
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // The plan replaces the last one: whatever it planted is taken back first.
    Json::Value planted;
    if (wire::parseAs(Json::arrayValue, defaults->getStringForKey(wire::kPlantedSerialsKey), planted)) {
        for (const Json::Value& entry : planted) {
            const std::string serial = wire::textOf(entry);
            // Removal goes by serial, so an entry without one gives the host nothing to look for.
            if (!serial.empty()) NativeInterface::removeLocalPushNotify(serial.c_str());
        }
    }
    Json::Value serials(Json::arrayValue);
    Json::Value root;
    if (wire::parseAs(Json::arrayValue, text, root)) {
        for (const Json::Value& entry : root) {
            if (!entry.isObject()) continue;
            const std::string message = wire::textOf(wire::member(entry, "message"));
            const std::string serial = wire::textOf(wire::member(entry, "serial"));
            // Recorded before the message is checked, so an entry with an empty message plants
            // nothing but still has its serial listed for removal by the next plan.
            serials.append(serial);
            if (message.empty()) continue;
            NativeInterface::addLocalPushNotify(wire::intOf(wire::member(entry, "time")), message.c_str(),
                                                serial.c_str(),
                                                wire::textOf(wire::member(entry, "background_img")).c_str(),
                                                wire::textOf(wire::member(entry, "big_img")).c_str(),
                                                wire::textOf(wire::member(entry, "sound")).c_str());
        }
    }
    // Written even when the plan is empty; otherwise the next call would read the old list and
    // remove the same serials again.
    defaults->setStringForKey(wire::kPlantedSerialsKey, engine::writeJsonCompact(serials));
    defaults->flush();
}

void LobbyInfo::eventTip(const std::string& text)
{
    namespace wire = lobby_wire;
    Json::Value root;
    // An object with exactly four members passes and one with three is ignored.
    if (!wire::parseAs(Json::objectValue, text, root) || root.size() <= 3) return;
    engine::RefPtr<LobbyEventParam> tip(LobbyEventParam::create());
    tip->setAccomplish(wire::intOf(wire::member(root, "accomplish")));
    tip->setNewEvent(wire::intOf(wire::member(root, "new_event")));
    tip->setShow(wire::intOf(wire::member(root, "show")));
    tip->setItem(wire::intOf(wire::member(root, "item")));
    // The path and the URL are both derived from the item, so setItem has to come before them.
    tip->setImageAbsolutePath(LobbyEventParam::imagePathFor(tip->getItem()).c_str());
    tip->setImageURL(LobbyEventParam::imageUrlFor(tip->getItem()).c_str());
    if (engine::FileUtils::getInstance()->isFileExist(tip->getImageAbsolutePath())) {
        tip->setHaveImage(true);
    } else {
        // The flag is cleared before the fetch is requested, so a value set by the fetch would not
        // be overwritten here.
        tip->setHaveImage(false);
        tip->goGetImage();
    }
    // The tip is not kept in a member; the post is the only way observers receive it.
    wire::post(notification_names::NotifyUpdateEventTip, tip.get());
}

// The text is passed on unparsed, even when empty, so reading it is left to the observer.
void LobbyInfo::dailyAward(const std::string& text)
{
    lobby_wire::post(notification_names::NotifyGetDailyAward, engine::BoxedString::create(text));
}

void LobbyInfo::marquee(const std::string& text)
{
    namespace wire = lobby_wire;
    Json::Value root;
    if (!wire::parseAs(Json::objectValue, text, root)) return;
    // The text arrives URL-encoded: "a%20b" becomes "a b". The empty check comes after decoding,
    // so it judges the text that would be shown.
    const std::string line = TextUtility::getURLDecodedString(wire::textOf(wire::member(root, "msg")));
    if (line.empty()) return;
    engine::RefPtr<LobbyMarqueeParam> record(LobbyMarqueeParam::create());
    record->setText(line.c_str());
    // Each part is limited on its own, so an out-of-range red leaves green and blue as sent.
    record->setColor({lobbyColorPart(wire::member(root, "R")), lobbyColorPart(wire::member(root, "G")),
                      lobbyColorPart(wire::member(root, "B"))});
    wire::post(notification_names::NotifyLobbyPattiCast, record.get());
}
