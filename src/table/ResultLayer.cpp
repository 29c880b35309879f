// The result marks: the server's words, placing a mark over its hand, clearing them.
#include "table/ResultLayer.h"

#include "engine/actions/Actions.h"
#include "table/HandPlace.h"
#include "table/PokersLayer.h"

#include <array>
#include <string_view>

namespace {

/// The marks leave while the cards fly back at the round's end.
constexpr double kMarkFadeOutSeconds = 0.5;

struct ResultWord {
    std::string_view word;
    ResultSet::ResultType type;
};
// Matching is exact and case-sensitive, so "Win" finds no entry here.
constexpr std::array<ResultWord, 10> kResultWords{{
    {"lose", ResultSet::kLose},
    {"bust", ResultSet::kBust},
    {"surrender", ResultSet::kSurrender},
    {"push", ResultSet::kPush},
    {"win", ResultSet::kWin},
    {"blackjack", ResultSet::kBlackjack},
    {"5dragon", ResultSet::kFiveDragon},
    {"777", ResultSet::kTripleSeven},
    {"flush_straight", ResultSet::kFlushStraight},
    {"insurance", ResultSet::kInsurance},
}};

} // namespace

ResultLayer::~ResultLayer()
{
    // A newer layer may have taken the pointer over in its own init; the older one's end must not
    // clear it.
    if (instance_ == this) instance_ = nullptr;
}

bool ResultLayer::init()
{
    if (!engine::LayerColor::init()) return false;
    setCascadeOpacityEnabled(true);
    container_ = engine::Node::create();
    addChild(container_);
    // Published only once the container exists, since the other methods use it without a null
    // check.
    instance_ = this;
    return true;
}

ResultSet::ResultType ResultLayer::getResultTypeByString(const std::string& word)
{
    for (const ResultWord& entry : kResultWords) {
        if (entry.word == word) return entry.type;
    }
    return ResultSet::kLose;
}

// Marks already on that hand stay: a second call for seat 1, hand 0 adds another on top. The info
// is set before play, which chooses its animation from the stored type and win flag.
void ResultLayer::showResultWithAni(ResultSet::ResultType type, int seat, int hand, std::int64_t money,
                                    float delay, bool flash)
{
    if (!hand_place::isHandOnTable(seat, hand)) return;
    ResultSet* set = ResultSet::create();
    if (!set) return;
    set->setResultInfo(type, seat, hand, money, delay);
    // Without a cards layer the mark still plays, at its default position.
    if (const PokersLayer* pokers = PokersLayer::pokersLayer())
        set->setPosition(pokers->getCardSetMiddlePosition(seat, hand));
    container_->addChild(set);
    set->play(flash);
}

ResultSet* ResultLayer::readResultSetByPos(int seat, int hand) const
{
    ResultSet* found = nullptr;
    for (engine::Node* child : container_->getChildren()) {
        auto* set = dynamic_cast<ResultSet*>(child);
        // No early exit: with two marks for one hand, the later child overwrites the earlier.
        if (set && set->getPlayerPos() == seat && set->getResultSetIdx() == hand) found = set;
    }
    return found;
}

void ResultLayer::removeAllResultWithFade()
{
    // Removal follows the half-second fade, so this loop leaves the child list intact, and lookups
    // can still find a fading mark.
    for (engine::Node* child : container_->getChildren())
        child->runAction(engine::Sequence::create(engine::FadeOut::create(kMarkFadeOutSeconds),
                                                  engine::RemoveSelf::create()));
}

void ResultLayer::removeAllResult()
{
    // The container itself stays, ready for the next marks.
    container_->removeAllChildren();
}
