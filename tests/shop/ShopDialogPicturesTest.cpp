// The buy dialog as drawn: with its one button in the lobby, and with its two buttons at the table where
// Bob, the user and Carol hold the three seats. The item's picture comes from the test folder of store
// pictures.
#include "support/PictureFixture.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/GameData.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/ShopItemParam.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "lobby/LobbyLayer.h"
#include "lobby/LobbyScene.h"
#include "shop/ShopDialogLayer.h"
#include "shop/ShopDialogParam.h"
#include "table/GameScene.h"
#include "toolkit/ShopPicDownloadParam.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class ShopDialogPictures : public testing_support::PictureFixture {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        if (IsSkipped()) return;
        // The common sheet, as the start-up loads it on its way to the login screen.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist",
                                                                         "common/common.png");
        // The shop's sheet, as the shop that opens the dialog loads it.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("shop/shop.plist", "shop/shop.png");
        // The rose's picture as the store folder serves it, already downloaded.
        const std::filesystem::path folder =
            std::filesystem::path(ShopPicDownloadParam::localPathFor("x")).parent_path();
        const std::filesystem::path store =
            std::filesystem::path(BLACKJACK_TEST_FIXTURES) / "http" / "store" / folder.filename();
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(store / "C-100231.png", folder / "C-100231.png",
                                   std::filesystem::copy_options::overwrite_existing);
        ProfileParam* profile = GameGlobal::dataModal->profileData()->getProfileParam();
        profile->setAccount("alice01@an");
        profile->setCMoney(250000);
    }
    static ShopItemParam* rose()
    {
        ShopItemParam* item = ShopItemParam::create();
        item->setName("Rose");
        item->setItemId("C-100231");
        item->setMallId("M20031");
        item->setCMoney(1000);
        item->setPromoteTag("N1");
        item->setMallType("M");
        item->setLivetime(30);
        return item;
    }
    testing::AssertionResult looksLike(const char* golden)
    {
        advance(ShopDialogLayer::kScaleInSeconds + 0.1);
        // Every picture of the dialog is in the pack.
        for (const std::string& line : diagnostics()) {
            if (line.find("SpriteFrameCache") != std::string::npos ||
                line.find("FileUtils") != std::string::npos)
                ADD_FAILURE() << line;
        }
        return drawnLike(golden);
    }
};

TEST_F(ShopDialogPictures, InTheLobbyWithOneButton)
{
    LobbyScene* lobby = LobbyScene::scene();
    engine::Director::getInstance()->replaceScene(lobby);
    frame();
    lobby->getLobbyLayer()->addChild(
        ShopDialogLayer::create(ShopDialogParam::create(rose(), "alice01@an", 0)), 100);
    EXPECT_TRUE(looksLike("render/shop-buy-dialog-lobby.png"));
}

TEST_F(ShopDialogPictures, AtTheTableWithTheWholeTableButton)
{
    GameScene* table = GameScene::scene();
    engine::Director::getInstance()->replaceScene(table);
    frame();
    GameData* data = GameGlobal::dataModal->gameData();
    data->processKeyValue(
        70,
        R"({"NO":2,"roomparam":{"name":"t","bet_min":100,"bet_max":5000,"enter_min":1000,"enter_max":500000,"vip":0,"chips":[100,500,1000]}})");
    data->processKeyValue(71, "-1");
    data->processKeyValue(71, "1");
    data->processKeyValue(
        72,
        R"([{"userid":"bob77@an","nick":"Bob","photo_url":"","accessory":"","gender":"m","level":8,"cmoney":80000},{"userid":"alice01@an","nick":"Alice","photo_url":"","accessory":"","gender":"f","level":12,"cmoney":250000},{"userid":"carol5@an","nick":"Carol","photo_url":"","accessory":"","gender":"f","level":3,"cmoney":30000}])");
    advance(1);
    table->addChild(ShopDialogLayer::create(ShopDialogParam::create(rose(), "bob77@an", 2)), 100);
    EXPECT_TRUE(looksLike("render/shop-buy-dialog-table.png"));
}

} // namespace
