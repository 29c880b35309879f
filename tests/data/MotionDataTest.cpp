// The gestures' stand-in: it reports the list texts the table hands it.
#include "support/GameFixture.h"

#include "data/MotionData.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MotionDataTest = testing_support::GameFixture;

// A null text and an empty text are both reported as an empty string, so the three calls must give
// three entries. An ignored or merged call would shorten the list, and a changed order would fail
// the comparison too.
TEST_F(MotionDataTest, ReportsEveryListTextInOrder)
{
    engine::RefPtr<MotionData> motions = engine::RefPtr<MotionData>::adopt(new MotionData());
    motions->checkPlayerMotionParamArray(R"([{"itemid":"U-1","backpack":"u"}])");
    motions->checkPlayerMotionParamArray(nullptr);
    motions->checkPlayerMotionParamArray("");
    EXPECT_EQ(standIns().argumentsOf(motions.get(), "checkPlayerMotionParamArray"),
              (std::vector<std::string>{R"([{"itemid":"U-1","backpack":"u"}])", "", ""}));
}

} // namespace
