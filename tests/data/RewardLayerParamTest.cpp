// The reward pop-up request: a money reward shown at once unless told otherwise.
#include "data/RewardLayerParam.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

namespace {

TEST(RewardLayerParamTest, StartsAsAnEmptyMoneyRewardWithoutDelay)
{
    engine::RefPtr<RewardLayerParam> reward(RewardLayerParam::create());
    EXPECT_EQ(reward->type, RewardLayerParam::kMoney);
    EXPECT_EQ(reward->name, "");
    EXPECT_EQ(reward->value, "");
    EXPECT_EQ(reward->unit, "");
    EXPECT_EQ(reward->message, "");
    EXPECT_EQ(reward->delay, 0.0F) << "no delay: the scene shows no pop-up";
}

TEST(RewardLayerParamTest, IsHandedToTheAutoreleasePool)
{
    RewardLayerParam* reward = RewardLayerParam::create();
    // Takes a second reference before the pool drains. Without it the drain would release the last
    // one, and the count below would be read from a destroyed object. With it, two references drop
    // to one, the one kept here.
    engine::RefPtr<RewardLayerParam> kept(reward);
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(reward->refCount(), 1u);
}

} // namespace
