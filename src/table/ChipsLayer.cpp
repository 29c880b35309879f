/*
 * Keeps the chip stacks in one container and animates them between seats, dealer and table edge.
 * Public calls find stacks by seat, hand and sometimes type, then start action sequences that
 * finish later, so a call returns while its stacks are still on the felt and can still be found.
 * Callbacks look up the live layer or table when they run instead of holding a pointer to it.
 * Positions depend on the split flags in the shared game data, and a won insurance ends by
 * releasing the table's command engine after a delay.
 */
#include "table/ChipsLayer.h"

#include "table/ChipMoney.h"
#include "table/GameLayer.h"
#include "table/Player.h"
#include "table/PlayersLayer.h"
#include "table/PokersLayer.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/MusicUtility.h"
#include "core/NotificationNames.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "toolkit/LayoutUtility.h"

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"

#include <string_view>

namespace {

constexpr int kThrownChipZOrder = 9;
constexpr int kReadChipZOrder = 0;
constexpr int kChipsDealerSeat = 3;
/// An insurance stake stands this far above its seat's hand-0 stake.
constexpr double kInsuranceStakeRise = 78;

/// A stack flying onto another stack, or away to a seat, the dealer or a drain.
constexpr double kChipFlightSeconds = 0.5;
/// A settled hand's stack waits for the dealer's payout to land on it.
constexpr double kChipSettleWaitSeconds = 0.5;
/// The two halves of a split stake slide apart.
constexpr double kChipSplitSlideSeconds = 0.6;
/// The insurance stake waits for its payout to land on it.
constexpr double kInsuranceStakeWaitSeconds = 0.5;
constexpr double kSurrenderChipsToDealerSeconds = 0.8;
constexpr double kSurrenderChipsToSeatSeconds = 0.4;
constexpr double kSurrenderChipsFadeSeconds = 0.2;

constexpr const char* kChipSound = "chipone.mp3";

/// The top-edge centre of the design area: insurance payouts appear there
/// as it is, lost insurance leaves there with the bonus added.
constexpr engine::Point kInsuranceChipsPoint{216, 288};

struct ChipStackPoints {
    engine::Point single;
    engine::Point splitFirst;
    engine::Point splitSecond;
};

// Per player seat, in the 432 x 288 design space before the bonus is added.
constexpr ChipStackPoints kSeatChipStackPoints[] = {
    {{357, 118}, {373.5, 119}, {313, 126}},
    {{218.5, 108}, {230, 108}, {169.5, 114.3}},
    {{78.5, 118}, {91, 119}, {31, 126}},
};

// Half of the extra width and height. With a bonus of 48 by 0, a design point at x 357 moves to
// 381 and keeps its height.
engine::Point chipsHalfBonus()
{
    return {LayoutUtility::nScreen_Bonus_Width / 2.0, LayoutUtility::nScreen_Bonus_Height / 2.0};
}

engine::Size chipsVisibleSize()
{
    return engine::Director::getInstance()->getVisibleSize();
}

// The seat must be checked before the flag is read, since it is used directly as an index into
// splitFlags.
bool chipsSeatHasSplit(int seat)
{
    if (!GameData::isPlayerSeat(seat) || !GameGlobal::dataModal) return false;
    const GameData* data = GameGlobal::dataModal->gameData();
    return data && data->splitFlags[static_cast<std::size_t>(seat)];
}

/// A seat's box (or the dealer's place, seat 3) in the seats layer; (0, 0) without one.
engine::Point chipsSeatPoint(int seat)
{
    const PlayersLayer* seats = PlayersLayer::playersLayer();
    return seats ? seats->getPlayerPointByPos(seat) : engine::Point{};
}

// Makes an action step that acts on whichever node runs the sequence; a node that is not a ChipSet
// is left alone.
engine::CallFuncN* stripToChip()
{
    return engine::CallFuncN::create([](engine::Node* node) {
        if (auto* set = dynamic_cast<ChipSet*>(node)) set->removeUnusedPart();
    });
}

engine::CallFunc* refreshSeatChips(int seat)
{
    // Captures the seat number alone and asks for the layer when the step runs, so a layer
    // destroyed in the meantime is simply not notified.
    return engine::CallFunc::create([seat] {
        if (ChipsLayer* layer = ChipsLayer::chipsLayer()) layer->notifyRefreshPlayerChips(nullptr, seat);
    });
}

/// Lets the table's command engine take its next message.
void chipsReleaseEngine()
{
    if (GameLayer* table = GameLayer::gameLayer()) table->busydone();
}

} // namespace

ChipsLayer* ChipsLayer::create()
{
    auto* layer = engine::makeAutoreleased<ChipsLayer>();
    return layer->init() ? layer : nullptr;
}

ChipsLayer::~ChipsLayer()
{
    // A newer layer may already have registered itself; destroying the older one must not clear
    // that registration.
    if (instance_ == this) instance_ = nullptr;
}

bool ChipsLayer::init()
{
    if (!initWithColor(engine::Color4B{255, 255, 255, 255}, 0, 0)) return false;
    setCascadeOpacityEnabled(true);
    container_ = engine::Node::create();
    container_->setCascadeOpacityEnabled(true);
    addChild(container_);
    // Registered last, so chipsLayer() does not hand out a layer whose container is still missing.
    instance_ = this;
    return true;
}

engine::Point ChipsLayer::getChipPosition(int seat, int index) const
{
    if (!GameLayer::gameLayer()) return {};
    if (!GameData::isPlayerSeat(seat)) {
        const engine::Size visible = chipsVisibleSize();
        // Any seat that is not a player's gets a point 25 left of the middle of the top edge. It
        // is taken from the visible size, so no bonus is added.
        return {visible.width / 2 - 25, visible.height};
    }
    const ChipStackPoints& points = kSeatChipStackPoints[seat];
    engine::Point point = points.single;
    // The hand matters only after a split, when any index other than 0 means the second hand.
    // Before it, both hands of a seat share one point.
    if (chipsSeatHasSplit(seat)) point = index == 0 ? points.splitFirst : points.splitSecond;
    return point + chipsHalfBonus();
}

std::vector<ChipSet*> ChipsLayer::chipSets() const
{
    std::vector<ChipSet*> sets;
    // The result is a separate list, so it stays unchanged if the container gains or loses stacks
    // afterwards. It holds plain pointers and does not keep the stacks alive.
    for (engine::Node* child : container_->getChildren()) {
        if (auto* set = dynamic_cast<ChipSet*>(child)) sets.push_back(set);
    }
    return sets;
}

ChipSet* ChipsLayer::findLast(const std::function<bool(const ChipSet&)>& matches) const
{
    const std::vector<engine::Node*>& children = container_->getChildren();
    // Scans from the back of the child list, so among several matches the one latest in that order
    // wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* set = dynamic_cast<ChipSet*>(*it);
        if (set && matches(*set)) return set;
    }
    return nullptr;
}

ChipSet* ChipsLayer::addChipSet(engine::Point position, int seat, ChipSet::ChipType type, std::int64_t money,
                                int index, int zOrder)
{
    ChipSet* set = ChipSet::create();
    if (!set) return nullptr;
    set->setPosition(position);
    // Filled in before it joins the container, so a lookup does not meet a stack without its seat
    // and type.
    set->setChipsInfo(seat, type, money, index);
    container_->addChild(set, zOrder);
    return set;
}

void ChipsLayer::flyAway(ChipSet* set, engine::Point point, double seconds)
{
    // The stack stays in the container until the flight ends, so lookups by seat and hand can
    // still return it on the way.
    set->runAction(engine::Sequence::create(stripToChip(), engine::MoveTo::create(seconds, point),
                                            engine::RemoveSelf::create()));
}

void ChipsLayer::throwChip(int seat, int index, std::int64_t money, ChipSet::ChipType type, int toSeat,
                           int toIndex)
{
    GameLayer* table = GameLayer::gameLayer();
    if (!table) return;

    std::int64_t old = 0;
    if (ChipSet* previous = findLast([&](const ChipSet& set) {
            return set.getPlayerPos() == seat && set.getChipsType() == type && set.getChipsSetIdx() == index;
        })) {
        // The old amount has to be read before the stack is removed. Throwing 500 where 1000
        // already lies removes that stack and adds one of 1500.
        old = previous->getChipsMoney();
        removeChipSet(previous);
    }

    engine::Point position = getChipPosition(seat, index);
    // Insurance and stake of hand 0 share a base point; the rise keeps the two stacks apart.
    if (type == ChipSet::kInsuranceStake) position.y += kInsuranceStakeRise;
    addChipSet(position, seat, type, chip_money::add(money, old), index, kThrownChipZOrder);

    // Chips placed while the loading view is still up make no sound.
    if (table->getRemovedLoadingView()) MusicUtility::playEffect(kChipSound);
    // The payout starts at the point of the seat it was thrown for and then flies to its target.
    // moveChip() searches by seat and hand and ignores the type.
    if (type == ChipSet::kDealerPayout) moveChip(seat, index, toSeat, toIndex);
}

void ChipsLayer::moveChip(int fromSeat, int fromIndex, int toSeat, int toIndex)
{
    ChipSet* mover = findLast([&](const ChipSet& set) {
        return set.getPlayerPos() == fromSeat && set.getChipsSetIdx() == fromIndex;
    });
    ChipSet* target = findLast(
        [&](const ChipSet& set) { return set.getPlayerPos() == toSeat && set.getChipsSetIdx() == toIndex; });
    // A stack that would land on itself has nowhere to go.
    if (!mover || !target || mover == target) return;

    // The target may leave the felt while the mover flies (a new round clears
    // it): the mover then lands on nothing.
    engine::RefPtr<ChipSet> landing = target;
    // The captured RefPtr keeps the target object alive until the action is released, so its
    // parent can still be asked for after it has left the container.
    auto* merge = engine::CallFuncN::create([landing](engine::Node* node) {
        auto* moving = dynamic_cast<ChipSet*>(node);
        // Both stacks must still be on the same parent. This is why the merge comes before
        // RemoveSelf in the sequence: a mover already removed would have no parent and its money
        // would not be added.
        if (moving && landing->getParent() && landing->getParent() == moving->getParent()) {
            moving->setChipsInfoByChips(node, landing.get());
        }
    });
    mover->runAction(engine::Sequence::create(
        stripToChip(), engine::MoveTo::create(kChipFlightSeconds, getChipPosition(toSeat, toIndex)), merge,
        engine::RemoveSelf::create()));
}

ChipSet* ChipsLayer::readChipSet(int seat, int index)
{
    // Matches a stack of any type, so an insurance stake in hand 0 can be returned too. A missing
    // stack is added to the felt as a hand stake of 0, so even a read may change the container;
    // use checkChipSet() to ask without that effect.
    if (ChipSet* set = findLast([&](const ChipSet& candidate) {
            return candidate.getPlayerPos() == seat && candidate.getChipsSetIdx() == index;
        })) {
        return set;
    }
    return addChipSet(getChipPosition(seat, index), seat, ChipSet::kHandStake, 0, index, kReadChipZOrder);
}

bool ChipsLayer::checkChipSet(int seat, int index) const
{
    return findLast(
        [&](const ChipSet& set) { return set.getPlayerPos() == seat && set.getChipsSetIdx() == index; });
}

void ChipsLayer::splitChipSetByPos(int seat)
{
    if (!GameLayer::gameLayer()) return;
    // Takes the seat's last stack, whatever its hand or type.
    ChipSet* first = findLast([&](const ChipSet& set) { return set.getPlayerPos() == seat; });
    if (!first) return;

    // Nothing is halved: a stake of 1000 leaves the first stack at 1000 and adds a second of 1000
    // for hand 1, starting from the same point.
    ChipSet* second = addChipSet(first->getPosition(), seat, ChipSet::kHandStake, first->getChipsMoney(), 1,
                                 kReadChipZOrder);
    // The seat's split flag must already be set when this runs. Otherwise getChipPosition() gives
    // the single point for both hands and the stacks do not part.
    if (second) second->runAction(engine::MoveTo::create(kChipSplitSlideSeconds, getChipPosition(seat, 1)));
    first->runAction(engine::MoveTo::create(kChipSplitSlideSeconds, getChipPosition(seat, 0)));
}

void ChipsLayer::winInsuranceChip(int seat, std::int64_t amount)
{
    if (!GameLayer::gameLayer()) return;
    ChipSet* stake = findLast([&](const ChipSet& set) {
        return set.getPlayerPos() == seat && set.getChipsType() == ChipSet::kInsuranceStake;
    });
    if (!stake) {
        // Nothing to animate: the engine goes on at once.
        chipsReleaseEngine();
        return;
    }

    // The flying stack carries just the gain, because the stake is already on the felt. With an
    // amount of 1500 and a stake of 500 it holds 1000, and the stake takes the full 1500 once it
    // lands.
    if (ChipSet* payout =
            addChipSet(kInsuranceChipsPoint, seat, ChipSet::kInsurancePayout,
                       chip_money::subtract(amount, stake->getChipsMoney()), 0, kReadChipZOrder)) {
        flyAway(payout, stake->getPosition(), kChipFlightSeconds);
    }

    // Setting the whole amount also chooses the picture that flies to the seat; the text goes in
    // the very next step.
    auto* showWhole = engine::CallFuncN::create([amount](engine::Node* node) {
        if (auto* set = dynamic_cast<ChipSet*>(node)) set->setChips(amount);
    });
    // Calls the layer's busydone(), which adds its own delay, and not the engine directly.
    auto* done = engine::CallFunc::create([] {
        if (ChipsLayer* layer = ChipsLayer::chipsLayer()) layer->busydone();
    });
    stake->runAction(engine::Sequence::create(
        engine::DelayTime::create(kInsuranceStakeWaitSeconds), showWhole, stripToChip(),
        engine::MoveTo::create(kChipFlightSeconds, chipsSeatPoint(seat)), engine::RemoveSelf::create(),
        done));
}

void ChipsLayer::loseInsuranceChip()
{
    const engine::Point drain = kInsuranceChipsPoint + chipsHalfBonus();
    for (ChipSet* set : chipSets()) {
        // Matches stakes alone; insurance payouts still in flight keep their course.
        if (set->getChipsType() == ChipSet::kInsuranceStake) flyAway(set, drain, kChipFlightSeconds);
    }
}

void ChipsLayer::seperateChips(int seat, int index, bool won)
{
    const engine::Size visible = chipsVisibleSize();
    // Won chips go to the seat's box, lost ones to the middle of the top edge.
    const engine::Point destination =
        won ? chipsSeatPoint(seat) : engine::Point{visible.width / 2, visible.height};
    for (ChipSet* set : chipSets()) {
        if (set->getPlayerPos() != seat || set->getChipsSetIdx() != index) continue;
        // Insurance is settled on its own by winInsuranceChip() and loseInsuranceChip(), though it
        // shares hand 0 with the stake.
        if (set->getChipsType() == ChipSet::kInsuranceStake) continue;

        // Built inside the loop so that each matching stack gets its own flight; a stake and a
        // payout may both match.
        auto* flight = engine::Spawn::create(engine::MoveTo::create(kChipFlightSeconds, destination),
                                             engine::FadeOut::create(kChipFlightSeconds));
        if (won) {
            // Half a second of waiting and half a second of flight pass before the seat's money is
            // refreshed, so the new sum appears as the chips arrive. The losing branch leaves the
            // refresh out.
            set->runAction(engine::Sequence::create(engine::DelayTime::create(kChipSettleWaitSeconds),
                                                    stripToChip(), flight, refreshSeatChips(seat),
                                                    engine::RemoveSelf::create()));
        } else {
            set->runAction(engine::Sequence::create(engine::DelayTime::create(kChipSettleWaitSeconds),
                                                    stripToChip(), flight, engine::RemoveSelf::create()));
        }
    }
}

void ChipsLayer::surrenderChips(int seat)
{
    // With no stack in hand 0 this creates an empty one, and two stacks of 0 then fly.
    ChipSet* stake = readChipSet(seat, 0);
    const std::int64_t half = stake ? stake->getChipsMoney() / 2 : 0; // rounds towards zero
    // Removed after its amount is read and before the halves are added, so the whole stake is not
    // seen beside them. A stake of 5 gives two stacks of 2.
    removeChipSet(stake);

    const engine::Point position = getChipPosition(seat, 0);
    if (ChipSet* toDealer = addChipSet(position, seat, ChipSet::kHandStake, half, 0, kThrownChipZOrder)) {
        // Neither half is stripped, so both show their amount while flying. This one is gone after
        // 0.8 + 0.2 seconds, while the seat's half arrives sooner and refreshes the seat after 0.4
        // + 0.2.
        toDealer->runAction(engine::Sequence::create(
            engine::MoveTo::create(kSurrenderChipsToDealerSeconds, chipsSeatPoint(kChipsDealerSeat)),
            engine::FadeOut::create(kSurrenderChipsFadeSeconds), engine::RemoveSelf::create()));
    }
    if (ChipSet* toSeat = addChipSet(position, seat, ChipSet::kHandStake, half, 0, kThrownChipZOrder)) {
        toSeat->runAction(engine::Sequence::create(
            engine::MoveTo::create(kSurrenderChipsToSeatSeconds, chipsSeatPoint(seat)),
            engine::FadeOut::create(kSurrenderChipsFadeSeconds), refreshSeatChips(seat),
            engine::RemoveSelf::create()));
    }
}

void ChipsLayer::removeUnusedChip()
{
    const engine::Point dealer = chipsSeatPoint(kChipsDealerSeat);
    const std::vector<ChipSet*> sets = chipSets();
    for (int seat = 0; seat < 3; ++seat) {
        for (int index = 0; index < 2; ++index) {
            for (ChipSet* set : sets) {
                // Insurance is swept along with the rest, as the type is not checked. Stacks of a
                // seat outside 0 to 2 or a hand outside 0 and 1 stay where they are.
                if (set->getPlayerPos() == seat && set->getChipsSetIdx() == index)
                    flyAway(set, dealer, kChipFlightSeconds);
            }
        }
    }
}

void ChipsLayer::removeChipSet(ChipSet* set)
{
    // Asks the stack for its parent, so the pointer must still refer to a living object; the check
    // covers a stack that has left the felt, not one already destroyed.
    if (set && set->getParent() == container_) container_->removeChild(set, true);
}

void ChipsLayer::removeAllChipSet()
{
    // Stacks in flight go as well. A merge still holding one of them as its target finds it
    // without a parent and adds nothing.
    container_->removeAllChildren();
}

bool ChipsLayer::checkWasSpent() const
{
    const GameLayer* table = GameLayer::gameLayer();
    const PlayersLayer* seats = PlayersLayer::playersLayer();
    // From here on, whatever is missing answers false: the user counts as having nothing at stake
    // until table, cards and seats all exist.
    if (!table || !PokersLayer::pokersLayer() || !seats) return false;
    if (seats->getIsMeFold()) return false;

    const int seat = table->getMyPos();
    if (!GameData::isPlayerSeat(seat)) return false;

    const Player* player = seats->getPlayerByPos(seat);
    const PlayerData* record = player ? player->getPlayerData() : nullptr;
    if (!record || !GameGlobal::dataModal) return false;
    const ProfileData* profile = GameGlobal::dataModal->profileData();
    const ProfileParam* own = profile ? profile->getProfileParam() : nullptr;
    // The seat's record must carry the user's own account, compared by content, so another
    // player's chips there do not count.
    if (!own || std::string_view{record->getAccount()} != std::string_view{own->getAccount()}) return false;

    // Looks at hand 0 alone, where a stack of any type is enough.
    return checkChipSet(seat, 0);
}

void ChipsLayer::notifyRefreshPlayerChips(engine::Node* /*node*/, int seat)
{
    if (const PlayersLayer* seats = PlayersLayer::playersLayer()) {
        if (Player* player = seats->getPlayerByPos(seat)) player->refreshPlayerChip();
    }
    // Posted even without a seats layer or a player in the seat, since the bet panel does not
    // depend on either.
    engine::NotificationCenter::getInstance()->postNotification(
        notification_names::NotifyUpdateUIBetChipImage);
}

void ChipsLayer::busydone()
{
    // The insurance command holds the engine until a second after the stake
    // has reached the seat, so the seat's new money is seen before the round
    // goes on: the payout's two half-second flights and this second hold the
    // engine two seconds in all, which the server's pacing of the insurance
    // result allows for.
    auto* release = engine::Sequence::create(engine::DelayTime::create(kInsuranceReleaseDelay),
                                             engine::CallFunc::create(chipsReleaseEngine));
    release->setTag(kEngineReleaseActionTag);
    // Runs on the layer because the stake that led here has already been told to leave the felt.
    runAction(release);
}
