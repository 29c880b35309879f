/*
 * Ties the lobby to the server, the navigation stack and the notification center. Making the scene
 * only notes whether the table was running and registers screen factories and observers; the main
 * screen, the sprite sheet and the server requests wait for onEnter, where the order of steps
 * matters. From then on notifications drive it: quick play sends a request, a later notification
 * replaces the scene with the table, and too little money becomes a dialog notification that this
 * same scene handles. Leaving removes the sheet and resets the lobby data.
 */
#include "lobby/LobbyScene.h"

#include "bridge/DataProcess.h"
#include "bridge/NativeInterface.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/MusicUtility.h"
#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "core/StandInRecorder.h"
#include "data/LobbyDialogParam.h"
#include "data/LobbyInfo.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Analytics.h"
#include "lobby/EventLayer.h"
#include "lobby/LobbyDialogLayer.h"
#include "lobby/LobbyLayer.h"
#include "lobby/RoomLayer.h"
#include "login/ConnectionLoss.h"
#include "login/LoginScene.h"
#include "login/RegisterConvertLayer.h"
#include "login/RegisterLayer.h"
#include "login/VerifyLayer.h"
#include "settings/SettingLayer.h"
#include "shop/PurchaseLayer.h"
#include "social/AchieveLayer.h"
#include "table/GameScene.h"
#include "toolkit/LoadingViewUtility.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/MoneyUtility.h"
#include "toolkit/NavigationUtility.h"

#include <string>

namespace {

/// The table scene's tags: a lobby made while one of them runs was reached from the table.
constexpr int kLobbyFromTableTags[] = {scene_tag::kGame, 0x5000000};
constexpr char kLobbyCommonStrings[] = "commonString";
/// The pages a table entry asks the lobby to reopen.
constexpr int kOpenRoomList = 1;
constexpr int kOpenPurchase = 3;
constexpr int kOpenQuickRoomList = 4;
/// Those whose verification is 6 or 7 start as a first trial.
constexpr int kFirstTrialVerifying[] = {6, 7};

// Null both before the registry exists and while it holds no profile, so each caller tests the
// result.
ProfileParam* lobbySceneProfile()
{
    if (!GameGlobal::dataModal) return nullptr;
    ProfileData* profile = GameGlobal::dataModal->profileData();
    return profile ? profile->getProfileParam() : nullptr;
}

/// The player's money; 0 before the registry exists.
std::int64_t lobbySceneMoney()
{
    // A missing profile counts as no money, so quick play is then refused and the slot game's
    // reminder appears.
    const ProfileParam* profile = lobbySceneProfile();
    return profile ? profile->getCMoney() : 0;
}

void lobbyScenePost(const char* name, engine::RefCounted* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

} // namespace

LobbyScene* LobbyScene::scene()
{
    // Autoreleased: the caller must retain the scene or hand it to the director before the pool
    // drains. A failed init gives null.
    auto* scene = engine::makeAutoreleased<LobbyScene>();
    return scene->init() ? scene : nullptr;
}

bool LobbyScene::init()
{
    if (!NavigationScene::init()) return false;
    setTag(scene_tag::kLobby);
    // The lobby is not shown yet, so the running scene is the one the player comes from. At
    // start-up there may be none, and the flag stays false. Matching either tag is enough, since
    // the loop ORs the results.
    if (const engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
        for (int tag : kLobbyFromTableTags)
            comeFromGame_ = comeFromGame_ || running->getTag() == tag;
    }
    registerScreens();

    // Each acts only while the scene runs: a lobby made but not yet shown, or being replaced, stays still.
    namespace names = notification_names;
    // A notification that arrives while the scene is not running is dropped, not kept for later.
    // The wrapper holds its own copy of the handler but a raw `this`, so no registration may
    // outlive the scene.
    const auto whileRunning = [this](auto handler) {
        return [this, handler](engine::RefCounted* object) {
            if (isRunning()) handler(object);
        };
    };
    observers_.emplace_back(this, names::GoQuickPlay, whileRunning([this](auto*) { goQuickPlay(); }));
    observers_.emplace_back(this, names::GoQuickPlay_quick,
                            whileRunning([this](auto*) { goQuickPlay_quick(); }));
    observers_.emplace_back(this, names::NotifyToGame, whileRunning([this](auto*) { notifyToGame(); }));
    observers_.emplace_back(
        this, names::NotifyShowLobbyDialog,
        whileRunning([this](engine::RefCounted* object) { notifyShowLobbyDialog(object); }));
    observers_.emplace_back(this, names::NotifyBackToLogin,
                            whileRunning([this](auto*) { notifyBackToLogin(); }));
    observers_.emplace_back(
        this, names::NotifyWebViewAction,
        whileRunning([this](engine::RefCounted* object) { notifyWebViewAction(object); }));
    return true;
}

void LobbyScene::registerScreens()
{
    // Nothing is built here: each lambda makes its screen when its code is asked for. createScreen
    // below answers two codes itself and leaves the others to the base class.
    ScreenFactory& screens = getScreenFactory();
    screens.registerScreen(PushLayer::Achieve, [] { return AchieveLayer::create(); });
    // The address is read when the screen opens, not at registration, so it comes from the profile
    // of that moment.
    screens.registerScreen(PushLayer::Event, [] {
        const ProfileParam* profile = lobbySceneProfile();
        return EventLayer::create(profile ? profile->getEventUrl() : "");
    });
    screens.registerScreen(PushLayer::Purchase, [] { return PurchaseLayer::createWithURL(""); });
    screens.registerScreen(PushLayer::Setting, [] { return SettingLayer::create(); });
    screens.registerScreen(PushLayer::RegisterConvert, [] { return RegisterConvertLayer::create(); });
    screens.registerScreen(PushLayer::RegisterLicence, [] { return RegisterLicenceLayer::create(); });
    screens.registerScreen(PushLayer::Verify, [] { return VerifyLayer::create(); });
    screens.registerScreen(PushLayer::VerifyCode, [] { return VerifyCodeLayer::create(); });
}

// ---- Entering and leaving -------------------------------------------------------------

void LobbyScene::onEnter()
{
    MusicUtility::playBackgroundMusic(kMusic, true, true);
    // Textures that nothing uses any more go before the lobby sheet is loaded, which keeps both
    // from filling memory together.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kSheetTexture);

    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    // The stored key lets this block run on the first entry only, even across restarts, as it is
    // flushed at once. Later entries leave the first-trial flag alone, whatever the verification
    // value is then.
    if (!defaults->getBoolForKey(kLoginToLobbyKey, false)) {
        defaults->setBoolForKey(kLoginToLobbyKey, true);
        defaults->flush();
        if (ProfileParam* profile = lobbySceneProfile()) {
            for (int verifying : kFirstTrialVerifying) {
                if (profile->getVerifyFlag2() == verifying) profile->setIsFirstTrial(true);
            }
        }
    }

    // The main screen reads the profile as it is built, so it is made here, after the first-trial flag.
    if (!lobbyLayer_) lobbyLayer_ = LobbyLayer::create();
    // The root container, the three result targets, the back key.
    NavigationScene::onEnter();
    // The stack and the main screen exist by now, so a dialog that answers this has a screen to
    // lie on.
    lobbyScenePost(notification_names::NotifyCheckLobbyDialog);

    if (LobbyInfo* info = GameGlobal::dataModal ? GameGlobal::dataModal->lobbyInfo() : nullptr) {
        info->startGetLobbyCommand();
        info->needToShowRating();
    }
    DataProcess::sendString("!EXTRA");
    // Must follow the base class's onEnter, because a remembered page is pushed on top of the root
    // set up there.
    openRememberedPage();
    if (comeFromGame_) DataProcess::sendString("session_status [1]");

    std::string uuid;
    NativeInterface::getUUID(uuid);
    engine::getAnalytics().logEvent("user_info", {{"udid", uuid}});
    engine::getAnalytics().logEvent("lobby");
}

void LobbyScene::openRememberedPage()
{
    LobbyInfo* info = GameGlobal::dataModal ? GameGlobal::dataModal->lobbyInfo() : nullptr;
    if (!info) return;
    // Pages 1 and 4 both open the room list; the argument to RoomLayer::create, false or true,
    // tells the plain list from the quick one.
    switch (info->getToLobbyOpenPage()) {
    case kOpenRoomList:
        pushToLayerByLayer(RoomLayer::create(false), false, false);
        break;
    case kOpenPurchase:
        pushToLayerByFlag(PushLayer::Purchase, false, false);
        break;
    case kOpenQuickRoomList:
        pushToLayerByLayer(RoomLayer::create(true), false, true);
        break;
    // Zero and unlisted values, such as 2, open nothing and leave the main screen in front.
    default:
        break;
    }
    // Cleared so that a page opens once: a 3 opens the purchase screen on this entry, and the next
    // entry finds 0 unless someone has set a page again.
    info->setToLobbyOpenPage(0);
}

void LobbyScene::onExit()
{
    connection_loss::stopWaiting(*this);
    MusicUtility::playBackgroundMusic(kMusic, false, true);
    NativeInterface::webViewRemove();
    NativeInterface::setPurchaseWebViewVisibility(false);
    PurchaseLayer::resetOldAccountName();
    NavigationUtility::removePauseActionByNode(nullptr);
    // The back key and the three result targets.
    NavigationScene::onExit();
    LobbyInfo::stopGetOnlineNumber();
    // The registry may be absent, as on entry. Stopping the online count above is a static call
    // and needs no such check.
    if (GameGlobal::dataModal) GameGlobal::dataModal->lobbyInfo()->resetAllValue();
    // Pairs with the sheet load in onEnter, which brings the frames back if the scene enters
    // again.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
}

engine::Layer* LobbyScene::getRootScreen() const
{
    // Null until the first onEnter, which therefore makes the main screen before it calls the base
    // class.
    return lobbyLayer_.get();
}

// ---- Navigation codes ------------------------------------------------------------------

engine::Layer* LobbyScene::createScreen(PushLayer code)
{
    // The two codes handled here have no screen to push. Their work is a notification, and null is
    // returned in place of a layer.
    switch (code) {
    case PushLayer::ProfileShop:
        lobbyScenePost(notification_names::NotifyOpenProfileShop);
        return nullptr;
    case PushLayer::SlotGame:
        showSlotGameReminder();
        return nullptr;
    default:
        return NavigationScene::createScreen(code);
    }
}

void LobbyScene::showSlotGameReminder()
{
    // Exactly 10000 is enough and posts nothing; 9999 posts the reminder, which comes back to
    // notifyShowLobbyDialog while the scene runs.
    if (lobbySceneMoney() >= kSlotGameMinimum) return;
    lobbyScenePost(
        notification_names::NotifyShowLobbyDialog,
        LobbyDialogParam::create(kSlotGameDialogType, LocalizedStringFromTable("1萬", "slotString")));
}

void LobbyScene::rootBackKey()
{
    // Before the first entry there is no main screen, and the key does nothing.
    if (lobbyLayer_) lobbyLayer_->showBackAd();
}

// ---- Quick play, the table, dialogs ------------------------------------------------------

void LobbyScene::goQuickPlay()
{
    // Both quick-play notifications share one money check and differ only in the text sent to the
    // server.
    quickPlay("quickJoinP");
}

void LobbyScene::goQuickPlay_quick()
{
    quickPlay("quickJoinP 1");
}

void LobbyScene::quickPlay(const char* request)
{
    // The limit itself is not enough, unlike the slot game's: 51 sends the request, while 50 gets
    // the dialog, with 50 written as a currency string.
    if (lobbySceneMoney() > kQuickPlayMinimum) {
        // The server seats the player; the table's entry message posts "NotifyToGame".
        DataProcess::sendString(request);
        return;
    }
    lobbyScenePost(notification_names::NotifyShowLobbyDialog,
                   LobbyDialogParam::create(kNoMoneyDialogType,
                                            MoneyUtility::getCurrencyString(kQuickPlayMinimum).c_str()));
}

void LobbyScene::notifyToGame()
{
    recordStandInCall(this, "notifyToGame");
    engine::Analytics& analytics = engine::getAnalytics();
    analytics.logEvent("lobbyplay");
    // The flag is cleared as soon as it is logged, so a first trial is reported on one trip to the
    // table and not on the next.
    if (ProfileParam* profile = lobbySceneProfile(); profile && profile->getIsFirstTrial()) {
        analytics.logEvent("lobbyquickplay", {{"playable", "NO"}});
        profile->setIsFirstTrial(false);
    }
    // Taken down before the scene changes, so that a loading view from the join does not stay over
    // the table.
    LoadingViewUtility::removeLoadingView();
    // When the table scene cannot be made, the lobby simply stays.
    if (GameScene* table = GameScene::scene()) engine::Director::getInstance()->replaceScene(table);
}

void LobbyScene::notifyShowLobbyDialog(engine::RefCounted* object)
{
    // Notifications carry a plain RefCounted, so the type is tested at run time; null or an object
    // of another type opens nothing.
    auto* param = dynamic_cast<LobbyDialogParam*>(object);
    if (!param) return;
    // A refused join from the room list answers while its loading view waits: the dialog must not lie
    // under the overlay (which swallows every touch) until the overlay's time-out sends the player away.
    LoadingViewUtility::removeLoadingView();
    // The top of the stack is a container, and its last child is taken as the screen in front.
    // Without a top, or with an empty one, the dialog goes on the main screen; if that is missing
    // too, no dialog is made.
    engine::Node* top = getNavigationStack().getTop();
    engine::Node* screen = top && !top->getChildren().empty() ? top->getChildren().back() : nullptr;
    if (!screen) screen = lobbyLayer_.get();
    if (!screen) return;
    if (engine::Layer* dialog = LobbyDialogLayer::create(param->getDialogType(), param->getDialogString()))
        screen->addChild(dialog, kDialogZ);
}

void LobbyScene::notifyBackToLogin()
{
    // As on the way to the table, a null scene leaves the lobby running.
    if (LoginScene* login = LoginScene::scene()) engine::Director::getInstance()->replaceScene(login);
}

void LobbyScene::notifyWebViewAction(engine::RefCounted* /*object*/)
{
    // Observed for the host, which posts it from its web views; the lobby has nothing to do with it.
}

// ---- The connection ----------------------------------------------------------------------

void LobbyScene::notifySocketResult(void* text)
{
    // The payload must be a C string, as the cast cannot verify it. The lambda supplies the
    // lobby's own reconnection message, and the shared handler decides when to show it.
    connection_loss::handleSocketResult(*this, static_cast<const char*>(text), [] {
        LoadingViewUtility::addLoadingViewByString(
            LocalizedStringFromTable("網路已中斷連線，將嘗試重新連線。", kLobbyCommonStrings), true);
    });
}
