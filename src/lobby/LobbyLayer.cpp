// The lobby's main screen: its layout, its buttons and the pop-ups it opens when it is built.
#include "lobby/LobbyLayer.h"

#include "bridge/NativeInterface.h"
#include "core/BuildSettings.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/LayerPushScene.h"
#include "core/PushLayer.h"
#include "core/StandInRecorder.h"
#include "data/LobbyBannerParam.h"
#include "data/LobbyInfo.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/PurchaseData.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/services/Analytics.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "lobby/LobbyActionListLayer.h"
#include "lobby/LobbyBannerStrip.h"
#include "lobby/LobbyInviteDialogLayer.h"
#include "lobby/LobbyProfileNode.h"
#include "lobby/LobbyPromotionLayers.h"
#include "lobby/LobbyTableLayer.h"
#include "lobby/LobbyWebLink.h"
#include "lobby/MessageNodes.h"
#include "login/LoginLayer.h"
#include "settings/SettingIntroLayer.h"
#include "social/RankListLayer.h"
#include "toolkit/BadgeNode.h"
#include "toolkit/LayoutUtility.h"
#include "toolkit/LocalizedString.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char kLobbyStrings[] = "lobbyString";
// Names the pending texture clean-up, so that viewDidAppear() can tell whether one is already
// waiting.
constexpr char kLobbyReleaseTexturesKey[] = "LobbyLayer::releaseTextures";
/// The bottom bar's background lies under its buttons.
constexpr int kBarZ = 1;
constexpr int kButtonZ = 2;

// Where things sit, in the 432 x 288 layout (shifted by half the extra room).
constexpr engine::Point kLobbyLogoPlace{70, 262};
// Counted from the logo's right edge to the star's position.
constexpr double kLobbyStarGap = 8;
constexpr double kLobbyStarPulseSeconds = 1;
constexpr double kLobbyStarLargeScale = 1.1;
constexpr double kLobbyStarSmallScale = 0.6;

// The top row, right-aligned from the top-right corner.
constexpr double kLobbyTopRowMargin = 20;
constexpr double kLobbyTopRowStep = 34;
constexpr double kLobbyTopRowDrop = 18;
constexpr double kLobbyBannerMargin = 0;

// The bottom bar, in the bottom-right corner.
constexpr double kLobbyShopFromRight = 206;
constexpr double kLobbyRankFromRight = 150;
constexpr double kLobbyChipFromRight = 60;
constexpr double kLobbyBarButtonY = 20;
constexpr double kLobbyChipWordSize = 14;
/// The sparkle's round of the chips button's edge, along a spline through its corners.
constexpr double kLobbySparkleRoundSeconds = 4;
constexpr double kLobbySparkleTension = 0.5;
constexpr double kLobbySparkleFadeSeconds = 0.4;
constexpr double kLobbySparkleRestSeconds = 2;

// The marquee's strip and rectangle.
constexpr double kLobbyMarqueeX = 10;
constexpr double kLobbyMarqueeY = 45;
constexpr double kLobbyMarqueeWidth = 412;
constexpr double kLobbyMarqueeHeight = 14;

// The first-login promotion, stored and shown like the server's big banners.
constexpr char kFirstLoginBannerSerial[] = "first_login";
constexpr char kFirstLoginBannerPicture[] = "first_login_banner.png";
constexpr int kFirstLoginBannerClickType = 3; // quick play

// Null as long as the data modal, its profile data or the profile itself is missing; the callers
// here check for it and skip what depends on the profile.
ProfileParam* lobbyProfile()
{
    if (!GameGlobal::dataModal) return nullptr;
    ProfileData* profile = GameGlobal::dataModal->profileData();
    return profile ? profile->getProfileParam() : nullptr;
}

// Centres the fixed layout in a larger screen. With 48 x 32 of extra room, the logo's (70, 262)
// becomes (94, 278).
engine::Point lobbyPlace(engine::Point layoutPoint)
{
    return {LayoutUtility::nScreen_Bonus_Width * 0.5 + layoutPoint.x,
            LayoutUtility::nScreen_Bonus_Height * 0.5 + layoutPoint.y};
}

void lobbyLog(const char* event)
{
    engine::getAnalytics().logEvent(event);
}

// Opens a screen by its navigation code; without a running push scene nothing happens.
void lobbyPushCode(PushLayer code)
{
    if (LayerPushScene* scene = LayerPushScene::getRunning()) scene->pushToLayerByFlag(code, false, true);
}

// Like lobbyPushCode(), for a screen that is already built. Null is ignored, so callers can pass
// the result of a create() straight in.
void lobbyPushScreen(engine::Layer* screen)
{
    if (!screen) return;
    if (LayerPushScene* scene = LayerPushScene::getRunning()) scene->pushToLayerByLayer(screen, false, true);
}

} // namespace

LobbyLayer* LobbyLayer::create()
{
    auto* layer = engine::makeAutoreleased<LobbyLayer>();
    return layer->init() ? layer : nullptr;
}

LobbyLayer::~LobbyLayer() = default;

// The order matters in two places. The panels and buttons exist before notifications are observed,
// and observing starts before the first-login banner may begin a download, whose end is reported
// by a notification.
bool LobbyLayer::init()
{
    if (!engine::Layer::init()) return false;
    addBackdrop();
    addTopButtons();
    addBottomBar();
    addPanels();
    observeNotifications();
    showCouponAndFirstLogin();
    // Comes last, when the lobby is laid out and already observing.
    if (GameGlobal::dataModal) GameGlobal::dataModal->purchaseData()->checkHaveFailPurchase();
    return true;
}

// ---- Layout -------------------------------------------------------------------

void LobbyLayer::addBackdrop()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // A missing picture here only leaves its own place empty; the lobby is still built.
    if (engine::Sprite* background = engine::Sprite::create("background/lobby_bg.jpg")) {
        background->setPosition(engine::Point{visible.width / 2, visible.height / 2});
        background->setTag(static_cast<int>(Child::Background));
        addChild(background, -10);
    }
    if (engine::Sprite* avatar = engine::Sprite::create("common/common_avatar.png")) {
        // The position comes from the login screen, so the avatar stands in the same place on both
        // screens.
        avatar->setPosition(LoginLayer::getAvatarPosition());
        avatar->setTag(static_cast<int>(Child::Avatar));
        addChild(avatar);
    }
    engine::Sprite* logo = engine::Sprite::create("common/common_logo.png");
    // The star below is placed from the logo's position and width, so without the logo there is no
    // star either.
    if (!logo) return;
    logo->setPosition(lobbyPlace(kLobbyLogoPlace));
    logo->setTag(static_cast<int>(Child::Logo));
    addChild(logo);
    const ProfileParam* profile = lobbyProfile();
    if (!profile || !profile->getIsBlackAccount()) return;
    // A black account's mark: a star that pulses beside the logo.
    if (engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("Dia_star.png")) {
        const engine::Point at = logo->getPosition();
        // The logo's position is its centre: for a logo 100 wide at x 70, the star goes to 70 + 50
        // + 8 = 128, at the same height.
        star->setPosition(engine::Point{at.x + logo->getContentSize().width / 2 + kLobbyStarGap, at.y});
        star->setTag(static_cast<int>(Child::BlackAccountStar));
        // One pulse takes 2 seconds: one to grow to 1.1, one to shrink to 0.6. ScaleTo sets
        // absolute scales, so repeating it does not drift.
        star->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(kLobbyStarPulseSeconds, kLobbyStarLargeScale),
                                     engine::ScaleTo::create(kLobbyStarPulseSeconds, kLobbyStarSmallScale))));
        addChild(star);
    }
}

// Makes one button in a menu of its own, tags it and lists it for getButton(). Returns null,
// adding nothing, when the frame is missing.
engine::MenuItemSprite* LobbyLayer::addButton(engine::Node* parent, Child tag, const char* frame,
                                              engine::Point at, void (LobbyLayer::*handler)())
{
    // One frame serves both states; the second sprite is darkened to show the press.
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(frame);
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(frame);
    if (!normal || !pressed) return nullptr;
    pressed->setColor(engine::Color3B{180, 180, 180});
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(
        normal, pressed, [this, handler](engine::MenuItem*) { (this->*handler)(); });
    button->setPosition(at);
    button->setTag(static_cast<int>(tag));
    engine::Menu* menu = engine::Menu::createWithItem(button);
    // The menu lies at the parent's origin, so `at` counts in the parent's coordinates.
    menu->setPosition(engine::Point{0, 0});
    // Over the bottom bar's background.
    parent->addChild(menu, kButtonZ);
    // getButton() searches this list, not the node tree, so a button left out of it cannot be
    // found by its tag.
    buttons_.emplace_back(button);
    return button;
}

// Accepts null, so the result of getButton() can be passed on unchecked. The badge is the button's
// child and therefore moves, hides and shows with it.
BadgeNode* LobbyLayer::addBadge(engine::MenuItemSprite* button)
{
    BadgeNode* badge = button ? BadgeNode::create() : nullptr;
    if (!badge) return nullptr;
    const engine::Size size = button->getContentSize();
    // The badge sits 2 inside the button's top-right corner: on a 30 x 30 button at (28, 28).
    badge->setPosition(engine::Point{size.width - 2, size.height - 2});
    button->addChild(badge, 1);
    return badge;
}

void LobbyLayer::addTopButtons()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The row hangs on one node, so a single move shifts all its buttons when the banner needs
    // room.
    topButtons_ = engine::Node::create();
    topButtons_->setTag(static_cast<int>(Child::TopButtons));
    addChild(topButtons_.get(), 2);
    struct TopButton {
        Child tag;
        const char* frame;
        void (LobbyLayer::*handler)();
    };
    // Listed from right to left: the first entry gets the place nearest the screen's right edge.
    const TopButton row[] = {
        {Child::SettingButton, "btn_setting.png", &LobbyLayer::menuSettingClick},
        {Child::EventButton, "btn_events.png", &LobbyLayer::menuEventClick},
        {Child::AnnounceButton, "btn_info.png", &LobbyLayer::menuAnnounceClick},
        {Child::IntroButton, "btn_intro.png", &LobbyLayer::menuIntroClick},
        {Child::ActionButton, "btn_mission.png", &LobbyLayer::menuActionClick},
        {Child::InviteButton, "btn_invite.png", &LobbyLayer::menuInviteClick},
    };
    // On a screen 432 wide the buttons go to x 412, 378, 344, 310, 276 and 242. The step is taken
    // even when a button could not be made, so the others keep their places.
    double x = visible.width - kLobbyTopRowMargin;
    for (const TopButton& button : row) {
        addButton(topButtons_.get(), button.tag, button.frame,
                  engine::Point{x, visible.height - kLobbyTopRowDrop}, button.handler);
        x -= kLobbyTopRowStep;
    }
    // The badges can be added only now, because getButton() finds a button only after addButton()
    // has listed it. A badge pointer stays null when its button is missing.
    eventBadge_ = addBadge(getButton(Child::EventButton));
    announceBadge_ = addBadge(getButton(Child::AnnounceButton));
    actionBadge_ = addBadge(getButton(Child::ActionButton));
    // Shown when their data arrives.
    for (Child hidden : {Child::AnnounceButton, Child::ActionButton, Child::InviteButton}) {
        if (engine::MenuItemSprite* button = getButton(hidden)) button->setVisible(false);
    }

    bannerStrip_ = LobbyBannerStrip::create([this](LobbyBannerParam* banner) { menuBannerClick(banner); });
    // Without the strip no banner picture is shown, so the row also keeps its original height.
    if (!bannerStrip_) return;
    bannerStrip_->setTag(static_cast<int>(Child::Banner));
    bannerStrip_->setPosition(engine::Point{visible.width - LobbyBannerStrip::kWidth / 2 - kLobbyBannerMargin,
                                            visible.height - LobbyBannerStrip::kHeight / 2});
    // The row moves down once, when the strip reports its first picture. MoveBy is relative, so
    // `bannerRoomMade_` is needed: a second run would push the row down by another kBannerRoom.
    bannerStrip_->setFirstPictureShown([this] {
        if (bannerRoomMade_ || !topButtons_) return;
        bannerRoomMade_ = true;
        topButtons_->runAction(engine::MoveBy::create(kBannerRoomSeconds, engine::Point{0, -kBannerRoom}));
    });
    addChild(bannerStrip_.get(), 3);
}

void LobbyLayer::addBottomBar()
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("btn_function_bg.png")) {
        const engine::Size size = bar->getContentSize();
        // Half the picture's size from the right and bottom edges puts it exactly into the corner.
        bar->setPosition(engine::Point{visible.width - size.width / 2, size.height / 2});
        bar->setTag(static_cast<int>(Child::BottomBar));
        addChild(bar, kBarZ);
    }
    // The bar's buttons are placed from the right edge, so they keep their distance to the corner
    // on wider screens.
    addButton(this, Child::ShopButton, "btn_shop.png",
              engine::Point{visible.width - kLobbyShopFromRight, kLobbyBarButtonY},
              &LobbyLayer::menuShopClick);
    addButton(this, Child::RankButton, "btn_rank.png",
              engine::Point{visible.width - kLobbyRankFromRight, kLobbyBarButtonY},
              &LobbyLayer::menuRankClick);

    // The chips button is built here and not by addButton(), because its pressed state has a frame
    // of its own and it carries a word and a sparkle.
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("btn_getchip_on.png");
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName("btn_getchip_down.png");
    // The shop and rank buttons are already in place, so a missing frame costs only the chips
    // button.
    if (!normal || !pressed) return;
    engine::MenuItemSprite* chips =
        engine::MenuItemSprite::create(normal, pressed, [this](engine::MenuItem*) { menuChipClick(); });
    chips->setPosition(engine::Point{visible.width - kLobbyChipFromRight, kLobbyBarButtonY});
    chips->setTag(static_cast<int>(Child::ChipButton));
    const engine::Size size = chips->getContentSize();
    engine::Label* word = engine::Label::create(LocalizedStringFromTable("拿娛樂幣", kLobbyStrings),
                                                "Sans:Bold", kLobbyChipWordSize);
    // Children count in the button's coordinates, so half its size is its middle.
    word->setPosition(engine::Point{size.width / 2, size.height / 2});
    chips->addChild(word, 1);
    // A sparkle runs once around the button, rests, and runs again.
    if (engine::Sprite* sparkle = engine::Sprite::createWithSpriteFrameName("shining.png")) {
        sparkle->setTag(static_cast<int>(Child::ChipSparkle));
        sparkle->setPosition(engine::Point{0, 0});
        // The corners form a closed round, with the first point repeated at the end. For a 100 x
        // 40 button it runs (0, 0), (100, 0), (100, 40), (0, 40), (0, 0), so the next round starts
        // where the last one ended, without a jump.
        const std::vector<engine::Point> round = {
            {0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}, {0, 0}};
        if (engine::FiniteTimeAction* path =
                engine::CardinalSplineTo::create(kLobbySparkleRoundSeconds, round, kLobbySparkleTension)) {
            // One cycle takes 4 + 0.4 + 2 + 0.4 = 6.8 seconds. The fade-in at the end is needed:
            // without it the sparkle would stay invisible from the second round on.
            sparkle->runAction(engine::RepeatForever::create(
                engine::Sequence::create(path, engine::FadeOut::create(kLobbySparkleFadeSeconds),
                                         engine::DelayTime::create(kLobbySparkleRestSeconds),
                                         engine::FadeIn::create(kLobbySparkleFadeSeconds))));
        }
        chips->addChild(sparkle, 2);
    }
    engine::Menu* menu = engine::Menu::createWithItem(chips);
    menu->setPosition(engine::Point{0, 0});
    addChild(menu, kButtonZ);
    // Done by hand, as addButton() does it, so that getButton() finds the chips button too.
    buttons_.emplace_back(chips);
}

// Adds the profile, the tables and the marquee. Each is optional: one that cannot be created is
// skipped, and its member stays null, so later users have to check it.
void LobbyLayer::addPanels()
{
    if ((profileNode_ = LobbyProfileNode::create())) {
        profileNode_->setTag(static_cast<int>(Child::ProfileNode));
        addChild(profileNode_.get(), kProfileZ);
    }
    if ((tableLayer_ = LobbyTableLayer::create())) {
        tableLayer_->setTag(static_cast<int>(Child::TableLayer));
        addChild(tableLayer_.get(), kTableZ);
    }
    const double bonusWidth = LayoutUtility::nScreen_Bonus_Width;
    if ((marqueeBackground_ = engine::Sprite::createWithSpriteFrameName("lobby_marquee_bg.png"))) {
        // The sprite is placed by its centre. Without extra width that is (10 + 206, 45 + 7) =
        // (216, 52). Only x is shifted for a wider screen; the height above the bottom edge stays
        // fixed.
        marqueeBackground_->setPosition(
            engine::Point{bonusWidth / 2 + kLobbyMarqueeX + kLobbyMarqueeWidth / 2,
                          kLobbyMarqueeY + kLobbyMarqueeHeight / 2});
        // Starts out invisible; the strip is in place but has to be faded in before it can be
        // seen.
        marqueeBackground_->setOpacity(0);
        marqueeBackground_->setTag(static_cast<int>(Child::MarqueeBackground));
        addChild(marqueeBackground_.get(), kMarqueeZ);
    }
    // The marquee takes the strip's corner and size, from the same constants as the background, so
    // the two have to be changed together.
    if (LobbyMarqueeLayer* marquee = LobbyMarqueeLayer::createWithRect(
            static_cast<float>(bonusWidth / 2 + kLobbyMarqueeX), static_cast<float>(kLobbyMarqueeY),
            static_cast<float>(kLobbyMarqueeWidth), static_cast<float>(kLobbyMarqueeHeight), true)) {
        marquee->setTag(static_cast<int>(Child::Marquee));
        addChild(marquee, kMarqueeZ);
    }
}

// Finds a button by its tag among those listed in `buttons_`. Null means it was never made, for
// instance because its frame was missing, so callers have to check.
engine::MenuItemSprite* LobbyLayer::getButton(Child button) const
{
    for (const auto& made : buttons_) {
        if (made->getTag() == static_cast<int>(button)) return made.get();
    }
    return nullptr;
}

// ---- Coupon and first login ------------------------------------------------------

void LobbyLayer::showCouponAndFirstLogin()
{
    ProfileParam* profile = lobbyProfile();
    if (!profile) return;
    // The level has to be above kCouponLevel, not equal to it, and this holds for the custom
    // message as well.
    if (profile->getLevel() > kCouponLevel) {
        // The flag alone is not enough: an empty text does not count as a custom message.
        const bool customMessage = profile->getShowCustomMSG() && profile->getCustomCouponMSG()[0] != '\0';
        const long long surplus = profile->getCouponSurplus();
        // A negative coupon or a negative surplus rules this out; a surplus of 0 and one of
        // exactly kCouponSurplusLimit both count.
        const bool couponEnding = profile->getCoupon() >= 0 && surplus >= 0 && surplus <= kCouponSurplusLimit;
        // One reason is enough, and when both hold there is still only one message node.
        if (customMessage || couponEnding) {
            if (MessageCouponNode* coupon = MessageCouponNode::create()) {
                coupon->setTag(static_cast<int>(Child::CouponMessage));
                addChild(coupon, kMessageZ);
            }
        }
    }
    if (!profile->getIsFirstLogin() || !GameGlobal::dataModal) return;
    // Cleared before the banner is prepared, so a lobby built again with this profile does not
    // show the promotion twice, whether or not the picture was at hand.
    profile->setIsFirstLogin(false);
    LobbyBannerParam* banner = LobbyBannerParam::create();
    banner->setSerialString(kFirstLoginBannerSerial);
    // The two parts are joined as they are, with no separator put between them.
    banner->setImageUrl((std::string(build_settings::kStoreImageBaseUrl) + kFirstLoginBannerPicture).c_str());
    banner->setBannerClickType(kFirstLoginBannerClickType);
    banner->setNeedSendCmd(false);
    banner->setIsBigBanner(true);
    // The banner goes into the shared list on both paths below, since the pop-up is created
    // without being handed a banner.
    GameGlobal::dataModal->lobbyInfo()->getBigBannerArray()->addObject(banner);
    // The pop-up opens at once only when the picture is already stored locally; an empty path
    // counts as not stored.
    const std::string file = banner->getLocalImagePath();
    if (!file.empty() && engine::FileUtils::getInstance()->isFileExist(file)) {
        if (LobbyBigBannerLayer* popup = LobbyBigBannerLayer::create()) addChild(popup, kDialogZ);
    } else {
        // The download's success posts "NotifyBigBannerDone", which opens the pop-up.
        banner->goGetImage();
    }
}

// ---- Appearing on the navigation stack --------------------------------------------

void LobbyLayer::viewWillAppear()
{
    recordStandInCall(this, "viewWillAppear");
}

void LobbyLayer::viewDidAppear()
{
    recordStandInCall(this, "viewDidAppear");
    // The setting, event and chips buttons clear this flag when they open a screen; it is set
    // again here, when the lobby is back on top.
    interactive_ = true;
    // Hides both native web views, so that one shown by another screen does not stay up over the
    // lobby.
    NativeInterface::webViewSetVisibility(false);
    NativeInterface::setPurchaseWebViewVisibility(false);
    // The screen that covered the lobby is gone by the next frame; its textures can go then.
    if (isScheduled(kLobbyReleaseTexturesKey)) return;
    // A delay of 0 runs the task at the next update instead of inside this call. The early return
    // above keeps a second appearance before then from scheduling it twice.
    scheduleOnce(
        kLobbyReleaseTexturesKey, [](double) { engine::TextureCache::getInstance()->removeUnusedTextures(); },
        0);
}

void LobbyLayer::viewWillDisappear()
{
    recordStandInCall(this, "viewWillDisappear");
    // Covers every way the lobby can go out of view, not just the buttons that clear the flag
    // themselves.
    interactive_ = false;
}

void LobbyLayer::viewDidDisappear()
{
    recordStandInCall(this, "viewDidDisappear");
}

// ---- Buttons ----------------------------------------------------------------------

void LobbyLayer::showBackAd()
{
    // Recorded before the check below, so a call that finds a dialog already open is recorded as
    // well.
    recordStandInCall(this, "showBackAd");
    // One leave dialog at a time.
    if (getChildByTag(static_cast<int>(Child::BackDialog))) return;
    if (LobbyBackDialogLayer* dialog = LobbyBackDialogLayer::create()) {
        // The check above finds an open dialog by this tag, so it has to be set for the rule to
        // hold.
        dialog->setTag(static_cast<int>(Child::BackDialog));
        addChild(dialog, kBackDialogZ);
    }
}

// The flag is cleared before the push, so a quick second tap, made before the new screen covers
// the lobby, does not open it twice. viewDidAppear() sets it again.
void LobbyLayer::menuSettingClick()
{
    if (!interactive_) return;
    interactive_ = false;
    lobbyPushCode(PushLayer::Setting);
}

// Guarded like menuSettingClick(); a tap that is ignored is not logged either.
void LobbyLayer::menuEventClick()
{
    if (!interactive_) return;
    interactive_ = false;
    lobbyPushCode(PushLayer::Event);
    lobbyLog("lobbyevent");
}

// Leads to the purchase screen by its code, with the same guard; the shop button goes through
// openShop() instead.
void LobbyLayer::menuChipClick()
{
    if (!interactive_) return;
    interactive_ = false;
    lobbyPushCode(PushLayer::Purchase);
    lobbyLog("lobbycredit");
}

void LobbyLayer::menuShopClick()
{
    openShop();
    lobbyLog("lobbyshop");
}

void LobbyLayer::menuRankClick()
{
    // The screen is built here and handed over as a layer, not named by a code; if it cannot be
    // built, nothing is pushed.
    lobbyPushScreen(RankListLayer::create());
}

void LobbyLayer::menuIntroClick()
{
    // The argument selects the full-screen form with a title, which suits a screen pushed on its
    // own.
    lobbyPushScreen(SettingIntroLayer::create(SettingIntroLayer::kFullScreenWithTitle));
    lobbyLog("lobbyrules");
}

// The list becomes a child of the lobby and is not pushed as a screen, so the lobby stays the
// current screen beneath it.
void LobbyLayer::menuActionClick()
{
    addPopup(LobbyActionListLayer::create(), kDialogZ);
}

void LobbyLayer::menuInviteClick()
{
    addPopup(LobbyInviteDialogLayer::create(), kDialogZ);
}

// Opening the announcements also hides the badge on their button; the badge is null when the
// button or the badge could not be made.
void LobbyLayer::menuAnnounceClick()
{
    addPopup(LobbyAnnounceLayer::create(), kNoticeZ);
    if (announceBadge_) announceBadge_->setVisible(false);
}

// Called by the banner strip with the banner that was tapped. A null banner is ignored and not
// logged.
void LobbyLayer::menuBannerClick(LobbyBannerParam* banner)
{
    if (!banner) return;
    lobby_web_link::openInBrowser(banner->getLink());
    lobbyLog("lobbyad");
}

// Takes null so that the handlers can pass on the result of a create() unchecked; `z` decides
// which pop-up lies on top.
void LobbyLayer::addPopup(engine::Node* popup, int z)
{
    if (popup) addChild(popup, z);
}
