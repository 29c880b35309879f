/*
 * Turns calls from the host into calls on the data objects, notifications and engine actions.
 * Entries that touch game state first look up the shared registry, GameGlobal::dataModal, and give
 * up when it is null, so the host may call them before start-up. Server messages are routed by a
 * receiver table and switch generated from one macro list. Finished HTTP transfers come back with
 * two raw addresses, and the owner's reference count decides whether the notifier may still be
 * called before the request's reference is released.
 */
#include "bridge/HostEntries.h"

#include "bridge/DataProcess.h"
#include "bridge/GetHost.h"
#include "bridge/PingData.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "core/TargetNotifier.h"
#include "data/AchieveData.h"
#include "data/FriendData.h"
#include "data/GameData.h"
#include "data/InviteData.h"
#include "data/LobbyAction.h"
#include "data/LobbyInfo.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/PurchaseData.h"
#include "data/RankListData.h"
#include "data/SettingData.h"
#include "data/ShopData.h"
#include "engine/base/BoxedValue.h"
#include "engine/base/RefCounted.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "login/LoginChangeURLLayer.h"
#include "login/LoginScene.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace host_entry {
namespace {

// Built from the same list as the enumerators, so GameData pairs with the text "GameData" and a
// new list line needs no edit here.
constexpr std::array<std::pair<MessageReceiver, const char*>, kMessageReceivers.size()> kReceiverNames{{
#define BLACKJACK_RECEIVER_NAME(Name, Getter) {MessageReceiver::Name, #Name},
    BLACKJACK_MESSAGE_RECEIVERS(BLACKJACK_RECEIVER_NAME)
#undef BLACKJACK_RECEIVER_NAME
}};

/// The registry's object that a getter of the receiver list returns.
template <class Data>
SocketMessageHandler* handlerOf(const DataModal& modal, Data* (DataModal::*getter)() const)
{
    // The implicit conversion to the base class needs the complete data type, hence the data
    // headers included above.
    return (modal.*getter)();
}
/// A receiver that accepts its messages and ignores them.
SocketMessageHandler* handlerOf(const DataModal& /*modal*/, std::nullptr_t)
{
    // A nullptr getter cannot match the template's member pointer, so list entries such as
    // DesktopData select this overload.
    return nullptr;
}

constexpr const char* kFacebookLoginResult = "FBLogin";
constexpr const char* kTwitterLoginResult = "TWLogin";

DataModal* registry()
{
    return GameGlobal::dataModal;
}

const char* orEmpty(const char* text)
{
    return text ? text : "";
}

void post(const char* name, engine::RefCounted* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(orEmpty(name), object);
}

void postText(const char* name, const char* text)
{
    post(name, engine::BoxedString::create(orEmpty(text)));
}

/// The request's owner and notifier from the addresses the host hands back.
engine::RefCounted* ownerAt(std::int64_t address)
{
    // The address travels as a 64-bit integer; going through intptr_t narrows it explicitly where
    // pointers are 32 bits wide.
    return reinterpret_cast<engine::RefCounted*>(static_cast<std::intptr_t>(address));
}

TargetNotifier* notifierAt(std::int64_t address)
{
    return reinterpret_cast<TargetNotifier*>(static_cast<std::intptr_t>(address));
}

/// Someone besides the pending request still holds the owner.
bool ownerHeldElsewhere(const engine::RefCounted& owner)
{
    // The pending request accounts for one reference: a count of 2 means another holder remains,
    // while 1 means only the request keeps the owner alive.
    return owner.refCount() > 1;
}

// With the profile's open-app flag set, the result goes out at once as a socket result, not a
// login result. Otherwise only the given waiting flag is raised on the profile.
void socialLoginFinished(const char* result, void (ProfileData::*setWaiting)(bool))
{
    DataModal* modal = registry();
    if (!modal) return;
    ProfileData* profile = modal->profileData();
    if (profile->getOpenApp()) {
        modal->dataProcess()->notifyTargetSocketResult(result);
    } else {
        (profile->*setWaiting)(true);
    }
}

} // namespace

std::optional<MessageReceiver> receiverNamed(std::string_view name)
{
    for (const auto& [receiver, receiverText] : kReceiverNames) {
        // The match is exact and case-sensitive: "GameData" is found, "gamedata" yields nullopt.
        if (name == receiverText) return receiver;
    }
    return std::nullopt;
}

const char* receiverName(MessageReceiver receiver)
{
    for (const auto& [known, receiverText] : kReceiverNames) {
        if (known == receiver) return receiverText;
    }
    // Reached only by a value outside the list, such as one cast from an integer.
    return "";
}

SocketMessageHandler* messageHandlerFor(MessageReceiver receiver)
{
    DataModal* modal = registry();
    if (!modal) return nullptr;
    switch (receiver) {
#define BLACKJACK_RECEIVER_HANDLER(Name, Getter)                                                             \
    case MessageReceiver::Name:                                                                              \
        return handlerOf(*modal, Getter);
        // Expands to one case per receiver, each passing its getter to the matching handlerOf
        // overload.
        BLACKJACK_MESSAGE_RECEIVERS(BLACKJACK_RECEIVER_HANDLER)
#undef BLACKJACK_RECEIVER_HANDLER
    }
    return nullptr;
}

void processKeyValue(MessageReceiver receiver, SocketKey key, const char* text)
{
    // A null handler covers both a missing registry and DesktopData, so the message is dropped in
    // either case.
    if (SocketMessageHandler* handler = messageHandlerFor(receiver))
        handler->processKeyValue(key, orEmpty(text));
}

void notifyTargetSocketResult(const char* result)
{
    if (DataModal* modal = registry()) modal->dataProcess()->notifyTargetSocketResult(orEmpty(result));
}

void notifyTargetLoginResult(const char* result)
{
    if (DataModal* modal = registry()) modal->getHost()->notifyTargetLoginResult(orEmpty(result));
}

std::string getChangeUrl(const char* text)
{
    if (!registry()) return {};
    return LoginChangeURLLayer::getChangeURL(orEmpty(text));
}

void pingUpdateNetwork()
{
    if (DataModal* modal = registry()) modal->pingData()->notifyTargetUpdateNetwork();
}

void pingUpdateLag()
{
    if (DataModal* modal = registry()) modal->pingData()->notifyTargetUpdateLag();
}

void pingUpdateTimeout()
{
    if (DataModal* modal = registry()) modal->pingData()->notifyTargetUpdateTimeout();
}

void facebookDidLogin()
{
    socialLoginFinished(kFacebookLoginResult, &ProfileData::setFacebookLoginWaiting);
}

void twitterDidLogin()
{
    socialLoginFinished(kTwitterLoginResult, &ProfileData::setTwitterLoginWaiting);
}

void notifyReadFileFromHttpURL(const std::uint8_t* data, std::int64_t length, std::int64_t notifier,
                               std::int64_t owner)
{
    if (!registry() || owner == 0) return;
    engine::RefCounted* request = ownerAt(owner);
    // Converting the address reads nothing through it; the notifier is first used after the count
    // shows that the owner is still held elsewhere.
    if (TargetNotifier* target = notifierAt(notifier); target && ownerHeldElsewhere(*request)) {
        // The notifier's length is 32 bits; nothing that large is ever read.
        const auto size = static_cast<unsigned int>(
            std::clamp<std::int64_t>(length, 0, std::numeric_limits<unsigned int>::max()));
        // A length of -5 was clamped to 0 and takes the else branch, as does null data with a
        // positive length.
        if (size > 0 && data) {
            // The buffer is freed when this block ends, so the notifier must copy whatever it
            // wants to keep.
            auto buffer = std::make_unique<unsigned char[]>(size);
            std::memcpy(buffer.get(), data, size);
            target->notifyFileReadDone(buffer.get(), size, nullptr);
        } else {
            target->notifyFileReadDone(nullptr, 0, nullptr);
        }
    }
    // This may drop the last reference and destroy the owner, so it follows the notifier call and
    // nothing may use the request afterwards.
    request->release();
}

void notifyWriteFileFromHttpURL(bool success, std::int64_t notifier, std::int64_t owner)
{
    if (!registry() || owner == 0) return;
    engine::RefCounted* request = ownerAt(owner);
    if (TargetNotifier* target = notifierAt(notifier); target && ownerHeldElsewhere(*request)) {
        // A local array that lives only for the call below.
        char failure[] = "fail";
        target->notifyFileWriteDone(success ? nullptr : failure);
    }
    request->release();
}

void setIsEnableAutoLogin(int value)
{
    if (registry()) GameGlobal::IsEnableAutoLogin = value;
}

void setNeedRefreshLobby(int /*value*/)
{
    // Accepted and ignored: the lobby refreshes on its own messages.
}

void switchToLobbyScene()
{
    if (!registry()) return;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // The tag rules out other scenes cheaply; the cast then confirms the type before the
    // login-only call.
    if (!running || running->getTag() != scene_tag::kLogin) return;
    if (auto* login = dynamic_cast<LoginScene*>(running)) login->forceSwitchToLobbyScene();
}

void exitGame()
{
    if (registry()) engine::Director::getInstance()->end();
}

void setCMoney(std::int64_t money)
{
    DataModal* modal = registry();
    if (!modal) return;
    // Stored before the post, so observers that read the profile see the new amount.
    modal->profileData()->getProfileParam()->setCMoney(money);
    post(notification_names::SessionStatusDone);
}

void goQuickPlay()
{
    if (registry()) post(notification_names::NotifyPurchaseGoQucikPlay);
}

std::string getAccount()
{
    DataModal* modal = registry();
    if (!modal) return {};
    // A std::string must not be built from a null pointer, so a missing account becomes the empty
    // text.
    return orEmpty(modal->profileData()->getProfileParam()->getAccount());
}

std::string getSessionKey()
{
    DataModal* modal = registry();
    if (!modal) return {};
    return modal->profileData()->getSessionKey();
}

void setSessionKey(const char* key)
{
    if (DataModal* modal = registry()) modal->profileData()->setSessionKey(orEmpty(key));
}

std::string getFaceBookOldSessionKey()
{
    if (!registry()) return {};
    // Read from the engine's stored user defaults, not from the profile object; the second
    // argument is the fallback for an absent key.
    return engine::UserDefault::getInstance()->getStringForKey(ProfileData::kFacebookOldSessionKey, "");
}

void setPlayerPhotoImageData(const std::uint8_t* data, int length)
{
    DataModal* modal = registry();
    if (!modal || !data || length < 0) return;
    const auto size = static_cast<unsigned int>(length);
    ProfileParam* profile = modal->profileData()->getProfileParam();
    // An empty photo is still reported, as null and 0, whereas null data or a negative length has
    // already returned silently.
    if (size == 0) {
        profile->notifyFileReadDone(nullptr, 0, nullptr);
        return;
    }
    auto copy = std::make_unique<unsigned char[]>(size);
    std::memcpy(copy.get(), data, size);
    // The copy lives only until this function returns.
    profile->notifyFileReadDone(copy.get(), size, nullptr);
}

void postNotificationMessage(const char* name)
{
    if (registry()) post(name);
}

void postNotificationMessageWithValue(const char* name, const char* value)
{
    // Unlike the three entries below, which post a null text as an empty one, this one posts
    // nothing without a value.
    if (!registry() || !value || *value == '\0') return;
    postText(name, value);
}

void datePickerChange(const char* date)
{
    if (registry()) postText(notification_names::NotifyDateChange, date);
}

void countryChange(const char* country)
{
    if (registry()) postText(notification_names::NotifyCountryChange, country);
}

void getVerifySMS(const char* code)
{
    if (registry()) postText(notification_names::NotifySMSDone, code);
}

} // namespace host_entry
