// ShopData as far as it is built: the shop picture folders, the picture manager it owns and the opening
// category.
#include "support/GameFixture.h"

#include "data/ShopData.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/ShopPicDownloadManage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::GameFixture;

class ShopDataTest : public GameFixture {};

TEST_F(ShopDataTest, CreatesTheShopFoldersOfTheProfileAndTheSharedPictureManager)
{
    CodeUtility::s_szResourceFolder = "HD";
    GameGlobal::initDataModal();

    EXPECT_TRUE(std::filesystem::is_directory(writablePath() + "shop"));
    EXPECT_TRUE(std::filesystem::is_directory(writablePath() + "shop/HD"));
    ShopData* shop = GameGlobal::dataModal->shopData();
    ASSERT_NE(shop->getShopPicDownloadManage(), nullptr);
    EXPECT_EQ(ShopPicDownloadManage::getSharedObj(), shop->getShopPicDownloadManage());
}

TEST_F(ShopDataTest, TheManagerGoesWithIt)
{
    GameGlobal::initDataModal();
    frame();
    GameGlobal::destoryDataModal();
    EXPECT_EQ(ShopPicDownloadManage::getSharedObj(), nullptr) << "no dangling shared instance";
}

TEST_F(ShopDataTest, TheOpeningCategoryReachesTheRecorderAsItIsGiven)
{
    GameGlobal::initDataModal();
    ShopData* shop = GameGlobal::dataModal->shopData();
    shop->setShopOpenTag("M");
    shop->setShopOpenTag(nullptr);
    EXPECT_EQ(standIns().callsOf(shop), (std::vector<std::string>{"setShopOpenTag(M)", "setShopOpenTag"}));
}

} // namespace
