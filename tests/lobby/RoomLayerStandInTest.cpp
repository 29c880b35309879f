// The room list's stand-in reports which list it was opened as.
#include "support/GameFixture.h"

#include "lobby/RoomLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using RoomLayerStandIn = testing_support::GameFixture;

// Builds one list of each kind and checks that the flag given to create() reaches both
// getIsQuick() and the call record.
TEST_F(RoomLayerStandIn, ReportsWhichListItShows)
{
    RoomLayer* normal = RoomLayer::create(false);
    RoomLayer* quick = RoomLayer::create(true);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(quick, nullptr);
    EXPECT_FALSE(normal->getIsQuick());
    EXPECT_TRUE(quick->getIsQuick());
    // Calls are recorded by object, so each list must have exactly its own single entry although
    // both were made in the same test.
    EXPECT_EQ(standIns().callsOf(normal), std::vector<std::string>{"create(normal)"});
    EXPECT_EQ(standIns().callsOf(quick), std::vector<std::string>{"create(quick)"});
}

} // namespace
