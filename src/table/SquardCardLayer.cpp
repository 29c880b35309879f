/*
 * Plays the shuffle as a chain in which each stage starts the next: a repeating timer builds the
 * deck, one action sequence runs the cuts, a second timer sends the cards off, and a final delay
 * leads to the reply. The stages share deck_, which a cut reorders and sending empties from the
 * top. A run begins and ends with stopShuffle, which cancels any pending stage, so a restarted
 * shuffle cannot reply twice. The chain runs to its end even when no card could be drawn.
 */
#include "table/SquardCardLayer.h"

#include "core/MusicUtility.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Random48.h"
#include "table/CardAcknowledgements.h"
#include "table/CardPlaces.h"
#include "table/PokerCard.h"
#include "toolkit/LayoutUtility.h"
#include "toolkit/QnSpriteBatchNode.h"

#include <algorithm>

namespace {

constexpr const char* kShuffleBuildTimer = "shuffleBuild";
constexpr const char* kShuffleSendTimer = "shuffleSend";

/// The deck lies on its side, leaning back, narrowed by the perspective.
constexpr double kDeckRotation = 90;
constexpr double kDeckSkewY = -15;
constexpr double kDeckScaleX = 0.7;
constexpr double kDeckScaleY = 0.9;
/// A flying card straightens towards the shoe and shrinks into it.
constexpr double kShoeFlightRotation = 25;
constexpr double kShoeFlightSkewY = 15;
constexpr double kShoeFlightScale = 0.7;

/// The cut block starts within the lower cards and spans 10 to 24 cards, so
/// it always ends inside the deck.
constexpr int kCutStartChoices = 25;
constexpr int kCutLengthMin = 10;
constexpr int kCutLengthChoices = 15;

// The remainder stays below bound, which must not be zero: a bound of 15 gives at most 14.
int drawCutChoice(int bound)
{
    return engine::getDefaultRandom48().next31() % bound;
}

} // namespace

SquardCardLayer* SquardCardLayer::create()
{
    return engine::initAutoreleased<SquardCardLayer>([](SquardCardLayer& layer) { return layer.init(); });
}

bool SquardCardLayer::init()
{
    if (!engine::Layer::init()) return false;
    visibleSize_ = engine::Director::getInstance()->getVisibleSize();
    bonusWidth_ = LayoutUtility::nScreen_Bonus_Width;
    bonusHeight_ = LayoutUtility::nScreen_Bonus_Height;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(card_places::kCardSheetPlist);
    batch_ = QnSpriteBatchNode::create(card_places::kCardSheetTexture, kDeckSize);
    if (batch_) {
        batch_->setPosition(0, 0);
        addChild(batch_);
    }
    deck_.reserve(kDeckSize);
    return true;
}

engine::Point SquardCardLayer::deckPoint(int k) const
{
    // Card 0 lies 165 above half the bonus height, and card 75, the top one, 123.75 higher.
    return {visibleSize_.width / 2, bonusHeight_ / 2 + 165 + kCardRise * k};
}

void SquardCardLayer::stopShuffle()
{
    stopAllActions();
    unscheduleAllSelectors();
    // Cards in flight have already left deck_, so emptying the batch is what removes them.
    if (batch_) batch_->removeAllChildren();
    deck_.clear();
    placed_ = 0;
    shuffling_ = false;
}

void SquardCardLayer::startSendCard()
{
    stopShuffle();
    shuffling_ = true;
    schedule(
        kShuffleBuildTimer, [this](double) { buildStep(); }, kBuildInterval);
}

void SquardCardLayer::buildStep()
{
    // Two cards a step make 38 steps for 76 cards. The size check would also stop an odd deck from
    // overrunning.
    for (int i = 0; i < kCardsPerBuildStep && placed_ < kDeckSize; ++i) {
        const int k = placed_++;
        // The timeline runs on even without the sheet: the server still waits
        // for the reply.
        engine::Sprite* card = engine::Sprite::createWithSpriteFrameName(PokerCard::kBackFrame);
        if (card && batch_) {
            card->setPosition(deckPoint(k));
            card->setRotation(kDeckRotation);
            card->setSkewY(kDeckSkewY);
            card->setScale(kDeckScaleX, kDeckScaleY);
            batch_->addChild(card, k);
            // Only cards the batch accepted are kept, because cut and startSending reorder them as
            // its children.
            if (card->getParent() == batch_) deck_.emplace_back(card);
        }
        if (placed_ == kShuffleSoundCard) MusicUtility::playEffect("washCard.mp3");
    }
    if (placed_ < kDeckSize) return;

    // The timer must go before the cuts are queued, or its next tick would find the deck complete
    // and queue them again.
    unschedule(kShuffleBuildTimer);
    std::vector<engine::FiniteTimeAction*> steps;
    for (int i = 0; i < kCutCount; ++i) {
        // The cuts fall at 0, 0.45 and 0.9 s and sending starts at 1.35 s. A cut moves for 0.315 s
        // at most, so the cards are at rest before the next step.
        if (i > 0) steps.push_back(engine::DelayTime::create(kCutInterval));
        steps.push_back(engine::CallFunc::create([this] { cut(); }));
    }
    steps.push_back(engine::DelayTime::create(kCutInterval));
    steps.push_back(engine::CallFunc::create([this] { startSending(); }));
    runAction(engine::Sequence::create(steps));
}

void SquardCardLayer::cut()
{
    // The deck is sorted bottom first, so a card's z-order is its place.
    const int start = drawCutChoice(kCutStartChoices);
    const int length = kCutLengthMin + drawCutChoice(kCutLengthChoices);
    const int count = static_cast<int>(deck_.size());
    // Cards below start stay put. With start 5 and length 10, cards 5 to 14 go to places 66 to 75,
    // and cards 15 to 75 drop to places 5 to 65.
    for (int i = start; i < count; ++i) {
        engine::Sprite* card = deck_[static_cast<std::size_t>(i)].get();
        if (i < start + length) {
            // Out to the side, up over the rest, and back in on top.
            const int place = kDeckSize - start - length + i;
            const engine::Point onTop = deckPoint(place);
            const engine::Point aside{onTop.x + kCutSideDistance, 0};
            card->runAction(
                engine::Sequence::create(engine::MoveBy::create(kCutSideSeconds, {kCutSideDistance, 0}),
                                         engine::MoveTo::create(kCutLiftSeconds, {aside.x, onTop.y}),
                                         engine::MoveTo::create(kCutSideSeconds, onTop)));
            batch_->reorderChild(card, place);
        } else {
            const int place = i - length;
            card->runAction(engine::MoveTo::create(kCutSideSeconds, deckPoint(place)));
            batch_->reorderChild(card, place);
        }
    }
    // The next cut takes a card's index for its place, so the vector must follow the new z-orders
    // before this one returns.
    std::stable_sort(deck_.begin(), deck_.end(),
                     [](const auto& a, const auto& b) { return a->getZOrder() < b->getZOrder(); });
}

void SquardCardLayer::startSending()
{
    // Equal z-orders no longer tell a card's place, so no cut may run after this.
    for (const auto& card : deck_)
        batch_->reorderChild(card.get(), 0);
    MusicUtility::playEffect("sendCard.mp3");
    sendStep();
    // An empty deck has already queued finish in the call above; a timer here would queue it a
    // second time.
    if (!deck_.empty())
        schedule(
            kShuffleSendTimer, [this](double) { sendStep(); }, kSendInterval);
}

void SquardCardLayer::sendStep()
{
    const engine::Point shoe{bonusWidth_ + 401, bonusHeight_ / 2 + 226};
    for (int i = 0; i < kCardsPerSend && !deck_.empty(); ++i) {
        // This copy keeps the card referenced after pop_back drops the deck's own reference.
        engine::RefPtr<engine::Sprite> card = deck_.back();
        deck_.pop_back();
        // Rotation and skew are relative, scale is absolute: rotation goes from 90 to 115, the
        // skew from -15 to 0, and both scales end at 0.7.
        card->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(kSendFlightSeconds, shoe),
                                  engine::RotateBy::create(kSendFlightSeconds, kShoeFlightRotation),
                                  engine::ScaleTo::create(kSendFlightSeconds, kShoeFlightScale),
                                  engine::SkewBy::create(kSendFlightSeconds, 0, kShoeFlightSkewY)),
            engine::RemoveSelf::create()));
    }
    if (!deck_.empty()) return;
    // Stopping the timer here keeps later ticks from queuing finish again.
    unschedule(kShuffleSendTimer);
    // The last cards are still in flight.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSendFlightSeconds),
                                       engine::CallFunc::create([this] { finish(); })));
}

void SquardCardLayer::finish()
{
    // The state is cleared before the reply, so a new shuffle started in response would not be
    // wiped by this one.
    stopShuffle();
    card_acknowledgements::sendShuffleShown();
}
