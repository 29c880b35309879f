// The message box: its box and text, its life (grow in, stay, shrink away, gone) and closing at once.
#include "support/CaseNames.h"
#include "support/GameFixture.h"

#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/render/Label.h"
#include "shop/ShopMessageLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using test_support::PrintTo;

// A box is created with a text, a time and a size, added to an empty scene, and watched through
// its scale and its tag as the clock is advanced by hand. It starts its life when it is added and
// removes itself at the end, so a lookup by tag that finds nothing means it is gone. Odd input is
// tested as a table, where the box must come out with usable values and still disappear.
class ShopMessageLayerTest : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The library is started before the scene is made, since the director and its visible size
        // depend on it.
        startLibrary(1280, 720);
        registerUsualHost();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->replaceScene(scene_);
        frame();
    }
    engine::Scene* scene_ = nullptr;
};

TEST_F(ShopMessageLayerTest, GrowsInStaysShrinksAwayAndRemovesItself)
{
    ShopMessageLayer* box = ShopMessageLayer::create("Bought", 0.8f, {240, 70});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTag(), 9527);
    EXPECT_EQ(box->getText(), "Bought");
    EXPECT_EQ(box->getBoxSize(), (engine::Size{240, 70}));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(box->getBox()->getPosition(), (engine::Point{visible.width / 2, visible.height / 2}));
    auto* text = dynamic_cast<engine::Label*>(
        box->getBox()->getChildByTag(static_cast<int>(ShopMessageLayer::Child::Text)));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Bought");
    EXPECT_FALSE(box->isTouchEnabled()) << "what lies below keeps working";

    scene_->addChild(box);
    EXPECT_EQ(box->getBox()->getScale(), 0);
    // The life is traced from here with 0.8 seconds to stay: full size at 0.25, still full at
    // 1.05, shrinking at 1.15 and gone at 1.35.
    advance(0.25);
    EXPECT_DOUBLE_EQ(box->getBox()->getScale(), 1) << "grown in";
    advance(0.8);
    EXPECT_DOUBLE_EQ(box->getBox()->getScale(), 1) << "stayed its seconds";
    advance(0.1);
    EXPECT_LT(box->getBox()->getScale(), 1) << "shrinking";
    // The raw pointer may be used up to this point; after the next advance the box has removed
    // itself, so the scene is asked instead.
    EXPECT_EQ(scene_->getChildByTag(ShopMessageLayer::kTag), box);
    advance(0.2);
    EXPECT_EQ(scene_->getChildByTag(ShopMessageLayer::kTag), nullptr);
}

TEST_F(ShopMessageLayerTest, ClosesAtOnceWithOrWithoutAParent)
{
    ShopMessageLayer* box = ShopMessageLayer::create("Next", 0.8f, {240, 70});
    scene_->addChild(box);
    box->forceCloseDialog();
    EXPECT_EQ(scene_->getChildByTag(ShopMessageLayer::kTag), nullptr);

    // No parent holds this box, so the reference keeps it alive through the close, which must cope
    // with having nothing to be removed from.
    engine::RefPtr<ShopMessageLayer> alone(ShopMessageLayer::create("Alone", 1, {1, 1}));
    alone->forceCloseDialog();
    EXPECT_EQ(alone->getParent(), nullptr);
}

struct OddBoxCase {
    const char* name;
    const char* text;
    float seconds;
    engine::Size size;
    std::string shownText;
    double shownSeconds;
    engine::Size shownSize;
};

class ShopMessageOddBox : public ShopMessageLayerTest, public testing::WithParamInterface<OddBoxCase> {};

TEST_P(ShopMessageOddBox, ShowsForNoTimeAndNoSizeBelowZero)
{
    const OddBoxCase& c = GetParam();
    ShopMessageLayer* box = ShopMessageLayer::create(c.text, c.seconds, c.size);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), c.shownText);
    // Exact comparison works because the expected times are whole numbers, and NaN must already
    // have become 0: NaN equals nothing, not even itself.
    EXPECT_EQ(box->getSeconds(), c.shownSeconds);
    EXPECT_EQ(box->getBoxSize(), c.shownSize);
    scene_->addChild(box);
    // Growing and shrinking take up to 0.5 seconds together, and 0.05 is slack. The case with 2
    // seconds is checked at 2.55.
    advance(0.5 + c.shownSeconds + 0.05);
    EXPECT_EQ(scene_->getChildByTag(ShopMessageLayer::kTag), nullptr);
}

// A null text becomes an empty one. Negative, NaN and infinite times all become 0, so an endless
// time cannot leave a box on the screen for good. A width of -5 and a NaN height both become 0.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ShopMessageOddBox,
    testing::Values(
        OddBoxCase{"no_text", nullptr, 2, {240, 70}, "", 2, {240, 70}},
        OddBoxCase{"no_time", "Too high", 0, {240, 70}, "Too high", 0, {240, 70}},
        OddBoxCase{"negative_time", "x", -3, {240, 70}, "x", 0, {240, 70}},
        OddBoxCase{"time_not_a_number", "x", std::nanf(""), {240, 70}, "x", 0, {240, 70}},
        OddBoxCase{"endless_time", "x", std::numeric_limits<float>::infinity(), {240, 70}, "x", 0, {240, 70}},
        OddBoxCase{"negative_size", "x", 1, {-5, std::nan("")}, "x", 1, {0, 0}}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
