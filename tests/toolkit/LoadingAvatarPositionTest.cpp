// Where the big loading screen (and the login panel) puts the avatar, and the progress step record.
#include "support/CaseNames.h"
#include "support/GameFixture.h"

#include "engine/base/RefPtr.h"
#include "login/LoginLayer.h"
#include "toolkit/MvAdBigLoadingParam.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using test_support::PrintTo;

// Pins where the login panel places the avatar on three screen shapes and how the record of one
// loading step keeps its values. Each row starts the library at its screen size before asking for
// the position, because the answer depends on the space left over beside the fixed layout.
struct Screen {
    const char* name;
    int width;
    int height;
    engine::Point avatar;
};

class LoadingAvatarPosition : public testing_support::GameFixture,
                              public testing::WithParamInterface<Screen> {};

TEST_P(LoadingAvatarPosition, SitsHalfTheExtraSpaceInFromTheLayoutSpot)
{
    startLibrary(GetParam().width, GetParam().height);
    // The layout spot is (94, 80) and half of the extra space is added on each axis: a bonus of 80
    // x 0 gives 94 + 40 = 134, and a bonus of 0 x 36 gives 80 + 18 = 98.
    EXPECT_EQ(LoginLayer::getAvatarPosition(), GetParam().avatar);
}

INSTANTIATE_TEST_SUITE_P(Screens, LoadingAvatarPosition,
                         testing::Values(Screen{"phone_1280x720_bonus_80x0", 1280, 720, {134, 80}},
                                         Screen{"tablet_shape_1024x768_bonus_0x36", 1024, 768, {94, 98}},
                                         Screen{"exact_layout_864x576", 864, 576, {94, 80}}),
                         [](const testing::TestParamInfo<Screen>& test) {
                             return std::string(test.param.name);
                         });

TEST(LoadingBigParam, KeepsItsStepAndTakesANullTextAsEmpty)
{
    engine::RefPtr<MvAdBigLoadingParam> step(MvAdBigLoadingParam::create(nullptr, 0.3f, 4.0f));
    EXPECT_EQ(step->getLoadingString(), "");
    EXPECT_FLOAT_EQ(step->getLoadingPercent(), 0.3f);
    EXPECT_FLOAT_EQ(step->getAniTime(), 4.0f);
    step->setLoadingString("載入設定..");
    EXPECT_EQ(step->getLoadingString(), "載入設定..");
}

} // namespace
