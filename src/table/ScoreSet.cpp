// The score plate: a nine-slice background and the total over it.
#include "table/ScoreSet.h"

#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "toolkit/MoneyUtility.h"
#include "toolkit/TextUtility.h"

#include <cstdio>

namespace {

// Child tags; `label` finds the total again by its tag.
enum class PlatePart { Plate = 1, Score = 2 };

constexpr const char* kPlateFrame = "game_bg_card_point.png";
constexpr engine::Size kPlateSize{35, 16};
constexpr double kPlateFontSize = 12;

int plateTag(PlatePart part)
{
    return static_cast<int>(part);
}

} // namespace

// Builds the background below and the total above it. Either child may be missing without failing
// the plate.
bool ScoreSet::init()
{
    if (!engine::LayerColor::init()) return false;
    setCascadeOpacityEnabled(true);
    // Without its picture the plate still shows the total.
    if (auto* plate = engine::Scale9Sprite::createWithSpriteFrameName(kPlateFrame)) {
        plate->setPreferredSize(kPlateSize);
        addChild(plate, 0, plateTag(PlatePart::Plate));
    }
    if (auto* score = engine::Label::create("0", TextUtility::getDefaultFontname(true), kPlateFontSize)) {
        score->setColor(engine::colors::black);
        addChild(score, 1, plateTag(PlatePart::Score));
    }
    return true;
}

engine::Label* ScoreSet::label() const
{
    // Null when the label could not be made, so callers test it.
    return dynamic_cast<engine::Label*>(getChildByTag(plateTag(PlatePart::Score)));
}

void ScoreSet::setScore(int bigger, int smaller)
{
    // The totals are kept even without a label, since splits and tips read them from here.
    bigger_ = bigger;
    smaller_ = smaller;
    char text[32];
    // A smaller total of 0 means the hand has just one: (18, 0) shows 18 and (17, 7) shows 7/17.
    if (smaller == 0) {
        std::snprintf(text, sizeof text, "%d", bigger);
    } else {
        std::snprintf(text, sizeof text, "%d/%d", smaller, bigger);
    }
    setScoreString(text);
}

void ScoreSet::setScoreString(const std::string& text)
{
    // Changes the text only; the stored totals stay.
    if (engine::Label* score = label()) score->setString(text);
}

void ScoreSet::setScoreStringWithDelay(float seconds)
{
    // The total is read when the delay ends: a card dealt meanwhile counts.
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([this] {
                                           // Shows the larger total alone, so 7/17 becomes 17.
                                           // Stopping the plate's actions before the delay ends
                                           // cancels this.
                                           setScoreString(MoneyUtility::getCurrencyString(bigger_));
                                       })));
}

std::string ScoreSet::getScoreText() const
{
    const engine::Label* score = label();
    // Empty when the plate has no label.
    return score ? score->getString() : std::string{};
}
