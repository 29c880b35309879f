// The shop's stand-ins as the table opens them: each reports its calls; the message box carries its tag and
// leaves its parent when it is closed at once.
#include "support/CaseNames.h"
#include "support/GameFixture.h"

#include "data/ShopMessageParam.h"
#include "engine/node/Layer.h"
#include "shop/ShopMessageLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

using ShopStandIns = testing_support::GameFixture;

struct ShopCallCase {
    const char* name;
    std::function<const void*()> call;
    std::vector<std::string> recorded;
};

class ShopStandIn : public ShopStandIns, public testing::WithParamInterface<ShopCallCase> {};

TEST_P(ShopStandIn, ReportsEachCall)
{
    const void* receiver = GetParam().call();
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(standIns().callsOf(receiver), GetParam().recorded);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, ShopStandIn,
    testing::Values(ShopCallCase{"message_box",
                                 [] {
                                     return ShopMessageLayer::create("Bought", 0.8f, {240, 70});
                                 },
                                 {"create(Bought 0.8 240x70)"}},
                    ShopCallCase{"message_box_without_text",
                                 [] {
                                     return ShopMessageLayer::create(nullptr, 2, {240, 70});
                                 },
                                 {"create( 2 240x70)"}}),
    [](const testing::TestParamInfo<ShopCallCase>& test) { return std::string(test.param.name); });

TEST_F(ShopStandIns, AMessageBoxCarriesItsTagAndClosesAtOnce)
{
    engine::RefPtr<engine::Layer> parent(engine::Layer::create());
    ShopMessageLayer* box = ShopMessageLayer::create("Next", 0.8f, {240, 70});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTag(), 9527);
    parent->addChild(box);
    box->forceCloseDialog();
    EXPECT_EQ(parent->getChildByTag(9527), nullptr);
    EXPECT_EQ(standIns().count(box, "forceCloseDialog"), 1);

    engine::RefPtr<ShopMessageLayer> alone(ShopMessageLayer::create("Alone", 1, {1, 1}));
    alone->forceCloseDialog(); // no parent to leave
    EXPECT_EQ(alone->getParent(), nullptr);
}

TEST_F(ShopStandIns, APurchaseReportKeepsItsCodeAndText)
{
    ShopMessageParam* done = ShopMessageParam::create(1, "Bought");
    EXPECT_EQ(done->getCode(), 1);
    EXPECT_STREQ(done->getMessage(), "Bought");
    done->setMessage(nullptr);
    EXPECT_STREQ(done->getMessage(), "");
}

} // namespace
