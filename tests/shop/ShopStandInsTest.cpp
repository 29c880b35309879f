// What the shop's reports carry as the lobby and the table read them.
#include "support/GameFixture.h"

#include "data/ShopMessageParam.h"

#include <gtest/gtest.h>

namespace {

using ShopStandIns = testing_support::GameFixture;

TEST_F(ShopStandIns, APurchaseReportKeepsItsCodeAndText)
{
    ShopMessageParam* done = ShopMessageParam::create(1, "Bought");
    EXPECT_EQ(done->getCode(), 1);
    EXPECT_STREQ(done->getMessage(), "Bought");
    done->setMessage(nullptr);
    EXPECT_STREQ(done->getMessage(), "");
}

} // namespace
