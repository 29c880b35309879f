// ShopData's set-up: the shop picture folders, the picture manager it owns and the opening category.
#include "support/GameFixture.h"

#include "data/ShopData.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/ShopPicDownloadManage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using testing_support::GameFixture;

// Checks what building, resetting and destroying the data modal does to the shop: folders on disk,
// a picture manager reachable both through ShopData and through a static getter, and a category
// tag. Each test calls initDataModal() itself and reads the results through GameGlobal::dataModal
// or ShopPicDownloadManage::getSharedObj().
class ShopDataTest : public GameFixture {};

TEST_F(ShopDataTest, CreatesTheShopFoldersOfTheProfileAndTheSharedPictureManager)
{
    // Has to be set before initDataModal(), since the folder "shop/HD" expected below takes its
    // last part from it.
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
    // Without this frame the autorelease pool could still hold the manager after the modal is
    // gone.
    frame();
    GameGlobal::destoryDataModal();
    EXPECT_EQ(ShopPicDownloadManage::getSharedObj(), nullptr) << "no dangling shared instance";
}

TEST_F(ShopDataTest, TheOpeningCategoryIsKeptAsItIsGivenAndNullClearsIt)
{
    GameGlobal::initDataModal();
    ShopData* shop = GameGlobal::dataModal->shopData();
    EXPECT_STREQ(shop->getShopOpenTag(), "");
    shop->setShopOpenTag("M");
    EXPECT_STREQ(shop->getShopOpenTag(), "M");
    shop->resetAllValue();
    EXPECT_STREQ(shop->getShopOpenTag(), "M") << "the profile's choice outlives the lobby";
    shop->setShopOpenTag(nullptr);
    EXPECT_STREQ(shop->getShopOpenTag(), "");
}

} // namespace
