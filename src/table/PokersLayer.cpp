/*
 * Deals, finds, splits and collects the cards on the table, with the batch node's children as the
 * one list of them: a card is looked up by the seat, hand and index it carries, and indexes count
 * from 1. A dealt card flies from the shoe to its place, turns face up there and writes its totals
 * to the score plate; a delayed step then reads that plate to decide whether to show a tip. In a
 * collection the cards slide off together, and the last of them triggers the acknowledgement or
 * the pending leave.
 */
#include "table/PokersLayer.h"

#include "core/NotificationNames.h"
#include "data/GameData.h"
#include "engine/actions/Actions.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "table/CardAcknowledgements.h"
#include "table/CardPlaces.h"
#include "table/GameLayer.h"
#include "table/GameTipsLayer.h"
#include "table/PokerCard.h"
#include "table/ScoreLayer.h"
#include "table/ScoreSet.h"
#include "toolkit/LayoutUtility.h"
#include "toolkit/QnSpriteBatchNode.h"

namespace {

/// Cards a table shows at most at once: a renderer's buffer size, not a limit.
constexpr std::size_t kCardBatchCapacity = 40;
// Indexed by hand: hand 0 has the higher order, so its cards draw over those of hand 1.
constexpr int kCardZOrderOfHand[] = {1, 0};
/// The batch draws above the split trails.
constexpr int kCardBatchZOrder = 1;

/// Where the collected cards gather, then the discard corner they slide to.
engine::Point collectGatherPoint()
{
    return card_places::centredOnTable({216, 168});
}
engine::Point collectDiscardPoint()
{
    return {25, LayoutUtility::nScreen_Bonus_Height / 2.0 + 234};
}

engine::Point halfwayBetween(engine::Point a, engine::Point b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

} // namespace

PokersLayer* PokersLayer::create()
{
    return engine::initAutoreleased<PokersLayer>([](PokersLayer& layer) { return layer.init(); });
}

PokersLayer::~PokersLayer()
{
    if (instance_ == this) instance_ = nullptr;
}

bool PokersLayer::init()
{
    if (!engine::Layer::init()) return false;
    setCascadeOpacityEnabled(true);
    // Without the sheet the layer still lives: every card operation then
    // finds no card and places none.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(card_places::kCardSheetPlist);
    batch_ = QnSpriteBatchNode::create(card_places::kCardSheetTexture, kCardBatchCapacity);
    if (batch_) {
        batch_->setCascadeOpacityEnabled(true);
        addChild(batch_, kCardBatchZOrder);
    }
    instance_ = this;
    return true;
}

// Returns a separate list, so callers may reorder or remove cards while walking it. Cards already
// being collected are included until they remove themselves.
std::vector<PokerCard*> PokersLayer::cards() const
{
    std::vector<PokerCard*> found;
    if (!batch_) return found;
    for (engine::Node* child : batch_->getChildren()) {
        if (auto* card = dynamic_cast<PokerCard*>(child)) found.push_back(card);
    }
    return found;
}

PokerCard* PokersLayer::findCard(int seat, int hand, int index) const
{
    for (PokerCard* card : cards()) {
        if (card->getPlayerPos() == seat && card->getCardSet() == hand && card->getCardIndex() == index)
            return card;
    }
    return nullptr;
}

int PokersLayer::countCards(int seat, int hand) const
{
    int count = 0;
    for (const PokerCard* card : cards()) {
        if (card->getPlayerPos() == seat && card->getCardSet() == hand) ++count;
    }
    return count;
}

bool PokersLayer::addCard(PokerCard* card)
{
    if (!batch_ || !card) return false;
    batch_->addChild(card, kCardZOrderOfHand[card->getCardSet() == 0 ? 0 : 1]);
    return card->getParent() == batch_;
}

bool PokersLayer::userSeatKnown()
{
    const GameLayer* table = GameLayer::gameLayer();
    return table && GameData::isPlayerSeat(table->getMyPos());
}

engine::Point PokersLayer::getCardPosition(int seat, int index, int hand) const
{
    return card_places::cardPosition(seat, index, hand);
}

// The card has no parent yet, so the caller must pass it to addCard before the autorelease pool
// drops it.
PokerCard* PokersLayer::cardAtShoe(int seat, int hand, int index)
{
    PokerCard* card = PokerCard::createWithSpriteFrameName(PokerCard::kBackFrame);
    if (!card) return nullptr;
    card->setPosition(card_places::shoePoint());
    card->setRotation(kShoeRotation);
    card->setCardInfo(seat, hand, index);
    return card;
}

void PokersLayer::dellingCard(const std::string& code, int seat, int hand, int index, int largest,
                              int smallest)
{
    GameLayer* table = GameLayer::gameLayer();
    if (!table || !card_places::isCardPlace(seat, hand, index)) return;
    // Remembered even when no card can be made, because showGameTipsLayer reads it after the
    // delay. If a second deal comes before that, both delayed calls read the second one.
    lastDealt_ = {seat, hand, index, largest, smallest};

    PokerCard* card = cardAtShoe(seat, hand, index);
    if (card) {
        card->setLargestScore(largest);
        card->setSmallestScore(smallest);
        // Set before the flight so that checkPokerExist counts the card at once, while it still
        // shows its back.
        card->setGameColor(code);
        card->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(kDealSeconds, getCardPosition(seat, index, hand)),
                                  engine::RotateTo::create(kDealSeconds, 0)),
            engine::CallFunc::create([card, code] { card->turnCardToColor(code); })));
        addCard(card);
    }

    // A doubled hand gets its one card and no advice on what to do next.
    if (table->getWasClickDouble()) {
        table->setWasClickDouble(false);
        return;
    }
    engine::Action* advice =
        engine::Sequence::create(engine::DelayTime::create(kAdviceDelaySeconds),
                                 engine::CallFunc::create([this] { showGameTipsLayer(); }));
    advice->setTag(kAdviceActionTag);
    runAction(advice);
}

// The card keeps an empty code, so checkPokerExist stays false for its place until a code is
// given, and lastDealt_ does not change.
void PokersLayer::dellingDefaultCard(int seat, int hand, int index)
{
    if (!card_places::isCardPlace(seat, hand, index)) return;
    PokerCard* card = cardAtShoe(seat, hand, index);
    if (!card) return;
    card->runAction(
        engine::Spawn::create(engine::MoveTo::create(kDealSeconds, getCardPosition(seat, index, hand)),
                              engine::RotateTo::create(kDealSeconds, 0)));
    addCard(card);
}

PokerCard* PokersLayer::readPokerByIndex(int seat, int hand, int index)
{
    if (!userSeatKnown() || !card_places::isCardPlace(seat, hand, index)) return nullptr;
    // An existing card wins; otherwise a face-down one is put straight on its place, with no
    // flight.
    if (PokerCard* card = findCard(seat, hand, index)) return card;
    PokerCard* card = PokerCard::createWithSpriteFrameName(PokerCard::kBackFrame);
    if (!card) return nullptr;
    card->setCardInfo(seat, hand, index);
    card->setPosition(getCardPosition(seat, index, hand));
    return addCard(card) ? card : nullptr;
}

bool PokersLayer::checkPokerExist(int seat, int hand, int index) const
{
    if (!userSeatKnown()) return false;
    const PokerCard* card = findCard(seat, hand, index);
    return card && !card->getGameColor().empty();
}

// The middle follows the number of cards, not their indexes: two cards give the point between
// places 1 and 2, three give place 2, four the point between 2 and 3. Any other count, five
// included, uses place 3.
engine::Point PokersLayer::getCardSetMiddlePosition(int seat, int hand) const
{
    const auto at = [&](int index) { return getCardPosition(seat, index, hand); };
    engine::Point middle;
    switch (countCards(seat, hand)) {
    case 2:
        middle = halfwayBetween(at(1), at(2));
        break;
    case 3:
        middle = at(2);
        break;
    case 4:
        middle = halfwayBetween(at(2), at(3));
        break;
    default:
        middle = at(3);
        break;
    }
    return {middle.x, middle.y - 5};
}

void PokersLayer::splitPokersByPos(int seat)
{
    if (!GameData::isPlayerSeat(seat)) return;
    // A seat splits once a round; a second split would stack two first cards
    // in hand 1.
    if (countCards(seat, 1) > 0) return;
    // Both cards are found before either is renumbered: the second becomes card 1 of hand 0, which
    // is the place the first is looked up by.
    PokerCard* first = findCard(seat, 0, 1);
    PokerCard* second = findCard(seat, 0, 2);
    if (first) glideToSplitPlace(*first, seat, 1);
    if (second) glideToSplitPlace(*second, seat, 0);
}

void PokersLayer::glideToSplitPlace(PokerCard& card, int seat, int hand)
{
    // Seat, hand and index change before the glide starts, so lookups already find the card at its
    // new place while it moves.
    card.setCardInfo(seat, hand, 1);
    card.runAction(engine::MoveTo::create(kSplitSeconds, getCardPosition(seat, 1, hand)));
    if (card.getParent()) card.getParent()->reorderChild(&card, kUnderAllZ);
    PokerCard* moving = &card;
    card.runAction(engine::Repeat::create(
        engine::Sequence::create(engine::DelayTime::create(kSplitTrailInterval),
                                 engine::CallFunc::create([this, moving] { dropSplitTrail(*moving); })),
        kSplitTrailCount));
}

void PokersLayer::dropSplitTrail(const PokerCard& card)
{
    engine::Sprite* trail = engine::Sprite::createWithSpriteFrameName(PokerCard::kBackFrame);
    if (!trail) return;
    trail->setScale(PokerCard::kCardScale);
    trail->setOpacity(kSplitTrailOpacity);
    trail->setPosition(card.getPosition());
    // Trails are added to this layer, not to the batch, so cards() and the counts made from it do
    // not see them.
    addChild(trail, kUnderAllZ);
    trail->runAction(engine::Sequence::create(engine::FadeOut::create(kSplitTrailFadeSeconds),
                                              engine::RemoveSelf::create()));
}

void PokersLayer::allPokerCardBack()
{
    std::vector<PokerCard*> collecting;
    // The collected flag keeps a second call from restarting cards already on their way out.
    for (PokerCard* card : cards()) {
        if (!card->isCollected()) collecting.push_back(card);
    }
    for (std::size_t i = 0; i < collecting.size(); ++i) {
        PokerCard* card = collecting[i];
        card->setCollected();
        // A card still flying in would turn face up on arrival, mid-collection.
        card->stopAllActions();
        // Must come after stopAllActions, which would cancel it; it also widens a card that was
        // stopped half-narrowed.
        card->turnCardToBack();
        std::vector<engine::FiniteTimeAction*> steps{
            engine::DelayTime::create(kCollectRestSeconds),
            engine::Spawn::create(engine::MoveTo::create(kCollectSpinSeconds, collectGatherPoint()),
                                  engine::RotateBy::create(kCollectSpinSeconds, 360)),
            engine::Spawn::create(
                engine::EaseIn::create(engine::MoveTo::create(kCollectSlideSeconds, collectDiscardPoint()),
                                       kCollectSlideEaseRate),
                engine::RotateBy::create(kCollectSlideSeconds, kCollectSlideRotation),
                engine::ScaleTo::create(kCollectSlideSeconds, kCollectSlideScale))};
        // Only the last card carries the callback, so five cards report once; it stands before
        // RemoveSelf and runs while that card is still in the batch. With nothing to collect there
        // is no callback.
        if (i + 1 == collecting.size())
            steps.push_back(engine::CallFunc::create([this] { allPokerCardBackEnd(); }));
        steps.push_back(engine::RemoveSelf::create());
        card->runAction(engine::Sequence::create(steps));
    }
}

void PokersLayer::allPokerCardBackEnd()
{
    const GameLayer* table = GameLayer::gameLayer();
    if (!table) return;
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    // A pending leave is announced here, once the collection has finished, and takes the place of
    // the acknowledgement.
    switch (table->getGameLeaveType()) {
    case GameLayer::kLeaveToLobby:
        centre->postNotification(notification_names::NotifyGameBackToLobby);
        break;
    case GameLayer::kLeaveStandUp:
        centre->postNotification(notification_names::NotifyGameStandUp);
        break;
    case GameLayer::kLeaveChangeRoom:
        centre->postNotification(notification_names::NotifyGameChangeRoom);
        break;
    default:
        card_acknowledgements::sendCardsCollected();
        break;
    }
}

void PokersLayer::removeAllPokerCard()
{
    // Removes the cards at once, without the collection; split trails live on the layer and fade
    // by themselves.
    if (batch_) batch_->removeAllChildren();
}

void PokersLayer::showGameTipsLayer()
{
    GameLayer* table = GameLayer::gameLayer();
    if (!table) return;
    const LastDealt dealt = lastDealt_;
    // A user who stood up is no longer advised on the seat they left.
    if (!table->isMySeat(dealt.seat)) return;
    // Cards one and two bring no advice; with the five-card test below, only the third and fourth
    // can.
    if (dealt.cardCount < 3 || table->getTotalRound() > kLastAdvisedRound) return;
    ScoreLayer* scores = ScoreLayer::scoreLayer();
    // Asks without creating: a hand that has no plate gets no advice.
    const ScoreSet* plate = scores ? scores->readScoreSetByInfo(dealt.seat, dealt.hand, false) : nullptr;
    if (!plate) return;

    const int larger = plate->getBiggerScore();
    const int smaller = plate->getSmallerScore();
    if (larger > 21) return;
    // A 21 is advised on only with a third card and a second total: 21 with 11 goes on, 21 with 0
    // stops.
    if (larger == 21 && (!checkPokerExist(dealt.seat, dealt.hand, 3) || smaller == 0)) return;
    // Five cards that have not busted end the hand: there is nothing to advise.
    if (dealt.cardCount >= 5) return;

    // The old tip goes only once a new one is due, so two are not stacked; a return from the tests
    // above leaves an earlier tip in place.
    table->removeChildByTag(GameTipsLayer::kTipTag);
    if (GameTipsLayer* tip = GameTipsLayer::create(larger, smaller, dealt.seat, dealt.hand)) {
        table->addChild(tip, 0, GameTipsLayer::kTipTag);
    }
}
