/*
 * Turns a card over by narrowing it to nothing, swapping its picture at that moment and widening
 * it again. A face-up turn ends by writing the card's own totals to the score plate of its hand,
 * so seat, hand, index and totals must be set before the turn ends. setGameColor changes the code
 * alone, while showBack and setCardColor change code and picture together.
 */
#include "table/PokerCard.h"

#include "core/MusicUtility.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "table/CardPlaces.h"
#include "table/GameLayer.h"
#include "table/HandScoreWord.h"
#include "table/ScoreLayer.h"
#include "table/ScoreSet.h"

PokerCard* PokerCard::createWithSpriteFrameName(const std::string& frameName)
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (!frame) return nullptr;
    return engine::initAutoreleased<PokerCard>([frame](PokerCard& card) {
        if (!card.initWithSpriteFrame(frame)) return false;
        card.setScale(kCardScale);
        return true;
    });
}

bool PokerCard::isCardCode(const std::string& code)
{
    return code.size() >= 2 && code != "-1";
}

void PokerCard::setCardIndex(int index)
{
    index_ = index;
    setScale(kCardScale);
}

void PokerCard::setCardInfo(int seat, int hand, int index)
{
    seat_ = seat;
    hand_ = hand;
    index_ = index;
}

void PokerCard::runTurn(engine::FiniteTimeAction* atHalfway, engine::FiniteTimeAction* atEnd)
{
    // A later turn replaces one still running, so the card never ends narrowed.
    stopActionByTag(kTurnActionTag);
    // Only the width moves. The last step names the full scale for both axes, which also restores
    // a card caught mid-turn.
    std::vector<engine::FiniteTimeAction*> steps{
        engine::ScaleTo::create(kHalfTurnSeconds, 0, kCardScale), atHalfway,
        engine::ScaleTo::create(kHalfTurnSeconds, kCardScale, kCardScale)};
    if (atEnd) steps.push_back(atEnd);
    engine::Action* turn = engine::Sequence::create(steps);
    turn->setTag(kTurnActionTag);
    runAction(turn);
}

// With a code such as "-1" the card still narrows and widens, keeping its picture, and its totals
// still reach the plate.
void PokerCard::turnCardToColor(const std::string& code)
{
    if (!GameLayer::gameLayer()) return;
    MusicUtility::playEffect("turnCard.mp3");
    runTurn(engine::CallFunc::create([this, code] { setCardColor(code); }),
            engine::CallFunc::create([this] { refreshScore(); }));
}

void PokerCard::turnCardToBack()
{
    runTurn(engine::CallFunc::create([this] { showBack(); }), nullptr);
}

void PokerCard::showBack()
{
    code_.clear();
    setDisplayFrameWithName(kBackFrame);
}

void PokerCard::setCardColor(const std::string& code)
{
    if (!isCardCode(code)) return;
    code_ = code;
    setDisplayFrameWithName(code + ".png");
}

void PokerCard::refreshScore()
{
    ScoreLayer* scores = ScoreLayer::scoreLayer();
    if (!scores) return;
    ScoreSet* plate = scores->readScoreSetByInfo(seat_, hand_, true);
    if (!plate) return;
    // The totals are kept under a word too: a stand later shows the larger one.
    plate->setScore(largest_, smallest_);
    // Must follow setScore, so that the word is what the plate shows last; without a word the
    // totals remain.
    if (const auto word = handScoreWord(seat_, index_, largest_, card_places::seatHasSplit(seat_)))
        plate->setScoreString(*word);
}
