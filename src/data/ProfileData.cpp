// The profile data: its message entry, the host's logins, and the messages outside the login and the record.
#include "data/ProfileData.h"

#include "bridge/DataProcess.h"
#include "bridge/NativeInterface.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "data/GameData.h"
#include "data/LobbyDialogParam.h"
#include "data/ProfileParam.h"
#include "data/ProfileWire.h"
#include "data/RewardLayerParam.h"
#include "engine/base/BoxedValue.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/MoneyUtility.h"
#include "toolkit/MvAdBigLoadingParam.h"
#include "toolkit/NavigationUtility.h"
#include "toolkit/TextUtility.h"

#include <array>
#include <cstddef>

namespace profile_wire {

void post(const char* name, engine::RefCounted* object)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

// Wraps the text in a boxed string because a notification can carry only a reference-counted
// object.
void postText(const char* name, const std::string& text)
{
    post(name, engine::BoxedString::create(text));
}

void send(const char* line)
{
    DataProcess::sendString(line);
}

// Flushes at once, so the value does not wait for some later save.
void storeText(const char* key, const std::string& value)
{
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    defaults->setStringForKey(key, value);
    defaults->flush();
}

// Leaves a lasting mark: a reader that asks with 0 as the default can tell a key stored here from
// one never stored.
void storeOne(const char* key)
{
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    defaults->setIntegerForKey(key, 1);
    defaults->flush();
}

// The Chinese text itself serves as the key, and every lookup made through here uses the one
// common table.
const char* localized(const char* key)
{
    return LocalizedStringFromTable(key, kCommonStrings);
}

// Dialog kinds of the lobby dialog layer.
constexpr LobbyDialogType kServerTextDialog = 13;
// securityNotice opens its dialogs with this kind, serverDialog with the one above.
constexpr LobbyDialogType kSecurityNoticeDialog = 14;

/// The reward pop-up of a level-up waits for the table's own level-up effect.
constexpr float kLevelUpRewardDelay = 1.5F;

/// One step of the big loading screen's bar.
struct ProgressStep {
    // A key for localized, not the final text: loadingProgress translates it when the step is
    // posted.
    const char* text;
    // A fraction despite its name, rising from 0.3 to 1.0 over the seven steps.
    float percent;
    float aniTime;
};

/// Keys 21 to 27 in order: the host's connection phases and the login's own steps.
constexpr std::array<ProgressStep, 7> kProgressSteps{{
    {"開始連線..", 0.3F, 4.0F},
    {"載入設定..", 0.4F, 1.0F},
    {"伺服器連線..", 0.6F, 0.5F},
    {"連線到大廳(1/2)..", 0.7F, 0.5F},
    {"連線到大廳(2/2)..", 0.8F, 0.5F},
    {"讀取個人資料..", 0.9F, 0.5F},
    {"成功進入大廳..", 1.0F, 0.35F},
}};

// Asks for the director only if one exists, so the question never creates it. No director or no
// running scene counts as not being in the lobby.
bool lobbyIsRunning()
{
    engine::Director* director = engine::Director::getInstanceIfExists();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    return scene && scene->getTag() == scene_tag::kLobby;
}

} // namespace profile_wire

// The record is made here, which lets moneyChanged and levelUp use profileParam_ without a null
// check.
ProfileData::ProfileData() : profileParam_(engine::RefPtr<ProfileParam>::adopt(new ProfileParam())) {}

ProfileData::~ProfileData() = default;

// Hands each message to the step for its key. A null text becomes an empty one first, since the
// steps take a std::string. The class also calls this itself, through progress, to report its own
// login steps.
void ProfileData::processKeyValue(SocketKey key, const char* text)
{
    namespace wire = profile_wire;
    const std::string message = text ? text : "";
    switch (key) {
    case wire::kLoggedInElsewhere:
        loggedInElsewhere();
        break;
    case wire::kAccountLogin:
        accountLoginAnswer(message);
        break;
    // Only the flag is reset; the text of this message is not used.
    case wire::kLoginAnswerCleared:
        facebookAnswered_ = false;
        break;
    case wire::kProfile:
        profileMessage(message);
        break;
    case wire::kRegistration:
        registrationAnswer(message);
        break;
    case wire::kVerificationStep1:
        verificationStep1Answer(message);
        break;
    case wire::kVerificationStep2:
        verificationStep2Answer(message);
        break;
    case wire::kSessionRefreshed:
        sessionRefreshed();
        break;
    case wire::kFacebookLogin:
        facebookLoginAnswer(message);
        break;
    case wire::kTwitterLogin:
        twitterLoginAnswer(message);
        break;
    case wire::kGuestLogin:
        guestLoginAnswer(message);
        break;
    case wire::kGuestConversion:
        guestConversionAnswer(message);
        break;
    case wire::kServerDialog:
        serverDialog(message);
        break;
    case wire::kRelogin:
        reloginAnswer(message);
        break;
    case wire::kSecurityNotice:
        securityNotice(message);
        break;
    case wire::kMoney:
        moneyChanged(message);
        break;
    case wire::kGameSettings:
        gameSettings(message);
        break;
    case wire::kLevelUp:
        levelUp(message);
        break;
    default:
        // The progress keys are matched as a range, 21 to 27, and become indexes 0 to 6 of
        // kProgressSteps. This check keeps the index inside the table; any other unlisted key is
        // ignored.
        if (key >= wire::kFirstProgress && key <= wire::kProgressProfileArrived) loadingProgress(key);
        break;
    }
}

// ---- Logins the host runs ---------------------------------------------------

void ProfileData::setOpenApp()
{
    // Opening the app also ends any wait for a Facebook or Twitter login, so all three flags
    // change together.
    openApp_ = true;
    facebookLoginWaiting_ = false;
    twitterLoginWaiting_ = false;
}

// Only starts the host's login: like the three login calls below, it returns no result and changes
// no state here.
void ProfileData::loginFacebook()
{
    NativeInterface::loginByFacebook();
}

void ProfileData::loginYahoo()
{
    NativeInterface::loginByYahoo();
}

void ProfileData::loginTwitter()
{
    NativeInterface::loginByTwitter();
}

void ProfileData::loginTrial()
{
    NativeInterface::loginByTrial();
}

void ProfileData::logoutFacebook()
{
    // The stored session is blanked and flushed before the host is called, so it is gone from the
    // user defaults however the host's logout ends.
    profile_wire::storeText(kFacebookOldSessionKey, "");
    NativeInterface::logoutByFacebook();
}

void ProfileData::logoutYahoo()
{
    NativeInterface::logoutByYahoo();
}

void ProfileData::showLoginFailDialog(const char* a, const char* b, const char* c)
{
    // Each null is replaced on its own, so the bridge gets three real strings even when only some
    // are given.
    NativeInterface::ProfileData_showLoginFailDialog(a ? a : "", b ? b : "", c ? c : "");
}

// Flags 1 to 4 each have their own label; 0 and anything from 5 up fall back to the ordinary
// member's label.
const char* ProfileData::getVerifyName(std::uint8_t verifyFlag) const
{
    switch (verifyFlag) {
    case 1:
        return profile_wire::localized("認證會員");
    case 2:
        return profile_wire::localized("金卡會員");
    case 3:
        return profile_wire::localized("紅卡會員");
    case 4:
        return profile_wire::localized("黑卡會員");
    default:
        return profile_wire::localized("一般會員");
    }
}

// ---- What every step shares -------------------------------------------------

void ProfileData::acceptLogin(const std::string& sessionKey, PendingCompletion completion)
{
    // Set together, so the pending completion belongs to the session key accepted with it.
    sessionKey_ = sessionKey;
    pendingCompletion_ = completion;
}

void ProfileData::notifyTarget(const char* text)
{
    // The cast is there only because the receiver takes a plain char pointer. Receivers must not
    // write through it, as the text may be a literal or a string's own buffer. Without a target
    // the result is dropped.
    if (target_) target_->notifyLoginResult(const_cast<char*>(text));
}

void ProfileData::progress(SocketKey key)
{
    // Goes through processKeyValue as though the key had arrived as a message, so the login's own
    // steps pass the same range check as the host's phases.
    processKeyValue(key, "");
}

// ---- Messages outside the login ---------------------------------------------

void ProfileData::loggedInElsewhere()
{
    // The reason shown is fixed, so the message needs no text and processKeyValue passes none.
    NavigationUtility::backToLoginError(profile_wire::localized("多重登入"));
}

void ProfileData::serverDialog(const std::string& text)
{
    namespace wire = profile_wire;
    Json::Value root;
    if (!wire::parseAs(Json::objectValue, text, root)) return;
    const std::string message = wire::textOf(wire::member(root, "text"));
    // An object without usable text opens no dialog, so an empty box never appears.
    if (!message.empty())
        wire::post(notification_names::NotifyShowLobbyDialog,
                   LobbyDialogParam::create(wire::kServerTextDialog, message.c_str()));
}

void ProfileData::loadingProgress(SocketKey key)
{
    namespace wire = profile_wire;
    // Key 23 gives index 2, the step with 0.6 of the bar and an animation time of 0.5. The at()
    // call throws on an index outside the table, so a new progress key needs a new row as well.
    const wire::ProgressStep& step =
        wire::kProgressSteps.at(static_cast<std::size_t>(key - wire::kFirstProgress));
    // The big loading screen moves its bar and starts its time-out period again.
    wire::post(notification_names::NotifyUpdataLoading,
               MvAdBigLoadingParam::create(wire::localized(step.text), step.percent, step.aniTime));
}

void ProfileData::securityNotice(const std::string& text)
{
    namespace wire = profile_wire;
    Json::Value root;
    if (!wire::parseAs(Json::objectValue, text, root)) return;
    // This text arrives URL-encoded, unlike the one serverDialog reads, and has to be decoded
    // before it is shown.
    const std::string message = TextUtility::getURLDecodedString(wire::textOf(wire::member(root, "msg")));
    // Outside the lobby the notice is dropped, not kept for later.
    if (wire::lobbyIsRunning())
        wire::post(notification_names::NotifyShowLobbyDialog,
                   LobbyDialogParam::create(wire::kSecurityNoticeDialog, message.c_str()));
}

void ProfileData::moneyChanged(const std::string& text)
{
    namespace wire = profile_wire;
    // An empty message carries no amount, so it must not overwrite the balance.
    if (text.empty()) return;
    // The message is a bare number, not a JSON document, so it is wrapped as a JSON string for the
    // shared reader: "1500" is stored as 1500. The balance is set before the posts so that
    // observers refresh from the new amount.
    profileParam_->setCMoney(wire::int64Of(Json::Value(text)));
    wire::post(notification_names::NotifyRefreshMoney);
    wire::post(notification_names::NotifyUpdateUIBetChipImage);
}

// Updates the profile and the table before announcing anything, so views that refresh on the posts
// read the new level and limit. An empty text or anything but a JSON object changes nothing.
void ProfileData::levelUp(const std::string& text)
{
    namespace wire = profile_wire;
    Json::Value root;
    if (text.empty() || !wire::parseAs(Json::objectValue, text, root)) return;
    const int level = wire::intOf(wire::member(root, "level"));
    profileParam_->setLevel(level);
    // Only the low 32 bits of the limit count, read as a signed number.
    const auto limit = static_cast<std::int32_t>(static_cast<std::uint32_t>(
        static_cast<std::uint64_t>(wire::int64Of(wire::member(root, "betlimit")))));
    GameData* table = GameGlobal::dataModal ? GameGlobal::dataModal->gameData() : nullptr;
    // A limit of 0 means no change. The test applies to the reduced value: 4294967297 becomes 1
    // and is set, while 4294967296 becomes 0 and leaves the table's limit alone. Without a table
    // the rest of the level-up still runs.
    if (limit != 0 && table) table->setLimitBet(limit);
    wire::post(notification_names::NotifyRefreshLevel);
    RewardLayerParam* reward = RewardLayerParam::create();
    reward->type = RewardLayerParam::kLevelUp;
    // For a level-up the value is the new level, not a sum of chips, although the currency
    // formatter turns it into text.
    reward->value = MoneyUtility::getCurrencyString(level);
    reward->delay = wire::kLevelUpRewardDelay;
    // This post goes out at once; the wait of 1.5 travels inside the record, and the receiver has
    // to apply it.
    wire::post(notification_names::NotifyShowRewardLayerDelay, reward);
}
