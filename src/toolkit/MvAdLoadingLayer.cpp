// The loading overlay's three looks, its dismissal, its time-out and the start-up screen's progress bar.
#include "toolkit/MvAdLoadingLayer.h"

#include "bridge/NativeInterface.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/LayerPushScene.h"
#include "core/NotificationNames.h"
#include "data/LobbyBannerParam.h"
#include "data/LobbyInfo.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalAction.h"
#include "engine/animation/SamAnimation.h"
#include "engine/animation/SamAnimationNode.h"
#include "engine/base/BoxedValue.h"
#include "engine/base/RefArray.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/MvAdBigLoadingParam.h"
#include "toolkit/SafeName.h"

#include <algorithm>
#include <cmath>

using engine::Color3B;
using engine::Point;
using engine::Size;

namespace {

// Builds one modal overlay in one of three looks and carries it through showing, waiting and
// dismissal. An init method lays out the children and sets the flags that later calls branch on:
// removeAtOnce_ picks instant removal or a fade, look_ gates the progress steps. Fades and the
// time-out run as tagged actions, so a restart first stops the predecessor by its tag. On the big
// look a posted step sets a target width, update moves the bar towards it frame by frame, and a
// full bar leads to a delayed done notification.
constexpr engine::Color4B kDimColor{0, 0, 0, 190};

// Plain overlay: the text box under the animation.
constexpr double kPlainFontSize = 16;
constexpr double kPlainTextBoxHeight = 80;
constexpr double kPlainTextBottom = 30;

// Big screen, from the visible area (origin O, size W x H, centre C).
constexpr Point kMakerLogoFromTopLeft{66, -14};
constexpr Point kAdFrameFromCentre{92, 52};
constexpr Size kAdFrameSize{228, 150};
// 20 points less than the frame in both directions, which leaves 10 on each side before the small
// shift below.
constexpr Size kAdPictureSize{208, 130};
constexpr Point kAdPictureFromFrame{-2, 2};
constexpr double kLogoFromCentreX = 92;
// The offsets below build on this one: logo at 98 above the visible bottom, bar frame at 64,
// status line at 50, rights notice at 6.
constexpr double kLogoY = 98;
constexpr Point kBarFrameFromLogo{0, -34};
constexpr Size kBarFrameSize{200, 8};
/// The bar's left end one point inside the 200-wide frame.
constexpr Point kBarFromFrame{-99, 0};
constexpr double kBarHeight = 6;
constexpr Point kStatusFromBarFrame{0, -14};
constexpr Point kRightsFromStatus{0, -44};
constexpr double kStatusFontSize = 12;
constexpr double kRightsFontSize = 9;
/// How close to the full width a target counts as a full bar.
constexpr double kFullBarTolerance = 0.001;

constexpr const char* kStatusKey = "連接伺服器中..";
constexpr const char* kRightsNoticeKey = "Copyright © Morvanta. 版權所有";
constexpr const char* kTimeoutMessageKey = "因網路不穩，連線逾時\n請重新登入。";

Point visibleOrigin()
{
    return engine::Director::getInstance()->getVisibleOrigin();
}

Size visibleSize()
{
    return engine::Director::getInstance()->getVisibleSize();
}

/// A step's fill kept within the bar: NaN and values below 0 give 0, above 1 give 1.
double fillOf(float percent)
{
    // Written as a negated test because comparisons with NaN are false: `percent <= 0` would let
    // NaN through to the bar's width.
    if (!(percent > 0)) return 0;
    return std::min<double>(percent, 1);
}

/// A step's time: anything that is not a positive number lands the bar on the next frame.
double secondsOf(float seconds)
{
    // Infinity is greater than 0 as well; as a duration it would hold the bar at its start for
    // good, hence the finite test.
    return seconds > 0 && std::isfinite(seconds) ? seconds : 0;
}

} // namespace

// ---- Creation ----------------------------------------------------------------

MvAdLoadingLayer* MvAdLoadingLayer::create()
{
    // Autoreleased before init runs, so a failed init needs no release here.
    auto* layer = engine::makeAutoreleased<MvAdLoadingLayer>();
    return layer->init() ? layer : nullptr;
}

MvAdLoadingLayer* MvAdLoadingLayer::createWithBigLoadingAndAvatorPosition(bool fadeIn, Point avatar,
                                                                          Color3B textColor,
                                                                          const std::string& background)
{
    auto* layer = engine::makeAutoreleased<MvAdLoadingLayer>();
    return layer->initWithBigLoadingAndAvatorPosition(fadeIn, avatar, textColor, background) ? layer
                                                                                             : nullptr;
}

MvAdLoadingLayer* MvAdLoadingLayer::createEmptyLoading()
{
    auto* layer = engine::makeAutoreleased<MvAdLoadingLayer>();
    return layer->initEmptyLoading() ? layer : nullptr;
}

MvAdLoadingLayer::~MvAdLoadingLayer()
{
    // An overlay can be destroyed without dismiss(), so the back key is given back here too.
    releaseBackKey();
    setKeypadEnabled(false);
    if (!loadedAnimation_.empty()) engine::SamAnimationCache::getInstance()->unload(loadedAnimation_);
    // The children go before the texture sweep: sprites still alive would keep their textures in
    // use and out of its reach.
    removeAllChildrenWithCleanup(true);
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool MvAdLoadingLayer::init()
{
    if (!Layer::init()) return false;
    look_ = Look::Plain;
    // Lets the layer's opacity reach its children; the fades in show() and dismiss() act on the
    // layer alone.
    setCascadeOpacityEnabled(true);
    const Point origin = visibleOrigin();
    const Size visible = visibleSize();

    // One point wider on each side, so no seam shows at the screen's edges.
    if (auto* dim = engine::LayerColor::create(kDimColor, visible.width + 2, visible.height)) {
        dim->setPosition(origin.x - 1, origin.y);
        addChildAs(dim, Child::Dim, -1);
    }
    removeAtOnce_ = false;
    setOpacity(0);

    if (auto* animation = engine::SamAnimationNode::create(kAnimationFile, 0, nullptr)) {
        // The path is taken from the node, not from kAnimationFile, because the destructor unloads
        // by this string.
        loadedAnimation_ = animation->getFilePath();
        animation->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChildAs(animation, Child::Animation, 100);
        animation->playSection(kAnimationSection, true);
        animation_ = animation;
    }

    // A host web view would cover the overlay, and the director may be paused
    // for it: hide it and let the engine run under the overlay.
    if (NativeInterface::getWebViewIsShowing()) {
        // Remembered so that dismiss() brings back only a web view that this overlay hid itself.
        webViewHidden_ = true;
        NativeInterface::webViewSetVisibility(false);
        CodeUtility::removePauseActionByNode(nullptr);
        engine::NotificationCenter::getInstance()->postNotification(
            notification_names::NotifyStopAllPauseEngineAction);
    }
    takeInput();
    return true;
}

bool MvAdLoadingLayer::initWithBigLoadingAndAvatorPosition(bool fadeIn, Point avatar, Color3B textColor,
                                                           const std::string& background)
{
    if (!Layer::init()) return false;
    look_ = Look::Big;
    setCascadeOpacityEnabled(true);
    fadeIn_ = fadeIn;
    const Point origin = visibleOrigin();
    const Size visible = visibleSize();
    const Point centre{origin.x + visible.width / 2, origin.y + visible.height / 2};
    const char* font = CodeUtility::getDefaultFontname(true);

    if (auto* picture = engine::Sprite::create(background)) {
        picture->setPosition(centre);
        // The lowest possible z-order keeps the picture behind its siblings, whatever is added
        // later.
        addChildAs(picture, Child::Background, INT_MIN);
    }
    if (auto* sprite = engine::Sprite::create("common/common_avatar.png")) {
        sprite->setPosition(origin + avatar);
        addChildAs(sprite, Child::Avatar);
    }
    if (auto* sprite = engine::Sprite::createWithSpriteFrameName("common_morvanta.png")) {
        sprite->setPosition(origin.x + kMakerLogoFromTopLeft.x,
                            origin.y + visible.height + kMakerLogoFromTopLeft.y);
        addChildAs(sprite, Child::MakerLogo);
    }

    const Point adFrame = centre + kAdFrameFromCentre;
    if (auto* frame = engine::Scale9Sprite::create("common/loading_ad_bg.png")) {
        frame->setPreferredSize(kAdFrameSize);
        frame->setPosition(adFrame);
        // Z-order 2 draws the frame over the advertisement, which gets 1 below.
        addChildAs(frame, Child::AdFrame, 2);
    }
    if (engine::Sprite* picture = makeAdPicture()) {
        // Whatever size the banner was drawn at, it fills the frame's window exactly.
        const Size size = picture->getContentSize();
        // Guards the two divisions. A 416 x 260 banner gets 0.5 on both axes; one of other
        // proportions is stretched, as the axes scale separately.
        if (size.width > 0 && size.height > 0) {
            picture->setScaleX(kAdPictureSize.width / size.width);
            picture->setScaleY(kAdPictureSize.height / size.height);
        }
        picture->setPosition(adFrame + kAdPictureFromFrame);
        addChildAs(picture, Child::AdPicture, 1);
    }

    const Point logo{centre.x + kLogoFromCentreX, origin.y + kLogoY};
    if (auto* sprite = engine::Sprite::create("common/common_logo.png")) {
        sprite->setPosition(logo);
        addChildAs(sprite, Child::Logo);
    }
    const Point barFrame = logo + kBarFrameFromLogo;
    if (auto* frame = engine::Scale9Sprite::createWithSpriteFrameName("common_bg_loading.png")) {
        frame->setAnchorPoint({0.5, 0.5});
        frame->setPreferredSize(kBarFrameSize);
        frame->setPosition(barFrame);
        addChildAs(frame, Child::BarFrame);
    }
    if (auto* bar = engine::Scale9Sprite::createWithSpriteFrameName("common_bg_loadingbar.png")) {
        // Anchored at its left end, the bar grows to the right only: from -99 to +99 around the
        // frame's centre at the full width of 198.
        bar->setAnchorPoint({0, 0.5});
        bar->setPreferredSize({kBarEmptyWidth, kBarHeight});
        bar->setPosition(barFrame + kBarFromFrame);
        addChildAs(bar, Child::Bar);
        bar_ = bar;
    }

    const Point status = barFrame + kStatusFromBarFrame;
    if (auto* label = engine::Label::create(LocalizedStringFromTable(kStatusKey, "commonString"), font,
                                            kStatusFontSize)) {
        label->setColor(textColor);
        label->setPosition(status);
        addChildAs(label, Child::Label);
        label_ = label;
    }
    if (auto* label = engine::Label::create(LocalizedStringFromTable(kRightsNoticeKey, "loginString"), font,
                                            kRightsFontSize)) {
        label->setColor(textColor);
        label->setPosition(status + kRightsFromStatus);
        addChildAs(label, Child::RightsNotice);
    }

    // Progress starts from the width the sprite reports. Without a sprite the number alone carries
    // it, so the done notification still comes.
    barWidth_ = bar_ ? bar_->getContentSize().width : kBarEmptyWidth;
    barStartWidth_ = barWidth_;
    removeAtOnce_ = true;
    setOpacity(0);
    takeInput();
    scheduleUpdate();
    // Registered after the bar, the label and the widths are in place, since the handler works on
    // all of them.
    updateLoading_ =
        engine::ObserverRegistration(this, notification_names::NotifyUpdataLoading,
                                     [this](engine::RefCounted* object) { notifyUpdateLoadingBar(object); });
    return true;
}

bool MvAdLoadingLayer::initEmptyLoading()
{
    if (!Layer::init()) return false;
    look_ = Look::Empty;
    removeAtOnce_ = true;
    return true;
}

// The tag is what getChild() looks a child up by, so a child added without it could not be found
// there.
void MvAdLoadingLayer::addChildAs(engine::Node* child, Child tag, int zOrder)
{
    addChild(child, zOrder, static_cast<int>(tag));
}

engine::Sprite* MvAdLoadingLayer::makeAdPicture() const
{
    // Each lookup allows for a null from the one before: with no data modal, lobby or banner list
    // the packaged picture is used.
    const LobbyInfo* lobby = GameGlobal::dataModal ? GameGlobal::dataModal->lobbyInfo() : nullptr;
    const engine::RefArray* banners = lobby ? lobby->getBannerAtLoadingArray() : nullptr;
    const auto* banner = banners ? banners->objectAtIndexAs<LobbyBannerParam>(0) : nullptr;
    // The serial comes from the server: one that could leave the writable
    // folder or hide a file never forms a path.
    if (banner && isSafeFileName(banner->getSerialString())) {
        const engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::string path =
            files->getWritablePath() + "loadingbanner_" + banner->getSerialString() + ".png";
        // The file alone is not enough: the flag reads as true when it was not stored, so it must
        // have been set to false as well.
        if (files->isFileExist(path) &&
            !engine::UserDefault::getInstance()->getBoolForKey(kShowDefaultAdKey, true)) {
            // A file that exists but gives no sprite falls through to the packaged picture.
            if (engine::Sprite* picture = engine::Sprite::create(path)) return picture;
        }
    }
    return engine::Sprite::create(kDefaultAdFile);
}

// ---- Input ---------------------------------------------------------------------

void MvAdLoadingLayer::takeInput()
{
    claimBackKey();
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

void MvAdLoadingLayer::claimBackKey()
{
    // Keeps the claim single, as show() may call this again after a cancelled fade-out. The flag
    // stays false when no push scene is running, so a later call can still claim the key.
    if (backKeyClaimed_) return;
    if (LayerPushScene* scene = LayerPushScene::getRunning()) {
        backKeyClaimed_ = true;
        scene->addBackKeyEnableLayer(this, true);
    }
}

void MvAdLoadingLayer::releaseBackKey()
{
    if (!backKeyClaimed_) return;
    // Cleared whether or not a push scene is running, so the destructor's release after a
    // dismissal does nothing.
    backKeyClaimed_ = false;
    if (LayerPushScene* scene = LayerPushScene::getRunning()) scene->addBackKeyEnableLayer(this, false);
}

// ---- Showing and dismissing ---------------------------------------------------

void MvAdLoadingLayer::show()
{
    // A fade still running would go on writing its own opacity over the value set below.
    stopActionByTag(kFadeActionTag);
    if (fadingOut_) {
        // A dismissal was cancelled: the overlay is up again and holds the back key again.
        fadingOut_ = false;
        if (look_ != Look::Empty) claimBackKey();
    }
    if (fadeIn_) {
        setOpacity(0);
        runAction(engine::FadeIn::create(kFadeSeconds));
    } else {
        setOpacity(255);
    }
}

void MvAdLoadingLayer::dismiss()
{
    // A second call would otherwise stop the running fade and start a new one of 0.4 s, putting
    // the removal off.
    if (fadingOut_) return;
    // Removal may drop the last reference while this call still runs.
    const engine::RefPtr<MvAdLoadingLayer> self(this);
    releaseBackKey();
    // A dismissed overlay no longer waits for the server.
    stopActionByTag(kTimeoutActionTag);
    // The looks that leave here do not set webViewHidden_ in their init, so no web view is waiting
    // to be shown again.
    if (removeAtOnce_) {
        removeFromParentAndCleanup(true);
        return;
    }
    if (webViewHidden_) {
        webViewHidden_ = false;
        NativeInterface::webViewSetVisibility(true);
    }
    stopActionByTag(kFadeActionTag);
    // Fade and removal form one tagged sequence, so stopping kFadeActionTag cancels both. Were the
    // removal a separate action, an overlay brought back by show() would still vanish.
    engine::Action* fade = engine::Sequence::create(engine::FadeOut::create(kFadeSeconds),
                                                    engine::CallFunc::create([this] { removeThisLayer(); }));
    fade->setTag(kFadeActionTag);
    fadingOut_ = true;
    runAction(fade);
}

void MvAdLoadingLayer::removeThisLayer()
{
    removeFromParentAndCleanup(true);
}

void MvAdLoadingLayer::setString(const char* text)
{
    // Only a fade-out goes through show(), which brings back opacity and the back key. An overlay
    // still waiting for its first show() stays transparent when its text is set.
    if (fadingOut_) {
        show();
    } else {
        stopActionByTag(kFadeActionTag);
    }
    const std::string value = text ? text : "";
    // Set by the big screen's layout or by an earlier call; the label is built below only when
    // neither made one.
    if (label_) {
        label_->setString(value);
        return;
    }
    const Point origin = visibleOrigin();
    const Size visible = visibleSize();
    // The box has a fixed height with the text at its top, so the first line keeps its place and
    // further lines run downwards.
    label_ = engine::Label::create(value, CodeUtility::getDefaultFontname(true), kPlainFontSize,
                                   Size{visible.width, kPlainTextBoxHeight}, engine::TextHAlignment::Center,
                                   engine::TextVAlignment::Top);
    if (!label_) return;
    label_->setPosition(origin.x + visible.width / 2,
                        origin.y + kPlainTextBottom + CodeUtility::nScreen_Bonus_Height / 2);
    addChildAs(label_, Child::Label);
}

// ---- Time-out ------------------------------------------------------------------

void MvAdLoadingLayer::setNeedTimeOut(bool needTimeOut)
{
    needTimeOut_ = needTimeOut;
    refreshAction();
}

void MvAdLoadingLayer::setTimeoutTime(float seconds)
{
    timeoutTime_ = seconds;
    // The period is fixed when the delay action is made, so a running wait must be rebuilt to
    // follow the new value.
    refreshAction();
}

void MvAdLoadingLayer::refreshAction()
{
    // Without this stop each restart would add one more wait, and the oldest would still fire at
    // its own time.
    stopActionByTag(kTimeoutActionTag);
    if (!needTimeOut_) return;
    engine::Action* wait = engine::Sequence::create(engine::DelayTime::create(timeoutTime_),
                                                    engine::CallFunc::create([this] { timeout(); }));
    wait->setTag(kTimeoutActionTag);
    runAction(wait);
}

void MvAdLoadingLayer::timeout()
{
    // dismiss() takes the big and empty looks off their parent at once, which may drop the last
    // reference while this call still runs.
    const engine::RefPtr<MvAdLoadingLayer> self(this);
    NativeInterface::DataProcess_disconnect();
    CodeUtility::backToLoginError(LocalizedStringFromTable(kTimeoutMessageKey, "commonString"));
    dismiss();
    // Posted last, so observers find the overlay already dismissed: a big or empty one off its
    // parent, a plain one fading out.
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyLoadingTimeout);
}

// ---- Progress bar --------------------------------------------------------------

void MvAdLoadingLayer::notifyUpdateLoadingBar(engine::RefCounted* object)
{
    auto* step = dynamic_cast<MvAdBigLoadingParam*>(object);
    if (!step || look_ != Look::Big) return;
    // An observer of the log line may remove the overlay.
    const engine::RefPtr<MvAdLoadingLayer> self(this);
    // Starting from the width reached so far lets a step that arrives in mid-move take over
    // without a jump.
    barStartWidth_ = barWidth_;
    // The fill scales the 192 points between empty and full: 0.5 gives 6 + 192 * 0.5 = 102, and 0
    // still leaves a stub of 6.
    barTargetWidth_ = kBarEmptyWidth + (kBarFullWidth - kBarEmptyWidth) * fillOf(step->getLoadingPercent());
    barElapsed_ = 0;
    barDuration_ = secondsOf(step->getAniTime());
    barMoving_ = true;
    const std::string text = step->getLoadingString();
    if (label_) label_->setString(text);
    // Without the restart a start-up longer than one period would time out even though steps keep
    // arriving. With the flag off this starts nothing.
    refreshAction();
    engine::NotificationCenter::getInstance()->postNotification(
        notification_names::NotifyLoginErrorLog, engine::BoxedString::create("Loading=" + text));
}

void MvAdLoadingLayer::update(double dt)
{
    scheduleUpdateLoadingExpBar(dt);
}

void MvAdLoadingLayer::scheduleUpdateLoadingExpBar(double dt)
{
    if (!barMoving_) return;
    // A negative frame time counts as 0, so the bar cannot slip back.
    barElapsed_ += std::max(dt, 0.0);
    if (!engine::timeReached(barElapsed_, barDuration_)) {
        // Linear between both ends: a move from 6 to 102 over 2 s stands at 6 + 0.5 / 2 * 96 = 30
        // after half a second.
        setBarWidth(barStartWidth_ + barElapsed_ / barDuration_ * (barTargetWidth_ - barStartWidth_));
        return;
    }
    barMoving_ = false;
    // Sets the target itself, so a long last frame cannot carry the bar past it.
    setBarWidth(barTargetWidth_);
    // A fill of 0.99 aims at about 196.08 and does not count as full. donePosted_ is set when the
    // wait is scheduled, not when the notification goes out, so another full step during the delay
    // queues no second one.
    if (std::abs(barTargetWidth_ - kBarFullWidth) < kFullBarTolerance && !donePosted_) {
        donePosted_ = true;
        // The wait is an action of this layer, so removing the overlay with cleanup before it ends
        // also cancels the notification.
        runAction(engine::Sequence::create(engine::DelayTime::create(kDoneDelaySeconds),
                                           engine::CallFunc::create([this] { delayNotifyLoadingDone(); })));
    }
}

void MvAdLoadingLayer::setBarWidth(double width)
{
    barWidth_ = width;
    // The height is read back from the sprite, so only the width changes. barWidth_ is kept
    // without a sprite too, as the next step starts from it.
    if (bar_) bar_->setPreferredSize({width, bar_->getContentSize().height});
}

void MvAdLoadingLayer::delayNotifyLoadingDone()
{
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyLoadingDone);
}
