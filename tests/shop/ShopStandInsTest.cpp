// The shop's stand-ins as the table opens them: each reports its calls.
#include "support/CaseNames.h"
#include "support/GameFixture.h"

#include "data/ShopMessageParam.h"
#include "engine/node/Layer.h"
#include "shop/ShopLayer.h"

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

INSTANTIATE_TEST_SUITE_P(Calls, ShopStandIn,
                         testing::Values(ShopCallCase{"gift_shop",
                                                      [] { return ShopLayer::create(2, "bob", "NON"); },
                                                      {"create(2 bob NON)"}}),
                         [](const testing::TestParamInfo<ShopCallCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(ShopStandIns, APurchaseReportKeepsItsCodeAndText)
{
    ShopMessageParam* done = ShopMessageParam::create(1, "Bought");
    EXPECT_EQ(done->getCode(), 1);
    EXPECT_STREQ(done->getMessage(), "Bought");
    done->setMessage(nullptr);
    EXPECT_STREQ(done->getMessage(), "");
}

} // namespace
