// The table fixture itself: one table layer with every sub-layer, in a running scene.
#include "support/TableFixture.h"

#include "table/GameLayer.h"
#include "table/PokersLayer.h"

#include <gtest/gtest.h>

namespace {

using TableFixtureTest = testing_support::TableFixture;

TEST_F(TableFixtureTest, OpensARunningTableWithItsSubLayers)
{
    GameLayer& layer = openTable(2);
    EXPECT_TRUE(layer.isRunning());
    EXPECT_EQ(layer.getMyPos(), 2);
    EXPECT_EQ(pokers().getParent(), &layer);
}

} // namespace
