/*
 * Builds a chip stack from a plate, a picture and a money text, and keeps the amount, seat, hand
 * and type that other code searches by. Setting an amount updates the text, the stored money and
 * the picture together. A stack about to fly can be stripped to its picture; it still carries its
 * money, which it can hand over to another stack on landing.
 */
#include "table/ChipSet.h"

#include "table/ChipMoney.h"
#include "toolkit/AutoSizeLabel.h"
#include "toolkit/MoneyUtility.h"
#include "toolkit/TextUtility.h"

#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"

#include <array>

namespace {

constexpr engine::Size kChipPlateSize{55, 13};
constexpr engine::Point kChipIconPosition{-18.8, 0};
constexpr engine::Point kChipMoneyLabelPosition{7.2, 0};
constexpr engine::Size kChipMoneyLabelBox{45, 13};
constexpr float kChipMoneyFontSize = 9;
/// What a new set shows until its amount is set.
constexpr std::int64_t kChipInitialMoney = 100000;

struct ChipDenomination {
    std::int64_t atLeast;
    const char* frame;
};

// Largest first: the first row the amount reaches names the picture.
constexpr std::array<ChipDenomination, 12> kChipDenominations{{
    {500000, "game_chips_500k.png"},
    {200000, "game_chips_200k.png"},
    {100000, "game_chips_100k.png"},
    {50000, "game_chips_50k.png"},
    {30000, "game_chips_30k.png"},
    {20000, "game_chips_20k.png"},
    {10000, "game_chips_10k.png"},
    {5000, "game_chips_5k.png"},
    {2000, "game_chips_2k.png"},
    {1000, "game_chips_1k.png"},
    {500, "game_chips_500.png"},
    {100, "game_chips_100.png"},
}};
constexpr const char* kSmallestChipFrame = "game_chips_50.png";

} // namespace

ChipSet* ChipSet::create()
{
    auto* set = engine::makeAutoreleased<ChipSet>();
    return set->init() ? set : nullptr;
}

bool ChipSet::init()
{
    if (!initWithColor(engine::Color4B{255, 255, 255, 255}, 0, 0)) return false;
    setCascadeOpacityEnabled(true);

    // A picture missing from the loaded sheets leaves an empty part in its
    // place, so the set keeps its shape and every later call finds its parts.
    plate_ = engine::Scale9Sprite::createWithSpriteFrameName(kPlateFrame);
    if (!plate_) plate_ = engine::makeAutoreleased<engine::Scale9Sprite>();
    plate_->setPreferredSize(kChipPlateSize);
    plate_->setPosition(engine::Point{0, 0});
    addChild(plate_);

    icon_ = engine::Sprite::createWithSpriteFrameName(kFirstChipFrame);
    if (!icon_) icon_ = engine::Sprite::create();
    icon_->setPosition(kChipIconPosition);
    addChild(icon_);

    label_ =
        AutoSizeLabel::create(MoneyUtility::getSimpleMoneyString(kChipInitialMoney),
                              TextUtility::getDefaultFontname(false), kChipMoneyFontSize, kChipMoneyLabelBox,
                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label_) return false;
    label_->setPosition(kChipMoneyLabelPosition);
    addChild(label_);
    return true;
}

void ChipSet::setChips(std::int64_t money)
{
    // The text is gone once removeUnusedPart() has run, but the amount and picture of a stripped
    // stack can still change.
    if (label_) label_->setString(MoneyUtility::getSimpleMoneyString(money));
    money_ = money;
    setChipsColor(money);
}

void ChipSet::setChipsInfo(int seat, ChipType type, std::int64_t money, int index)
{
    type_ = type;
    seat_ = seat;
    index_ = index;
    setChips(money);
}

const char* ChipSet::chipFrameFor(std::int64_t money)
{
    for (const ChipDenomination& row : kChipDenominations) {
        // 150000 fails the 500000 and 200000 rows and stops at 100000, giving the 100k picture.
        // The table must stay in falling order, or a smaller row would win first.
        if (money >= row.atLeast) return row.frame;
    }
    // Reached by amounts below 100, zero and negative ones included.
    return kSmallestChipFrame;
}

void ChipSet::setChipsColor(std::int64_t money)
{
    if (icon_) icon_->setDisplayFrameWithName(chipFrameFor(money));
}

void ChipSet::setChipsInfoByChips(engine::Node* /*node*/, ChipSet* target)
{
    if (!target) return;
    // Called on the arriving stack, whose own money stays as it was; the caller has to remove it
    // afterwards. A stack of 500 landing on 1000 makes the target 1500, with the 1k picture.
    target->setChipsInfo(target->getPlayerPos(), kHandStake, chip_money::add(money_, target->getChipsMoney()),
                         target->getChipsSetIdx());
}

void ChipSet::removeUnusedPart()
{
    if (plate_) {
        plate_->removeFromParent();
        // Clearing the pointer makes a second call harmless and keeps getPlate() from returning a
        // removed child.
        plate_ = nullptr;
    }
    if (label_) {
        label_->removeFromParent();
        label_ = nullptr;
    }
}
