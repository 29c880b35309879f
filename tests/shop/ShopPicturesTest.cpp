// The shop as drawn in the lobby: the mall tab on "求愛" with its badge, eight goods with their prices and
// two stickers; the items tab with the worn item's mark and the time left.
#include "support/PictureFixture.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/ShopData.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "lobby/LobbyLayer.h"
#include "lobby/LobbyScene.h"
#include "shop/ShopLayer.h"
#include "shop/ShopScreenTestSupport.h"
#include "toolkit/ShopPicDownloadParam.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Each case feeds the shop data before the shop is created, opens it over a real lobby, then
// compares the drawn frame with a stored picture.
class ShopPictures : public testing_support::PictureFixture {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself before it touches the library.
        if (IsSkipped()) return;
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist",
                                                                         "common/common.png");
        GameGlobal::dataModal->profileData()->getProfileParam()->setAccount(shop_screen_test::kAlice);
        // The goods pictures as the store folder serves them, already downloaded.
        const std::filesystem::path folder =
            std::filesystem::path(ShopPicDownloadParam::localPathFor("x")).parent_path();
        // The file name "x" above is a throwaway used to find the download folder. The fixture
        // store has a folder with the same last name, so it is looked up by that name.
        const std::filesystem::path store =
            std::filesystem::path(BLACKJACK_TEST_FIXTURES) / "http" / "store" / folder.filename();
        std::filesystem::create_directories(folder);
        // Copying over an existing file keeps a picture already in place from making copy_file
        // throw.
        for (const auto& entry : std::filesystem::directory_iterator(store))
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override
    {
        // This reads the host's recorded calls, so it runs before the base takes the fixture down.
        if (!IsSkipped()) shop_screen_test::failPictureDownloads(host());
        PictureFixture::TearDown();
    }
    ShopLayer* openLobbyShop()
    {
        LobbyScene* lobby = LobbyScene::scene();
        // The frame after the replacement lets the lobby become the running scene before the shop
        // is added to it.
        engine::Director::getInstance()->replaceScene(lobby);
        frame();
        ShopLayer* shop = ShopLayer::create(0, shop_screen_test::kAlice, "NON");
        lobby->getLobbyLayer()->addChild(shop, LobbyLayer::kDialogZ);
        return shop;
    }
    testing::AssertionResult looksLike(const char* golden)
    {
        // The extra tenth of a second puts the comparison past the scale-in, when the shop has its
        // full size.
        advance(ShopLayer::kScaleInSeconds + 0.1);
        // ADD_FAILURE records the line and goes on, so one run reports every such diagnostic as
        // well as the picture's result.
        for (const std::string& line : diagnostics()) {
            if (line.find("SpriteFrameCache") != std::string::npos ||
                line.find("FileUtils") != std::string::npos)
                ADD_FAILURE() << line;
        }
        return drawnLike(golden);
    }
};

TEST_F(ShopPictures, TheMallOnLoveWithEightGoods)
{
    ShopData* shop = GameGlobal::dataModal->shopData();
    shop->setShopOpenTag("M");
    // The list has ten goods, eight of them of type "M"; the "C" and "A" entries must stay out of
    // the picture.
    shop->processKeyValue(56, shop_screen_test::kMallList);
    ASSERT_NE(openLobbyShop(), nullptr);
    EXPECT_TRUE(looksLike("render/shop-mall.png"));
}

TEST_F(ShopPictures, TheItemsTabWithTheWornHat)
{
    // This is the itemid of the first backpack entry, which is how the hat comes to be the worn
    // item.
    GameGlobal::dataModal->profileData()->getProfileParam()->setItemAccessory("C-100301");
    GameGlobal::dataModal->shopData()->processKeyValue(62, shop_screen_test::kBackpack);
    ShopLayer* shop = openLobbyShop();
    ASSERT_NE(shop, nullptr);
    shop->selectTab(2);
    EXPECT_TRUE(looksLike("render/shop-items.png"));
}

} // namespace
