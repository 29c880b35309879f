// The win celebration: what each kind of win shows and sounds like, the light and stars, closing.
#include "table/WinEffectLayer.h"

#include "core/MusicUtility.h"
#include "engine/actions/Actions.h"
#include "engine/animation/SamAnimation.h"
#include "engine/animation/SamAnimationNode.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "table/GameTouchConfig.h"
#include "table/ResultNumber.h"
#include "toolkit/LayoutUtility.h"
#include "toolkit/MoneyUtility.h"

#include <array>
#include <climits>

namespace {

// Shows one win celebration and then removes itself. init prepares a dimmed, hidden layer and
// starts the closing timer; setLayerEffectType fills container_ and plays the sounds. play must
// come after it, because the light's size and the choice of stars depend on type_. The light's
// last action calls lightSettled, which adds the stars. The timer or the end of a touch calls
// close, which sets container_ to null, and setLayerEffectType and play check for that.
constexpr engine::Color4B kCelebrationDim{0, 0, 0, 128};
/// Long enough to read the win; the next round's cards must not wait on it.
constexpr double kCelebrationSeconds = 2.5;
constexpr const char* kCloseTimer = "WinEffectLayer.close";

// Design points before the bonus halves are added.
constexpr engine::Point kRibbonPoint{216, 128};
constexpr engine::Point kCelebrationWordPoint{216, 148};
constexpr engine::Point kPeachPoint{273.5, 168};
// An arch mirrored about x = 221: 145 and 297 are both 76 away from it, 181 and 261 both 40.
constexpr std::array<engine::Point, 5> kDragonStars{{
    {145, 185.5},
    {181, 206.5},
    {221, 219},
    {261, 206.5},
    {297, 185.5},
}};
constexpr double kMoneyX = 216;
constexpr double kMoneyY = 83;

constexpr const char* kLightAnimation = "flarebox/effect/effect_light.sam";
constexpr const char* kLightStart = "start";
constexpr const char* kLightShine = "play";
constexpr double kLightStartScale = 0.1;
constexpr double kLightGrowSeconds = 0.4;
constexpr double kLightSettleSeconds = 0.2;
constexpr const char* kStars = "particle/ani_star/ani_star.plist";
constexpr const char* kWeakStars = "particle/ani_star_weak/ani_star_weak.plist";

/// The plain win and the blackjack celebrate smaller than the rare wins.
bool isModestWin(ResultSet::ResultType type)
{
    return type == ResultSet::kWin || type == ResultSet::kBlackjack;
}

} // namespace

WinEffectLayer::~WinEffectLayer()
{
    // Each play that created a light recorded one path, so each of them is unloaded once.
    for (const std::string& path : loadedAnimations_)
        engine::SamAnimationCache::getInstance()->unload(path);
}

bool WinEffectLayer::init()
{
    if (!engine::LayerColor::init()) return false;
    setCascadeOpacityEnabled(true);
    bonusWidth_ = LayoutUtility::nScreen_Bonus_Width;
    bonusHeight_ = LayoutUtility::nScreen_Bonus_Height;
    // The lowest z order keeps the dimming behind container_ and all it holds.
    if (auto* dim = engine::LayerColor::create(kCelebrationDim)) addChild(dim, INT_MIN);
    container_ = engine::Node::create();
    addChild(container_);
    // The time runs from init, not from play, so any delay before play shortens what the user
    // sees.
    scheduleOnce(
        kCloseTimer, [this](double elapsed) { close(static_cast<float>(elapsed)); }, kCelebrationSeconds);
    setVisible(false);
    setTouchPriority(GameTouchConfig::WINEFFECTLAYER_TOUCH_PRORITY);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void WinEffectLayer::setLayerEffectType(ResultSet::ResultType type, std::int64_t money)
{
    type_ = type;
    if (!container_) return;
    // Half the extra screen size goes on each side, which keeps the design centred: a bonus width
    // of 88 moves the word from x 216 to 260.
    const engine::Point bonus{bonusWidth_ / 2, bonusHeight_ / 2};
    auto addPicture = [this, bonus](const char* frame, engine::Point at) {
        // A missing frame drops only that picture; the rest of the celebration goes on.
        if (auto* picture = engine::Sprite::createWithSpriteFrameName(frame)) {
            picture->setPosition(bonus + at);
            container_->addChild(picture);
        }
    };

    switch (type) {
    case ResultSet::kWin:
        addPicture("ani_word_win.png", kCelebrationWordPoint);
        MusicUtility::playEffect("win.mp3");
        break;
    case ResultSet::kBlackjack:
        addPicture("ani_word_blackjack.png", kCelebrationWordPoint);
        addPicture("ani_peach.png", kPeachPoint);
        MusicUtility::playEffect("bj.mp3");
        break;
    case ResultSet::kFiveDragon:
        addPicture("ani_ribbon.png", kRibbonPoint);
        addPicture("ani_word_dragon.png", kCelebrationWordPoint);
        for (engine::Point star : kDragonStars)
            addPicture("ani_star_blue.png", star);
        MusicUtility::playEffect("5dragon.mp3");
        break;
    case ResultSet::kTripleSeven:
        addPicture("ani_ribbon.png", kRibbonPoint);
        addPicture("ani_word_777.png", kCelebrationWordPoint);
        MusicUtility::playEffect("777.mp3");
        MusicUtility::playEffect("applause.mp3");
        break;
    case ResultSet::kFlushStraight:
        addPicture("ani_ribbon.png", kRibbonPoint);
        addPicture("ani_word_sf.png", kCelebrationWordPoint);
        MusicUtility::playEffect("sf.mp3");
        MusicUtility::playEffect("applause.mp3");
        break;
    // Other result types add no picture and no sound, but the money below is still shown.
    default:
        break;
    }

    if (ResultNumber* number = ResultNumber::createWithMoney(true, MoneyUtility::getCurrencyString(money))) {
        number->setAnchorPoint(engine::Point{0.5, 0.5});
        number->setPosition(bonus.x + kMoneyX - number->getContentSizeWidth(), bonus.y + kMoneyY);
        container_->addChild(number);
    }
}

void WinEffectLayer::play()
{
    // Shown before the checks, so the word and money appear even when the light cannot be created.
    setVisible(true);
    if (!container_) return;
    auto* light = engine::SamAnimationNode::create(kLightAnimation, 0, nullptr);
    if (!light) return;
    // Recorded so that the destructor can unload it.
    loadedAnimations_.push_back(light->getFilePath());
    light->playSection(kLightStart);
    light->setScale(kLightStartScale);
    light->setPosition(engine::Point{bonusWidth_ / 2, bonusHeight_ / 2} + kCelebrationWordPoint);
    // Lowest z order inside the container, so the light stays behind the word and the money.
    container_->addChild(light, INT_MIN);

    const bool modest = isModestWin(type_);
    // The light overshoots and settles: from 0.1 to 1.1 in 0.4 s, then to 1.0 in 0.2 s, or 0.8 and
    // then 0.7 for a modest win. lightSettled therefore runs about 0.6 s after play.
    light->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kLightGrowSeconds, modest ? 0.8 : 1.1),
        engine::ScaleTo::create(kLightSettleSeconds, modest ? 0.7 : 1.0),
        engine::CallFuncN::create([this](engine::Node* node) { lightSettled(node); })));
}

void WinEffectLayer::lightSettled(engine::Node* light)
{
    // A missing particle file leaves the light alone.
    if (auto* stars = engine::ParticleSystem::create(isModestWin(type_) ? kWeakStars : kStars)) {
        stars->setPosition(engine::Point{bonusWidth_ / 2, bonusHeight_ / 2} + kCelebrationWordPoint);
        stars->setAnchorPoint(engine::Point{0.5, 0.5});
        // Added to the container rather than to the light, so the stars do not take on the light's
        // scale.
        container_->addChild(stars, INT_MIN);
    }
    // The callback hands over a plain node, and playSection needs the animation type.
    if (auto* animation = dynamic_cast<engine::SamAnimationNode*>(light)) animation->playSection(kLightShine);
}

void WinEffectLayer::close(float /*elapsed*/)
{
    // Removing the layer may release its last reference while this runs.
    engine::RefPtr<WinEffectLayer> keep(this);
    // A touch may close the layer before the timer fires; the timer must not call close again.
    unschedule(kCloseTimer);
    removeAllChildren();
    // The container was a child just removed, so the pointer may no longer be valid.
    container_ = nullptr;
    removeFromParent();
}

bool WinEffectLayer::ccTouchBegan(engine::Touch* /*touch*/)
{
    // Claiming each touch is what brings its end to ccTouchEnded, wherever on the screen it lies.
    return true;
}

void WinEffectLayer::ccTouchEnded(engine::Touch* /*touch*/)
{
    // close does not use the elapsed time, so 0 will do.
    close(0);
}
