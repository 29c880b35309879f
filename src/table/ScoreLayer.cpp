// The score plates: where each hand's plate stands, finding and making them, splitting a seat's plate.
#include "table/ScoreLayer.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/GameData.h"
#include "engine/actions/Actions.h"
#include "table/GameLayer.h"
#include "table/HandPlace.h"
#include "table/ScoreSet.h"
#include "toolkit/LayoutUtility.h"

#include <array>

namespace {

/// The split plates slide apart while the split cards do.
constexpr double kSplitMoveSeconds = 0.6;

/// Design points before the bonus halves are added.
struct SeatPoints {
    // Used while the seat has not split, for every hand number.
    engine::Point single;
    engine::Point splitFirst;
    engine::Point splitSecond;
};
// Indexed by seat, 0 to 2. Seat 0 stands furthest right, and a split seat's second hand goes to
// the left of its first.
constexpr std::array<SeatPoints, 3> kSeatPoints{{
    {{350, 133.5}, {364, 135}, {306, 142.5}},
    {{209, 125}, {220, 122.5}, {161, 130}},
    {{64, 133.5}, {81, 135}, {23, 142.5}},
}};
constexpr engine::Point kDealerPoint{204, 202.5};

// False for the dealer and for any other seat outside the players, which keeps the index below in
// range.
bool isSplit(int seat)
{
    if (!GameData::isPlayerSeat(seat) || !GameGlobal::dataModal) return false;
    const GameData* data = GameGlobal::dataModal->gameData();
    return data && data->splitFlags[static_cast<std::size_t>(seat)];
}

} // namespace

ScoreLayer::~ScoreLayer()
{
    // A newer layer may have taken the slot since; only the current holder clears it.
    if (instance_ == this) instance_ = nullptr;
}

bool ScoreLayer::init()
{
    if (!engine::LayerColor::init()) return false;
    setCascadeOpacityEnabled(true);
    container_ = engine::Node::create();
    addChild(container_);
    instance_ = this;
    return true;
}

engine::Point ScoreLayer::getScorePosition(int seat, int hand) const
{
    if (!GameLayer::gameLayer()) return {};
    engine::Point point = kDealerPoint;
    if (GameData::isPlayerSeat(seat)) {
        const SeatPoints& points = kSeatPoints[static_cast<std::size_t>(seat)];
        // Seat 0 without a split gives (350, 133.5); split, hand 1 gives (306, 142.5).
        point = !isSplit(seat) ? points.single : hand == 0 ? points.splitFirst : points.splitSecond;
    }
    // Half the extra screen size keeps the points centred: 40 spare points of width move x from
    // 350 to 370.
    return {LayoutUtility::nScreen_Bonus_Width / 2 + point.x,
            LayoutUtility::nScreen_Bonus_Height / 2 + point.y};
}

ScoreSet* ScoreLayer::readScoreSetByInfo(int seat, int hand, bool create)
{
    ScoreSet* found = nullptr;
    for (engine::Node* child : container_->getChildren()) {
        auto* set = dynamic_cast<ScoreSet*>(child);
        if (set && set->getPlayerPos() == seat && set->getScoreIdx() == hand) found = set;
    }
    if (found || !create) return found;
    // Checked only before creating, so a lookup with a bad seat simply finds nothing.
    if (!hand_place::isHandOnTable(seat, hand)) return nullptr;

    ScoreSet* set = ScoreSet::create();
    if (!set) return nullptr;
    set->setScoreInfo(seat, hand);
    set->setPosition(getScorePosition(seat, hand));
    container_->addChild(set);
    return set;
}

void ScoreLayer::splitScoreByPos(int seat)
{
    ScoreSet* last = nullptr;
    for (engine::Node* child : container_->getChildren()) {
        auto* set = dynamic_cast<ScoreSet*>(child);
        if (!set || set->getPlayerPos() != seat) continue;
        // Ends a turn jump or a pending stand delay, which would otherwise disturb the slide or
        // the new total.
        set->stopAllActions();
        last = set;
    }
    if (!last) return;

    // A pair of aces shows 2/12: each ace alone counts 1.
    const int half =
        last->getBiggerScore() == 12 && last->getSmallerScore() != 0 ? 1 : last->getBiggerScore() / 2;
    // Two eights at 16 give 8 each, two sixes at 12 with no smaller total give 6 each, and aces at
    // 2/12 give 1.
    ScoreSet* second = ScoreSet::create();
    if (!second) return;
    second->setScoreInfo(seat, 1);
    second->setScore(half, 0);
    // Starts on top of the first plate, so the two seem to part.
    second->setPosition(last->getPosition());
    container_->addChild(second);
    last->setScore(half, 0);

    // The seat's split flag must already be up, or both targets are the single point.
    second->runAction(engine::MoveTo::create(kSplitMoveSeconds, getScorePosition(seat, 1)));
    last->runAction(engine::MoveTo::create(kSplitMoveSeconds, getScorePosition(seat, 0)));
}

void ScoreLayer::removeAllScoreSet()
{
    container_->removeAllChildren();
}
