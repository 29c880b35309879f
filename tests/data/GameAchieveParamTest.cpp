// The achievement record: an achievement without an icon is ready at once.
// (Its icon download is tested with the item's, in GameItemParamTest.)
#include "data/GameDataTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GameAchieveParamTest = game_data_test::GameDataFixture;

TEST_F(GameAchieveParamTest, WithoutAnIconItIsReadyAtOnceAndDownloadsNothing)
{
    engine::RefPtr<GameAchieveParam> achievement(GameAchieveParam::create());
    achievement->setName("First Win");
    achievement->goGetImage();
    EXPECT_TRUE(achievement->getHavePic());
    EXPECT_TRUE(downloads().empty());
    EXPECT_EQ(posts(), std::vector<std::string>{"NotifyGameAchievePicDownloadDone"});
}

TEST_F(GameAchieveParamTest, StartsWithoutIconNameOrPicture)
{
    engine::RefPtr<GameAchieveParam> achievement(GameAchieveParam::create());
    EXPECT_STREQ(achievement->getIcon(), "");
    EXPECT_STREQ(achievement->getName(), "");
    EXPECT_FALSE(achievement->getHavePic());
    achievement->setName(nullptr);
    EXPECT_STREQ(achievement->getName(), "");
}

} // namespace
