// The gestures' stand-in: it records the list texts the table hands it.
#include "data/MotionData.h"

#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MotionDataTest, RecordsEveryListTextInOrder)
{
    engine::RefPtr<MotionData> motions = engine::RefPtr<MotionData>::adopt(new MotionData());
    motions->checkPlayerMotionParamArray(R"([{"itemid":"U-1","backpack":"u"}])");
    motions->checkPlayerMotionParamArray(nullptr);
    motions->checkPlayerMotionParamArray("");
    EXPECT_EQ(motions->getCheckedMotionTexts(),
              (std::vector<std::string>{R"([{"itemid":"U-1","backpack":"u"}])", "", ""}));
}

} // namespace
