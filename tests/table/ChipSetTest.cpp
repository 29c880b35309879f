// One stack of chips: its parts, its picture by amount, the merge and the strip.
#include "ChipTestSupport.h"

#include "support/CaseNames.h"
#include "support/GameFixture.h"

#include "table/ChipSet.h"
#include "toolkit/AutoSizeLabel.h"
#include "toolkit/MoneyUtility.h"
#include "toolkit/TextUtility.h"

#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using chip_test::pointsMatch;
using test_support::PrintTo;

// Builds single chip stacks without a table and checks that the stored money, the chip picture and
// the text agree. Amounts come in alone through setChips, with seat, type and index through
// setChipsInfo, or from another stack through setChipsInfoByChips. A stack looks up its pictures
// in the shared sprite frame cache, so SetUp fills the cache before a test creates one, and one
// test empties it again to see what is left. Sums and pictures are tried at both ends of the
// 64-bit range.
class ChipSetTest : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        chip_test::addChipFrames();
    }
};

constexpr std::int64_t kLargestChips = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSmallestChips = std::numeric_limits<std::int64_t>::min();

TEST_F(ChipSetTest, ANewSetHasAPlateAChipAndItsAmountInThatOrder)
{
    ChipSet* set = ChipSet::create();
    ASSERT_TRUE(set);
    // Asserted rather than expected, because the lines below index the children and would read
    // past the end of a shorter list.
    ASSERT_EQ(set->getChildrenCount(), 3u);
    // Children with the same z-order are drawn in this order, so the plate lies at the bottom and
    // the amount on top.
    EXPECT_EQ(set->getChildren()[0], set->getPlate());
    EXPECT_EQ(set->getChildren()[1], set->getChipIcon());
    EXPECT_EQ(set->getChildren()[2], set->getMoneyLabel());

    engine::Scale9Sprite* plate = set->getPlate();
    EXPECT_EQ(plate->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->spriteFrameByName("game_bg_chipset.png"));
    EXPECT_EQ(plate->getPreferredSize().width, 55);
    EXPECT_EQ(plate->getPreferredSize().height, 13);
    EXPECT_TRUE(pointsMatch(plate->getPosition(), {0, 0}));

    engine::Sprite* icon = set->getChipIcon();
    // A new set starts with this picture whatever its text says. The text stands for 100000, for
    // which setChips would choose game_chips_100k.png.
    EXPECT_EQ(icon->displayFrameName(), "game_chips_1k.png");
    EXPECT_TRUE(pointsMatch(icon->getPosition(), {-18.8, 0}));

    AutoSizeLabel* label = set->getMoneyLabel();
    EXPECT_EQ(label->getString(), MoneyUtility::getSimpleMoneyString(100000));
    EXPECT_EQ(label->getFontName(), TextUtility::getDefaultFontname(false));
    EXPECT_EQ(label->getBaseFontSize(), 9);
    EXPECT_EQ(label->getBoxSize().width, 45);
    EXPECT_EQ(label->getBoxSize().height, 13);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Center);
    EXPECT_TRUE(pointsMatch(label->getPosition(), {7.2, 0}));
}

TEST_F(ChipSetTest, FadingTheSetFadesItsParts)
{
    ChipSet* set = ChipSet::create();
    // Only the parent is changed. Each part's displayed opacity has to take the parent's 100 into
    // account, so the stack fades as a whole.
    set->setOpacity(100);
    EXPECT_EQ(set->getChipIcon()->getDisplayedOpacity(), 100);
    EXPECT_EQ(set->getMoneyLabel()->getDisplayedOpacity(), 100);
    EXPECT_EQ(set->getPlate()->getDisplayedOpacity(), 100);
}

struct ChipPictureCase {
    const char* name;
    std::int64_t money;
    const char* frame;
};

// A picture holds from its own amount up to just below the next one: 499999 still shows 200k, and
// 99999 shows 50k. Below 100 the smallest picture serves for everything, including zero and
// negative amounts.
const ChipPictureCase kChipPictureCases[] = {
    {"int64_max", kLargestChips, "game_chips_500k.png"},
    {"exactly_500000", 500000, "game_chips_500k.png"},
    {"just_below_500000", 499999, "game_chips_200k.png"},
    {"exactly_200000", 200000, "game_chips_200k.png"},
    {"exactly_100000", 100000, "game_chips_100k.png"},
    {"just_below_100000", 99999, "game_chips_50k.png"},
    {"exactly_50000", 50000, "game_chips_50k.png"},
    {"exactly_30000", 30000, "game_chips_30k.png"},
    {"exactly_20000", 20000, "game_chips_20k.png"},
    {"exactly_10000", 10000, "game_chips_10k.png"},
    {"exactly_5000", 5000, "game_chips_5k.png"},
    {"exactly_2000", 2000, "game_chips_2k.png"},
    {"exactly_1000", 1000, "game_chips_1k.png"},
    {"just_below_1000", 999, "game_chips_500.png"},
    {"exactly_500", 500, "game_chips_500.png"},
    {"exactly_100", 100, "game_chips_100.png"},
    {"just_below_100", 99, "game_chips_50.png"},
    {"zero", 0, "game_chips_50.png"},
    {"negative", -5000, "game_chips_50.png"},
    {"int64_min", kSmallestChips, "game_chips_50.png"},
};

class ChipSetPicture : public ChipSetTest, public testing::WithParamInterface<ChipPictureCase> {};

TEST_P(ChipSetPicture, TheAmountChoosesThePictureAndTheText)
{
    const ChipPictureCase& c = GetParam();
    ChipSet* set = ChipSet::create();
    set->setChips(c.money);
    // The picture is rounded down to a known chip while the text comes from the exact amount, so
    // the two are checked separately.
    EXPECT_EQ(set->getChipIcon()->displayFrameName(), c.frame);
    EXPECT_EQ(set->getMoneyLabel()->getString(), MoneyUtility::getSimpleMoneyString(c.money));
    EXPECT_EQ(set->getChipsMoney(), c.money);
}

INSTANTIATE_TEST_SUITE_P(Amounts, ChipSetPicture, testing::ValuesIn(kChipPictureCases),
                         [](const testing::TestParamInfo<ChipPictureCase>& test) { return test.param.name; });

TEST_F(ChipSetTest, InfoSetsEveryFieldThenTheAmount)
{
    ChipSet* set = ChipSet::create();
    // The arguments are seat, type, money and hand index, so 2 is the seat and 1 the index. 2500
    // lies between 2000 and 5000 and shows the 2k picture.
    set->setChipsInfo(2, ChipSet::kInsuranceStake, 2500, 1);
    EXPECT_EQ(set->getPlayerPos(), 2);
    EXPECT_EQ(set->getChipsType(), ChipSet::kInsuranceStake);
    EXPECT_EQ(set->getChipsSetIdx(), 1);
    EXPECT_EQ(set->getChipsMoney(), 2500);
    EXPECT_EQ(set->getMoneyLabel()->getString(), MoneyUtility::getSimpleMoneyString(2500));
    EXPECT_EQ(set->getChipIcon()->displayFrameName(), "game_chips_2k.png");
}

struct ChipMergeCase {
    const char* name;
    std::int64_t mover;
    std::int64_t target;
    std::int64_t sum;
};

// The last two rows would leave the 64-bit range: the largest value plus 1 stays the largest, and
// the smallest plus -1 stays the smallest. Plain signed addition would be undefined there.
const ChipMergeCase kChipMergeCases[] = {
    {"payout_onto_stake", 150, 100, 250},
    {"onto_an_empty_stake", 300, 0, 300},
    {"saturates_at_the_top", kLargestChips, 1, kLargestChips},
    {"saturates_at_the_bottom", kSmallestChips, -1, kSmallestChips},
};

class ChipSetMerge : public ChipSetTest, public testing::WithParamInterface<ChipMergeCase> {};

TEST_P(ChipSetMerge, TheTargetKeepsItsPlaceAndBecomesAStakeHoldingBoth)
{
    const ChipMergeCase& c = GetParam();
    ChipSet* mover = ChipSet::create();
    mover->setChipsInfo(3, ChipSet::kDealerPayout, c.mover, 0);
    ChipSet* target = ChipSet::create();
    // Seat, type and index all differ from the mover's, so a field copied across by mistake would
    // show up below.
    target->setChipsInfo(2, ChipSet::kInsurancePayout, c.target, 1);

    // The mover is both the object and the first argument; the target is the one that changes.
    mover->setChipsInfoByChips(mover, target);
    EXPECT_EQ(target->getChipsMoney(), c.sum);
    // Neither stack was a hand's stake before, so the merge must set this type itself and not take
    // it from either side.
    EXPECT_EQ(target->getChipsType(), ChipSet::kHandStake);
    EXPECT_EQ(target->getPlayerPos(), 2);
    EXPECT_EQ(target->getChipsSetIdx(), 1);
    EXPECT_EQ(target->getMoneyLabel()->getString(), MoneyUtility::getSimpleMoneyString(c.sum));
    EXPECT_EQ(mover->getChipsMoney(), c.mover) << "the mover is left as it was";
}

INSTANTIATE_TEST_SUITE_P(Sums, ChipSetMerge, testing::ValuesIn(kChipMergeCases),
                         [](const testing::TestParamInfo<ChipMergeCase>& test) { return test.param.name; });

TEST_F(ChipSetTest, MergingIntoNoTargetChangesNothing)
{
    ChipSet* mover = ChipSet::create();
    mover->setChipsInfo(3, ChipSet::kDealerPayout, 150, 0);
    // With no target the mover must neither lose its money nor turn into a stake.
    mover->setChipsInfoByChips(mover, nullptr);
    EXPECT_EQ(mover->getChipsMoney(), 150);
    EXPECT_EQ(mover->getChipsType(), ChipSet::kDealerPayout);
}

TEST_F(ChipSetTest, AStrippedSetKeepsOnlyItsChipAndStillTakesAmounts)
{
    ChipSet* set = ChipSet::create();
    set->removeUnusedPart();
    ASSERT_EQ(set->getChildrenCount(), 1u);
    EXPECT_EQ(set->getChildren()[0], set->getChipIcon());
    // Both getters give null after the strip, so a caller that may meet a stripped stack has to
    // check them.
    EXPECT_EQ(set->getPlate(), nullptr);
    EXPECT_EQ(set->getMoneyLabel(), nullptr);

    // A payout can land on a stake that has already been stripped for its flight.
    set->removeUnusedPart();
    // There is no label left to write to, yet the money and the picture still follow: 600000 is
    // above 500000 and shows the 500k chip.
    set->setChips(600000);
    EXPECT_EQ(set->getChipsMoney(), 600000);
    EXPECT_EQ(set->getChipIcon()->displayFrameName(), "game_chips_500k.png");
}

TEST_F(ChipSetTest, PicturesMissingFromTheSheetsLeaveEmptyParts)
{
    // Undoes what SetUp put into the cache, and must come before create so that the set finds none
    // of its pictures.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    ChipSet* set = ChipSet::create();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->getChildrenCount(), 3u);
    set->setChips(5000);
    EXPECT_EQ(set->getChipsMoney(), 5000);
    // The chip sprite is still there but shows no frame, hence the empty name; the amount and its
    // text do not depend on the pictures.
    EXPECT_EQ(set->getChipIcon()->displayFrameName(), "");
    EXPECT_EQ(set->getMoneyLabel()->getString(), MoneyUtility::getSimpleMoneyString(5000));
}

} // namespace
