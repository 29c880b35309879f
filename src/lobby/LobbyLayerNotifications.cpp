// The lobby's main screen: what it does on the lobby data's notifications and on a table choice.
#include "lobby/LobbyLayer.h"

#include "bridge/DataProcess.h"
#include "bridge/NativeInterface.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/LayerPushScene.h"
#include "core/NotificationNames.h"
#include "data/LobbyAction.h"
#include "data/LobbyActionListParam.h"
#include "data/LobbyAnnounceParam.h"
#include "data/LobbyDialogParam.h"
#include "data/LobbyEventParam.h"
#include "data/LobbyInfo.h"
#include "data/LobbyNotifyParam.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/RewardLayerParam.h"
#include "data/ShopMessageParam.h"
#include "engine/actions/Actions.h"
#include "engine/base/BoxedValue.h"
#include "engine/base/RefArray.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/services/MessageBox.h"
#include "engine/widgets/MenuItem.h"
#include "lobby/LobbyBannerStrip.h"
#include "lobby/LobbyDailyLayer.h"
#include "lobby/LobbyPromotionLayers.h"
#include "lobby/LobbyTableSelectParam.h"
#include "lobby/MessageNodes.h"
#include "lobby/RoomLayer.h"
#include "lobby/StepUpLayers.h"
#include "shop/BackpackRequest.h"
#include "shop/ShopLayer.h"
#include "shop/ShopMessageLayer.h"
#include "table/RewardLayer.h"
#include "toolkit/BadgeNode.h"
#include "toolkit/LayoutUtility.h"
#include "toolkit/LoadingViewUtility.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/MvAdLoadingLayer.h"

#include <string>

namespace {

// The first three names are timer keys. A timer must be stopped under the key it was started with,
// so schedule and unschedule share these constants.
constexpr char kLobbyAnnounceKey[] = "LobbyLayer::showAnnounce";
constexpr char kLobbyNoticeKey[] = "LobbyLayer::showNotice";
constexpr char kLobbyPurchaseRefreshKey[] = "LobbyLayer::refreshAfterPurchase";
constexpr char kLobbyShopAllItems[] = "NON";
constexpr ShopOpenType kLobbyShopForUser = 0;
constexpr engine::Size kLobbyMessageBoxSize{240, 70};
constexpr float kLobbyMessageBoxSeconds = 0.8f;
// An offset, not a final position: showEventMessage adds the screen's bonus width and height, so a
// bonus width of 40 puts the bubble at x = 384.
constexpr engine::Point kLobbyEventMessagePlace{344, 225};
/// The action that opens the step-up screens.
constexpr int kLobbyStepUpAction = 1;
// Sent after a purchase and after a points exchange. Only the exchange makes sessionStatusDone act
// on the answer.
constexpr char kLobbySessionStatus[] = "session_status [1]";

// Returns null when the data modal or the profile data is missing, so callers check before use.
// openShop goes on with an empty account, while the others give up.
ProfileParam* lobbyNotifyProfile()
{
    if (!GameGlobal::dataModal) return nullptr;
    ProfileData* profile = GameGlobal::dataModal->profileData();
    return profile ? profile->getProfileParam() : nullptr;
}

LobbyInfo* lobbyNotifyInfo()
{
    return GameGlobal::dataModal ? GameGlobal::dataModal->lobbyInfo() : nullptr;
}

// Only posts the request; showing the dialog is left to whoever observes the notification.
void lobbyPostDialog(LobbyDialogType type, const std::string& text)
{
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyShowLobbyDialog,
                                                                LobbyDialogParam::create(type, text.c_str()));
}

} // namespace

// Handlers that read the posted object go in the first table, those that ignore it in the second.
// The lambdas hold a bare this, so the registrations kept in observers_ must not outlive the
// layer. Each call appends a whole set, so this belongs in set-up, once.
void LobbyLayer::observeNotifications()
{
    namespace names = notification_names;
    using Handler = void (LobbyLayer::*)(engine::RefCounted*);
    struct Observed {
        const char* name;
        Handler handler;
    };
    // A finished image download runs the same handler as the event tip, so an event whose picture
    // was not there at first can still get its bubble when it is posted again.
    const Observed observed[] = {
        {names::GetAnnounceDone, &LobbyLayer::getAnnounceDone},
        {names::NotifyUpdateEventTip, &LobbyLayer::updateEventTip},
        {names::NotifyDownloadEventImageDone, &LobbyLayer::updateEventTip},
        {names::NotifyOpenAction, &LobbyLayer::openAction},
        {names::NotifyShowRewardLayer, &LobbyLayer::showReward},
        {names::NotifyShowRewardLayerDelay, &LobbyLayer::showRewardLater},
        {names::NotifyBuyShopDone, &LobbyLayer::buyShopDone},
        {names::Notifygpoint2gmoneyDone, &LobbyLayer::pointsExchangeDone},
        {names::NotifyTableSelect, &LobbyLayer::notifyTableSelect},
    };
    for (const Observed& entry : observed) {
        // The handler is copied into the lambda because the table is local: a reference to entry
        // would dangle by the time a notification arrives.
        observers_.emplace_back(
            this, entry.name,
            [this, handler = entry.handler](engine::RefCounted* object) { (this->*handler)(object); });
    }
    using Plain = void (LobbyLayer::*)();
    struct ObservedPlain {
        const char* name;
        Plain handler;
    };
    // A null handler stands for the banner strip, whose method belongs to another class and so
    // cannot be stored as a LobbyLayer member pointer.
    const ObservedPlain plain[] = {
        {names::BannerImageDone, nullptr},
        {names::NotifyLobbyNotifyDone, &LobbyLayer::lobbyNotifyDone},
        {names::NotifyBigBannerDone, &LobbyLayer::bigBannerDone},
        {names::NotifyActionListDone, &LobbyLayer::actionListDone},
        {names::NotifyShowStepUp, &LobbyLayer::showStepUp},
        {names::NotifyInviteMeDone, &LobbyLayer::inviteMeDone},
        {names::SessionStatusDone, &LobbyLayer::sessionStatusDone},
        {names::NotifyCheckLobbyDialog, &LobbyLayer::checkLobbyDialog},
        {names::NotifyOpenProfileShop, &LobbyLayer::openShop},
    };
    for (const ObservedPlain& entry : plain) {
        observers_.emplace_back(this, entry.name, [this, handler = entry.handler](engine::RefCounted*) {
            if (handler) {
                (this->*handler)();
            } else if (bannerStrip_) {
                bannerStrip_->bannerImageDone();
            }
        });
    }
    // The marquee pair is registered by hand because fadeMarquee takes a direction, which neither
    // table can carry.
    observers_.emplace_back(this, names::NotifyLobbyMarqueeAniStart,
                            [this](engine::RefCounted*) { fadeMarquee(true); });
    observers_.emplace_back(this, names::NotifyLobbyMarqueeAniDone,
                            [this](engine::RefCounted*) { fadeMarquee(false); });
}

// ---- Pop-ups that wait for their turn -------------------------------------------------

bool LobbyLayer::isFreeForPopup() const
{
    if (!interactive_ || !isRunning()) return false;
    engine::Director* director = engine::Director::getInstance();
    // A next scene held by the director means a scene change is under way, and a pop-up opened now
    // would land on a screen about to be left.
    if (director->getNextScene()) return false;
    // The loading layer is looked up on the running scene, so the check of this layer's own
    // children below does not cover it.
    if (engine::Scene* scene = director->getRunningScene()) {
        if (scene->getChildByTag(MvAdLoadingLayer::kTag)) return false;
    }
    for (engine::Node* child : getChildren()) {
        // Pop-ups are told from ordinary content by z-order alone. Anything from 100 up blocks,
        // such as a notice at 101, while the table, profile, marquee and event bubble at 4 to 7 do
        // not. A new pop-up placed below kDialogZ would go unnoticed here.
        if (child->getZOrder() >= kDialogZ) return false;
    }
    return !NativeInterface::getWebViewIsShowing();
}

void LobbyLayer::getAnnounceDone(engine::RefCounted* object)
{
    LobbyInfo* info = lobbyNotifyInfo();
    LobbyAnnounceParam* announce = info ? info->getAnnounceParam() : nullptr;
    if (!announce) return;
    if (engine::MenuItemSprite* button = getButton(Child::AnnounceButton)) button->setVisible(true);
    // An announcement that opens by itself returns before the badge is touched, so the mark is set
    // only for one the player has to open.
    if (announce->getAutoShow()) {
        schedule(
            kLobbyAnnounceKey, [this](double) { tryShowAnnounce(); }, kPopupRetrySeconds);
        return;
    }
    // Only the text "1" sets the mark. Any other text or object leaves the badge as it was.
    auto* text = dynamic_cast<engine::BoxedString*>(object);
    if (text && text->getText() == "1" && announceBadge_) announceBadge_->setString("!");
}

void LobbyLayer::tryShowAnnounce()
{
    if (!isFreeForPopup()) return;
    // Stopped only once the way is free, so earlier ticks keep retrying. Without this the
    // announcement would open again after being closed.
    unschedule(kLobbyAnnounceKey);
    addPopup(LobbyAnnounceLayer::create(), kNoticeZ);
}

void LobbyLayer::lobbyNotifyDone()
{
    // The notices stay queued in the lobby info; the timer only keeps trying to take the next one.
    schedule(
        kLobbyNoticeKey, [this](double) { tryShowNotice(); }, kPopupRetrySeconds);
}

// Shows at most one notice per tick. With two queued, the first opens and the timer keeps running;
// its pop-up then blocks isFreeForPopup until it is closed, after which the second opens and the
// timer stops.
void LobbyLayer::tryShowNotice()
{
    LobbyInfo* info = lobbyNotifyInfo();
    engine::RefArray* notices = info ? info->getLobbyNotifyArray() : nullptr;
    // Tested before isFreeForPopup, so an emptied queue ends the timer even while something is in
    // the way.
    if (!notices || notices->count() == 0) {
        unschedule(kLobbyNoticeKey);
        return;
    }
    if (!isFreeForPopup()) return;
    // Kept while the pop-up is made: taking it off the queue may release it.
    engine::RefPtr<engine::RefCounted> oldest(notices->objectAtIndex(0));
    notices->removeObjectAtIndex(0);
    addPopup(LobbyNotifyLayer::create(dynamic_cast<LobbyNotifyParam*>(oldest.get())), kNoticeZ);
    if (notices->count() == 0) unschedule(kLobbyNoticeKey);
}

// Opens at once, without asking isFreeForPopup. At kDialogZ it then holds back the announcement
// and the notices.
void LobbyLayer::bigBannerDone()
{
    LobbyInfo* info = lobbyNotifyInfo();
    const engine::RefArray* banners = info ? info->getBigBannerArray() : nullptr;
    if (!banners || banners->count() == 0) return;
    addPopup(LobbyBigBannerLayer::create(), kDialogZ);
}

// ---- Badges and buttons that follow the data -----------------------------------------

void LobbyLayer::updateEventTip(engine::RefCounted* object)
{
    auto* event = dynamic_cast<LobbyEventParam*>(object);
    if (!event) return;
    if (eventBadge_) {
        // Accomplished prizes outrank the new-event mark: 3 accomplished shows 3 even if the event
        // is new, none with a new event shows "!", and neither clears the badge.
        if (event->getAccomplish() >= 1) {
            eventBadge_->setNumber(event->getAccomplish());
        } else if (event->getNewEvent() != 0) {
            eventBadge_->setString("!");
        } else {
            eventBadge_->setString("");
        }
    }
    // The bubble needs the picture, but the badge above is updated without it.
    if (event->getHaveImage() && event->getShow() != 0) showEventMessage(event);
}

void LobbyLayer::showEventMessage(LobbyEventParam* event)
{
    // A newer prize replaces the bubble still showing.
    if (engine::Node* shown = getChildByTag(static_cast<int>(Child::EventMessage))) shown->removeFromParent();
    MessageNode* message = MessageNode::createWithEventMessage(event);
    if (!message) return;
    // The tag is how the next call finds this bubble to replace it.
    message->setTag(static_cast<int>(Child::EventMessage));
    message->setPosition(engine::Point{LayoutUtility::nScreen_Bonus_Width + kLobbyEventMessagePlace.x,
                                       LayoutUtility::nScreen_Bonus_Height + kLobbyEventMessagePlace.y});
    // The countdown runs on the bubble itself, so a replacement starts its own full five seconds.
    message->runAction(engine::Sequence::create(engine::DelayTime::create(kEventMessageSeconds),
                                                engine::RemoveSelf::create(true)));
    addChild(message, kMessageZ);
}

// The badge counts entries with status 1, but the button depends on the list's length. Four
// entries with none at status 1 give a badge number of 0 and a visible button; an empty or missing
// list hides it.
void LobbyLayer::actionListDone()
{
    const engine::RefArray* actions =
        GameGlobal::dataModal ? GameGlobal::dataModal->lobbyAction()->getListArray() : nullptr;
    const std::size_t count = actions ? actions->count() : 0;
    int open = 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto* action = dynamic_cast<LobbyActionListParam*>(actions->objectAtIndex(i));
        if (action && action->getStatus() == 1) ++open;
    }
    if (actionBadge_) actionBadge_->setNumber(open);
    if (engine::MenuItemSprite* button = getButton(Child::ActionButton)) button->setVisible(count > 0);
}

void LobbyLayer::openAction(engine::RefCounted* object)
{
    auto* action = dynamic_cast<engine::BoxedInt*>(object);
    if (!action || action->getValue() != kLobbyStepUpAction) return;
    addPopup(StepUpMainLayer::create(), kDialogZ);
}

// Both screens open at kDialogZ, so waiting notices are held back until the two are closed.
void LobbyLayer::showStepUp()
{
    addPopup(StepUpMainLayer::create(), kDialogZ);
    addPopup(StepUpRewardLayer::create(), kDialogZ);
}

void LobbyLayer::inviteMeDone()
{
    // Posted only when the invitation data asks for its button.
    if (engine::MenuItemSprite* button = getButton(Child::InviteButton)) button->setVisible(true);
}

void LobbyLayer::checkLobbyDialog()
{
    const ProfileParam* profile = lobbyNotifyProfile();
    // The daily pop-up needs an award of at least 1 and is withheld during the first trial.
    if (!profile || profile->getIsFirstTrial() || profile->getDaily_Award() < 1) return;
    addPopup(LobbyDailyLayer::create(), kDialogZ);
}

void LobbyLayer::fadeMarquee(bool in)
{
    if (!marqueeBackground_) return;
    // A fade still running would pull the opacity the other way. FadeTo starts from the current
    // opacity, so a reversal midway does not jump.
    marqueeBackground_->stopAllActions();
    marqueeBackground_->runAction(engine::FadeTo::create(kMarqueeFadeSeconds, in ? 255 : 0));
}

// ---- Rewards, purchases and the points exchange ------------------------------------------

void LobbyLayer::showReward(engine::RefCounted* object)
{
    auto* param = dynamic_cast<RewardLayerParam*>(object);
    if (!param) return;
    addPopup(RewardLayer::createWithParam(param), kDialogZ);
}

void LobbyLayer::showRewardLater(engine::RefCounted* object)
{
    auto* param = dynamic_cast<RewardLayerParam*>(object);
    // Not a number is not greater than 0 either.
    if (!param || !(param->delay > 0)) return;
    // The notification's object may be released once posting ends. The lambda's copy of this
    // pointer keeps it alive through the delay.
    engine::RefPtr<RewardLayerParam> kept(param);
    runAction(engine::Sequence::create(engine::DelayTime::create(param->delay),
                                       engine::CallFunc::create([this, kept] { showReward(kept.get()); })));
}

void LobbyLayer::openShop()
{
    const ProfileParam* profile = lobbyNotifyProfile();
    addPopup(ShopLayer::create(kLobbyShopForUser, profile ? profile->getAccount() : "", kLobbyShopAllItems),
             kDialogZ);
}

void LobbyLayer::buyShopDone(engine::RefCounted* object)
{
    auto* param = dynamic_cast<ShopMessageParam*>(object);
    if (!param) return;
    // The message appears for failures too, and the highest z-order puts it above the shop and
    // even the leave dialog.
    addPopup(ShopMessageLayer::create(param->getMessage(), kLobbyMessageBoxSeconds, kLobbyMessageBoxSize),
             kTopmostZ);
    // Every success code refreshes: the shop reports any code but 0 as bought.
    if (param->getCode() == 0) return;
    // statusRefreshWaiting_ is not set here, so the status that comes back removes no loading
    // view.
    scheduleOnce(
        kLobbyPurchaseRefreshKey,
        [](double) {
            DataProcess::sendString(kLobbySessionStatus);
            backpack_request::refresh();
        },
        kPurchaseRefreshDelay);
}

// A posted string means failure and is its message. Anything else, null included, counts as
// success and starts the refresh.
void LobbyLayer::pointsExchangeDone(engine::RefCounted* object)
{
    if (auto* failure = dynamic_cast<engine::BoxedString*>(object)) {
        LoadingViewUtility::removeLoadingView();
        engine::showMessageBox(failure->getText(), "", LocalizedStringFromTable("確認", "commonString"));
        return;
    }
    // Set before the request goes out, so that sessionStatusDone recognises the answer however
    // soon it comes.
    statusRefreshWaiting_ = true;
    LoadingViewUtility::addLoadingViewByString(
        LocalizedStringFromTable("更新娛樂幣與Mv點中 請稍候..", "lobbyString"), false);
    DataProcess::sendString(kLobbySessionStatus);
}

void LobbyLayer::sessionStatusDone()
{
    // Session statuses also arrive for other reasons, such as the refresh after a purchase. The
    // flag limits the removal to the loading view put up by the exchange, and clearing it makes
    // that happen once.
    if (!statusRefreshWaiting_) return;
    statusRefreshWaiting_ = false;
    LoadingViewUtility::removeLoadingView();
}

// ---- Table choices -----------------------------------------------------------------

void LobbyLayer::notifyTableSelect(engine::RefCounted* object)
{
    auto* param = dynamic_cast<LobbyTableSelectParam*>(object);
    if (!param) return;
    switch (param->getTableSelect()) {
    case TableSelect::RoomList:
        // Without a running push scene there is no stack to push the room list onto, and the
        // choice is dropped.
        if (LayerPushScene* scene = LayerPushScene::getRunning())
            scene->pushToLayerByLayer(RoomLayer::create(false), false, true);
        return;
    case TableSelect::QuickPlay:
        // Quick play is only announced here; the observers of GoQuickPlay carry it out.
        engine::NotificationCenter::getInstance()->postNotification(notification_names::GoQuickPlay);
        return;
    case TableSelect::SlotGame: {
        const ProfileParam* profile = lobbyNotifyProfile();
        if (!profile) return;
        // Level is tested first, so a player short of both sees only the level dialog. The limits
        // themselves are refused: level 2 or 9999 in money brings up a dialog, level 3 with 10000
        // does not.
        if (profile->getLevel() <= kSlotGameLevel) {
            lobbyPostDialog(0, "3");
        } else if (profile->getCMoney() <= kSlotGameMoney) {
            lobbyPostDialog(7, LocalizedStringFromTable("1萬", "slotString"));
        }
        return;
    }
    }
}
