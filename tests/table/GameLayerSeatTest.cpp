// The table layer's single instance and the user's seat as the server announces it.
#include "support/GameFixture.h"

#include "engine/base/RefPtr.h"
#include "table/GameLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GameLayerInstance = testing_support::GameFixture;

// Two layers overlap here. The second becomes the instance while the first still exists, so a
// layer that goes away may clear the instance only if it is still the current one.
TEST_F(GameLayerInstance, GameLayerIsTheLiveLayerAndNullOtherwise)
{
    EXPECT_EQ(GameLayer::gameLayer(), nullptr);
    engine::RefPtr<GameLayer> first(GameLayer::create());
    ASSERT_TRUE(first);
    EXPECT_EQ(GameLayer::gameLayer(), first.get());

    engine::RefPtr<GameLayer> second(GameLayer::create());
    EXPECT_EQ(GameLayer::gameLayer(), second.get()) << "a new table replaces the old one";
    first.reset();
    frame();
    EXPECT_EQ(GameLayer::gameLayer(), second.get()) << "the old layer going away leaves the new one";
    second.reset();
    frame();
    EXPECT_EQ(GameLayer::gameLayer(), nullptr);
}

struct Announcements {
    const char* name;
    // Given to myPosProcess in this order; -1 means that the user holds no seat.
    std::vector<int> seats;
    int myPos;
};

// GoogleTest finds this through argument-dependent lookup and prints the case's name instead of
// the raw bytes of the struct.
void PrintTo(const Announcements& test, std::ostream* out)
{
    *out << test.name;
}

class GameLayerMyPos : public testing_support::GameFixture,
                       public testing::WithParamInterface<Announcements> {};

// The answer is a usable seat index even for a standing user: -1, 2, -1 gives 2, and a user who
// has not sat yet gets 0. Code that must know whether he is seated cannot ask getMyPos.
TEST_P(GameLayerMyPos, IsTheCurrentSeatOrTheOneHeldBeforeLeavingIt)
{
    engine::RefPtr<GameLayer> layer(GameLayer::create());
    for (int seat : GetParam().seats)
        layer->myPosProcess(seat);
    EXPECT_EQ(layer->getMyPos(), GetParam().myPos);
}

INSTANTIATE_TEST_SUITE_P(Seats, GameLayerMyPos,
                         testing::Values(Announcements{"none_yet", {}, 0},
                                         Announcements{"left_seat_two", {-1, 2, -1}, 2},
                                         Announcements{"left_again_keeps_it", {-1, 2, -1, -1}, 2},
                                         Announcements{"moved", {-1, 2, 1}, 1},
                                         Announcements{"first_announcement_is_a_leave", {-1}, 0}),
                         [](const testing::TestParamInfo<Announcements>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
