// The result mark: its parts from the result, and the animation of each kind of result.
#include "table/ResultSet.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/MusicUtility.h"
#include "data/GameData.h"
#include "engine/actions/Actions.h"
#include "engine/animation/SamAnimation.h"
#include "engine/animation/SamAnimationNode.h"
#include "engine/render/Sprite.h"
#include "table/ResultNumber.h"
#include "toolkit/MoneyUtility.h"

#include <array>
#include <climits>

namespace {

enum class MarkPart { Word = 1, Number = 2 };

int markTag(MarkPart part)
{
    return static_cast<int>(part);
}

/// The word picture of each result type, by its value.
constexpr std::array<const char*, 10> kWordFrames{
    "ani_word_lose.png", "ani_word_bust.png",          "ani_word_surrend.png", "ani_word_draw.png",
    "ani_word_win.png",  "ani_word_blackjack.png",     "ani_word_dragon.png",  "ani_word_777.png",
    "ani_word_sf.png",   "ani_word_insurance_win.png",
};
constexpr engine::Point kMarkWordPoint{0, -3};
/// Win words are drawn large and shown at half size, as are the won amounts.
constexpr double kWinScale = 0.5;
/// The money stands this far above the word's centre.
constexpr double kNumberY = 37.5;

// A loss rises into place while it fades in.
constexpr double kRiseDistance = 30;
constexpr double kRiseSeconds = 0.5;
// A plain win fades in and stays; a flashed one (insurance) shows for a second.
constexpr double kWinFadeSeconds = 0.5;
constexpr double kFlashInSeconds = 0.3;
constexpr double kFlashHoldSeconds = 0.4;
constexpr double kFlashOutSeconds = 0.3;
// A big win lands: it starts large, overshoots small, then settles.
constexpr double kBounceStartScale = 2.0;
constexpr double kBounceSmallScale = 0.8;
constexpr double kBounceSmallSeconds = 0.2;
constexpr double kBounceSettleSeconds = 0.15;

// The sparkles are strewn around the word's 66 x 28 area, widened by half and doubled in height.
constexpr float kSparkleMin = 20;
constexpr float kSparkleMax = 40;
constexpr double kSparkleLeft = -49.5;
constexpr float kSparkleWidth = 99;
constexpr float kSparkleHeight = 56;
constexpr double kSparkleBottom = -28;
constexpr float kSparkleMinSeconds = 1;
constexpr float kSparkleMaxSeconds = 3;
constexpr float kSparkleMinBlinks = 2;
constexpr float kSparkleMaxBlinks = 10;
constexpr double kSparkleFadeSeconds = 0.5;
constexpr const char* kSparkleFrame = "ani_light.png";

constexpr const char* kBurstAnimation = "flarebox/effect/effect_die.sam";
constexpr const char* kBurstSection = "play";
constexpr const char* kBurstSound = "burst.mp3";

bool hasWordPicture(int type)
{
    return type >= 0 && type < static_cast<int>(kWordFrames.size());
}

std::int64_t currentBet(int seat)
{
    if (!GameData::isPlayerSeat(seat) || !GameGlobal::dataModal) return 0;
    const GameData* data = GameGlobal::dataModal->gameData();
    return data ? data->seatBets[static_cast<std::size_t>(seat)] : 0;
}

/// Moves the node down by the rise and hides it; after `delay` it rises back while fading in.
void riseIntoPlace(engine::Node& node, double delay)
{
    node.setPositionY(node.getPositionY() - kRiseDistance);
    node.setOpacity(0);
    engine::FiniteTimeAction* rise = engine::Spawn::create(
        engine::FadeIn::create(kRiseSeconds), engine::MoveBy::create(kRiseSeconds, {0, kRiseDistance}));
    node.runAction(engine::Sequence::create(engine::DelayTime::create(delay), rise));
}

} // namespace

ResultSet::~ResultSet()
{
    for (const std::string& path : loadedAnimations_)
        engine::SamAnimationCache::getInstance()->unload(path);
}

bool ResultSet::init()
{
    if (!engine::LayerColor::init()) return false;
    setCascadeOpacityEnabled(true);
    engine::Node* word = engine::Node::create();
    word->setCascadeOpacityEnabled(true);
    addChild(word, 0, markTag(MarkPart::Word));
    return true;
}

engine::Node* ResultSet::getWordNode() const
{
    return getChildByTag(markTag(MarkPart::Word));
}

ResultNumber* ResultSet::getNumber() const
{
    return dynamic_cast<ResultNumber*>(getChildByTag(markTag(MarkPart::Number)));
}

void ResultSet::setResultInfo(ResultType type, int seat, int hand, std::int64_t money, float delay)
{
    type_ = type;
    seat_ = seat;
    hand_ = hand;
    delay_ = delay;
    if (seat == GameData::kDealerSeat) {
        isWin_ = money != 0;
        money_ = 0;
    } else if (money != 0) {
        isWin_ = true;
        money_ = money;
    } else {
        // The server sends no amount for a lost hand: the stake is what was lost.
        isWin_ = false;
        money_ = currentBet(seat);
    }

    engine::Node* word = getWordNode();
    if (word) word->removeAllChildren();
    if (word && hasWordPicture(type)) {
        if (auto* picture =
                engine::Sprite::createWithSpriteFrameName(kWordFrames[static_cast<std::size_t>(type)])) {
            picture->setPosition(kMarkWordPoint);
            if (type >= kWin) picture->setScale(kWinScale);
            word->addChild(picture);
        }
    }

    if (ResultNumber* old = getNumber()) removeChild(old);
    if (!GameData::isPlayerSeat(seat)) return;
    if (ResultNumber* number =
            ResultNumber::createWithMoney(isWin_, MoneyUtility::getCurrencyString(money_))) {
        number->setCascadeOpacityEnabled(true);
        number->setPosition(-number->getContentSizeWidth() * 0.5, kNumberY);
        if (isWin_) number->setScale(kWinScale);
        addChild(number, 1, markTag(MarkPart::Number));
    }
}

void ResultSet::play(bool flash)
{
    if (!isWin_) {
        playLoss();
        return;
    }
    switch (type_) {
    case kSurrender:
    case kPush:
    case kWin:
    case kInsurance:
        playWinWord(flash);
        break;
    case kBlackjack:
    case kFiveDragon:
    case kTripleSeven:
    case kFlushStraight:
        playBigWin();
        break;
    default:
        // A won loss or bust has no animation of its own: it shows as built.
        break;
    }
}

void ResultSet::playLoss()
{
    if (engine::Node* word = getWordNode()) riseIntoPlace(*word, delay_);
    if (ResultNumber* number = getNumber()) riseIntoPlace(*number, 0);
    if (type_ != kBust) return;
    if (delay_ > 0) {
        // Timed to the word's appearance.
        runAction(engine::Sequence::create(engine::DelayTime::create(delay_),
                                           engine::CallFunc::create([this] { burstAnimation(); })));
    } else {
        burstAnimation();
    }
}

void ResultSet::playWinWord(bool flash)
{
    if (engine::Node* word = getWordNode()) {
        word->setOpacity(0);
        if (flash) {
            word->runAction(engine::Sequence::create(
                engine::FadeIn::create(kFlashInSeconds), engine::DelayTime::create(kFlashHoldSeconds),
                engine::FadeOut::create(kFlashOutSeconds), engine::RemoveSelf::create()));
        } else {
            word->runAction(engine::FadeIn::create(kWinFadeSeconds));
        }
    }
    ResultNumber* number = getNumber();
    if (!number) return;
    if (type_ == kWin) {
        number->setOpacity(0);
        number->runAction(engine::FadeIn::create(kWinFadeSeconds));
    } else {
        // A push, a surrender or an insurance shows no money here: the chips tell it.
        number->setVisible(false);
    }
}

void ResultSet::playBigWin()
{
    engine::Node* word = getWordNode();
    if (!word) return;
    word->setScale(kBounceStartScale);
    word->runAction(engine::Sequence::create(engine::ScaleTo::create(kBounceSmallSeconds, kBounceSmallScale),
                                             engine::ScaleTo::create(kBounceSettleSeconds, 1.0),
                                             engine::CallFunc::create([this] { starSpreadingAnimation(); })));
}

void ResultSet::starSpreadingAnimation()
{
    const float count = MoneyUtility::randomFloat(kSparkleMin, kSparkleMax);
    for (int i = 0; static_cast<float>(i) < count; ++i) {
        // Drawn in this order whether or not the picture exists, so a seeded run stays the same.
        const double x = kSparkleLeft + MoneyUtility::randomFloat(0, kSparkleWidth);
        const double y = MoneyUtility::randomFloat(0, kSparkleHeight) + kSparkleBottom;
        const float seconds = MoneyUtility::randomFloat(kSparkleMinSeconds, kSparkleMaxSeconds);
        const auto blinks = static_cast<int>(MoneyUtility::randomFloat(kSparkleMinBlinks, kSparkleMaxBlinks));
        engine::Sprite* sparkle = engine::Sprite::createWithSpriteFrameName(kSparkleFrame);
        if (!sparkle) continue;
        sparkle->setAnchorPoint(engine::Point{0, 0});
        sparkle->setPosition(x, y);
        sparkle->runAction(engine::Sequence::create(engine::Blink::create(seconds, blinks),
                                                    engine::FadeOut::create(kSparkleFadeSeconds),
                                                    engine::RemoveSelf::create()));
        addChild(sparkle, INT_MIN);
    }
}

void ResultSet::burstAnimation()
{
    if (auto* burst = engine::SamAnimationNode::create(kBurstAnimation, 0, nullptr)) {
        loadedAnimations_.push_back(burst->getFilePath());
        burst->playSection(kBurstSection);
        addChild(burst);
    }
    MusicUtility::playEffect(kBurstSound);
}
