// The felt: the bet range it shows (a personal limit lowers the maximum, never raises it), the shoe counter
// and where its decorations sit on a wide screen.
#include "support/CaseNames.h"
#include "support/TableFixture.h"

#include "data/GameData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/BoxedValue.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "table/AntennaLayer.h"
#include "table/BackgroundLayer.h"
#include "toolkit/LayoutUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using test_support::PrintTo;

/// The first sprite under `node` that shows `frame`, or null.
const engine::Sprite* findSprite(const engine::Node* node, const std::string& frame)
{
    // Searches depth first in child order: a child is tested before its own children, and `node`
    // itself is not tested.
    for (const engine::Node* child : node->getChildren()) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite && sprite->displayFrameName() == frame) return sprite;
        if (const engine::Sprite* found = findSprite(child, frame)) return found;
    }
    return nullptr;
}

class BackgroundLayerTest : public testing_support::TableFixture {
protected:
    void TearDown() override
    {
        // The bonus sizes are static and would carry over into the next test, so they go back to
        // zero here.
        LayoutUtility::nScreen_Bonus_Width = 0;
        LayoutUtility::nScreen_Bonus_Height = 0;
        TableFixture::TearDown();
    }
    void enterRoom(std::int64_t minimum, std::int64_t maximum)
    {
        // For a range of 100 to 50000 the text becomes
        // {"NO":3,"roomparam":{"bet_min":100,"bet_max":50000}}.
        const std::string room = R"({"NO":3,"roomparam":{"bet_min":)" + std::to_string(minimum) +
                                 R"(,"bet_max":)" + std::to_string(maximum) + "}}";
        send(70, room.c_str());
    }
    // No scene is given the layer, so this reference is what keeps it alive once the autorelease
    // pool lets go.
    engine::RefPtr<BackgroundLayer> layer{nullptr};
};

struct MaximumCase {
    const char* name;
    // The personal limit; zero means that there is none, not that nothing may be bet.
    std::int64_t limit;
    std::int64_t tableMaximum;
    std::int64_t shown;
};

class BackgroundMaximum : public BackgroundLayerTest, public testing::WithParamInterface<MaximumCase> {};

TEST_P(BackgroundMaximum, ShowsTheLowerOfTheLimitAndTheTableMaximum)
{
    EXPECT_EQ(BackgroundLayer::shownMaximum(GetParam().limit, GetParam().tableMaximum), GetParam().shown);
}

constexpr std::int64_t kBackgroundMost = std::numeric_limits<std::int64_t>::max();

// With 80000 against 50000 the table's 50000 wins, and with 20000 the limit does. The value
// 5000000000 lies above 4294967295, the largest unsigned 32-bit number, so a detour through a
// 32-bit type would change it.
INSTANTIATE_TEST_SUITE_P(
    Limits, BackgroundMaximum,
    testing::Values(MaximumCase{"no_limit", 0, 50000, 50000}, MaximumCase{"lower_limit", 20000, 50000, 20000},
                    MaximumCase{"higher_limit", 80000, 50000, 50000},
                    MaximumCase{"equal_limit", 50000, 50000, 50000},
                    MaximumCase{"beyond_32_bits", 5000000000, kBackgroundMost, 5000000000},
                    MaximumCase{"limit_at_the_top", kBackgroundMost, 7000000000, 7000000000}),
    [](const testing::TestParamInfo<MaximumCase>& test) { return std::string(test.param.name); });

TEST_F(BackgroundLayerTest, ReadsTheRoomsRangeAndFollowsTheBetLimit)
{
    // The room comes before the layer, and no message is sent between creation and the first
    // checks, so the layer must read the range while it is being created.
    enterRoom(100, 50000);
    layer = BackgroundLayer::create();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getMinBetLabel()->getString(), "100");
    EXPECT_EQ(layer->getMaxBetLabel()->getString(), "50,000");

    send(98, R"({"betlimit":20000,"reason":"limited"})");
    EXPECT_EQ(layer->getMaxBetLabel()->getString(), "20,000");
    // The label stands at 20,000 now. The new limit has to be compared with the table's own 50000,
    // not with the lowered figure on the label, or the maximum could not come back up.
    send(98, R"({"betlimit":80000,"reason":"limited"})");
    EXPECT_EQ(layer->getMaxBetLabel()->getString(), "50,000") << "a limit never raises the maximum";
    // Zero lifts the limit, and this message carries no reason field.
    send(98, R"({"betlimit":0})");
    EXPECT_EQ(layer->getMaxBetLabel()->getString(), "50,000");
}

TEST_F(BackgroundLayerTest, ShoeCounterShowsTheCardsLeftOverTheShoesSize)
{
    layer = BackgroundLayer::create();
    ASSERT_TRUE(layer);
    // The size is set after the layer was created, so it must be read when the notification
    // arrives.
    data().setTotalCardNumber(312);
    auto* centre = engine::NotificationCenter::getInstance();
    // The count is passed as finished text and is joined as it stands, comma included. It is
    // larger than 312 here, so the two numbers are not compared.
    centre->postNotification("NotifyLeftCardString", engine::BoxedString::create("1,234"));
    EXPECT_EQ(layer->getLeftCardLabel()->getString(), "1,234/312");

    // One post carries no object and the next a boxed number instead of a text; both must leave
    // the label alone.
    centre->postNotification("NotifyLeftCardString");
    centre->postNotification("NotifyLeftCardString", engine::BoxedInt::create(5));
    EXPECT_EQ(layer->getLeftCardLabel()->getString(), "1,234/312") << "no text, no change";
    // A direct call with null differs from a post without an object: it counts as an empty text
    // and leaves only the slash and the size.
    layer->notifyLeftCardString(nullptr);
    EXPECT_EQ(layer->getLeftCardLabel()->getString(), "/312");
}

TEST_F(BackgroundLayerTest, AStoppedLayerHearsNothingMore)
{
    layer = BackgroundLayer::create();
    data().setTotalCardNumber(52);
    // Kept only to show that there was a layer; it is never dereferenced after the layer is gone.
    const BackgroundLayer* gone = layer.get();
    layer.reset();
    // The reset gives up the fixture's reference, but the pool may still hold one from create, so
    // the layer is destroyed only once the pool is drained.
    engine::AutoreleasePool::current().drain();
    ASSERT_NE(gone, nullptr);
    // Would write through the destroyed layer if it still observed.
    engine::NotificationCenter::getInstance()->postNotification("NotifyLeftCardString",
                                                                engine::BoxedString::create("10"));
    engine::NotificationCenter::getInstance()->postNotification("NotifyUpdateBackgroundMaxBet");
}

TEST_F(BackgroundLayerTest, TheShoeKeepsToTheRightEdgeOfAWideScreen)
{
    // The bonus has to be set before create, because the parts are placed while the layer is built
    // and no frame runs before the checks.
    LayoutUtility::nScreen_Bonus_Width = 100;
    LayoutUtility::nScreen_Bonus_Height = 40;
    layer = BackgroundLayer::create();
    ASSERT_TRUE(layer);
    const engine::Node* shoe = findSprite(layer.get(), "game_box_delling.png");
    const engine::Node* tray = findSprite(layer.get(), "game_box_recycle.png");
    ASSERT_NE(shoe, nullptr);
    ASSERT_NE(tray, nullptr);
    // With a bonus width of 100 the shoe moves by all of it, 415.4 + 100, while the maximum label
    // below moves by half, 325.5 + 50.
    EXPECT_DOUBLE_EQ(shoe->getPosition().x, 515.4) << "the whole bonus width";
    EXPECT_DOUBLE_EQ(shoe->getPosition().y, 260.9);
    EXPECT_DOUBLE_EQ(tray->getPosition().x, 23.7) << "the tray keeps to the left edge";
    EXPECT_DOUBLE_EQ(layer->getMaxBetLabel()->getPosition().x, 375.5) << "half the bonus width";
    EXPECT_DOUBLE_EQ(layer->getMinBetLabel()->getPosition().y, 296);
    ASSERT_NE(layer->getAntennaLayer(), nullptr);
    EXPECT_EQ(layer->getAntennaLayer()->getParent(), layer.get());
}

} // namespace
