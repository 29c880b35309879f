// What the buy dialog's tests share: the cast at the table (Bob in seat 0, the user Alice in seat 1, Carol in
// seat 2), a lobby without seats, the items they buy and taps on the dialog's buttons.
#pragma once

#include "support/TableFixture.h"

#include "core/SceneTags.h"
#include "data/ProfileParam.h"
#include "data/ShopItemParam.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/widgets/MenuItem.h"
#include "shop/ShopDialogLayer.h"
#include "shop/ShopDialogParam.h"
#include "table/PlayersLayer.h"
#include "toolkit/CodeUtility.h"
#include "toolkit/ShopPicDownloadParam.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace shop_dialog_test {

inline constexpr char kBob[] = "bob77@an";
inline constexpr char kAlice[] = "alice01@an";
inline constexpr char kCarol[] = "carol5@an";

/// The seat lists of key 72 for no seat, the user alone, and all three.
inline const char* seatsMessage(int seatsTaken)
{
    switch (seatsTaken) {
    case 0:
        return "[{},{},{}]";
    case 1:
        return R"([{},{"userid":"alice01@an","nick":"Alice","cmoney":250000},{}])";
    default:
        return R"([{"userid":"bob77@an","nick":"Bob","cmoney":80000},{"userid":"alice01@an","nick":"Alice","cmoney":250000},{"userid":"carol5@an","nick":"Carol","cmoney":30000}])";
    }
}

/// The goods pictures as the store folder serves them, already downloaded and found where the start-up
/// looks for them, so no item waits for a transfer that the test host never answers.
inline void copyStorePictures()
{
    const std::filesystem::path folder =
        std::filesystem::path(ShopPicDownloadParam::localPathFor("x")).parent_path();
    // A library that was never started on a surface has no resource folder: its pictures are the SD ones.
    const std::string profile =
        CodeUtility::s_szResourceFolder.empty() ? "SD" : CodeUtility::s_szResourceFolder;
    const std::filesystem::path store =
        std::filesystem::path(BLACKJACK_TEST_FIXTURES) / "http" / "store" / profile;
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(store))
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string shopFolder = folder.string() + "/";
    std::vector<std::string> paths = files->getSearchPaths();
    if (std::find(paths.begin(), paths.end(), shopFolder) == paths.end()) files->addSearchPath(shopFolder);
}

/// A mall good of type 0.
inline ShopItemParam* mallItem(const char* mallId, std::int64_t price)
{
    ShopItemParam* item = ShopItemParam::create();
    item->setType(0);
    item->setName("Rose");
    item->setItemId("C-100231");
    item->setMallId(mallId);
    item->setCMoney(price);
    item->setLivetime(30);
    return item;
}

/// An owned item of type 1 whose life time can be extended for `cost`.
inline ShopItemParam* extendableItem(const char* backpackId, std::int64_t cost)
{
    ShopItemParam* item = ShopItemParam::create();
    item->setType(1);
    item->setName("Hat");
    item->setItemId("C-100231");
    item->setBackpackId(backpackId);
    item->setExtend_Livetime_Cost(cost);
    item->setExtend_Livetime(7);
    item->setExpire(90061);
    return item;
}

class ShopDialogFixture : public testing_support::TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        profile().setAccount(kAlice);
        copyStorePictures();
    }

    /// The lobby: a running scene with the lobby's tag and no seats.
    void enterLobby()
    {
        engine::Scene* scene = engine::Scene::create();
        scene->setTag(scene_tag::kLobby);
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        frame();
    }

    /// The table with the user in seat 1 and `seatsTaken` seats occupied (0, 1: the user alone, or 3).
    void enterTable(int seatsTaken)
    {
        openTable(1);
        running()->setTag(scene_tag::kGame);
        seat(seatsTaken);
    }

    void seat(int seatsTaken)
    {
        send(72, seatsMessage(seatsTaken));
        players().setPlayerDatas();
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    /// The dialog for `item` on the running scene, grown in.
    ShopDialogLayer* openDialog(ShopItemParam* item, std::string sendID, ShopOpenType openType)
    {
        ShopDialogLayer* dialog =
            ShopDialogLayer::create(ShopDialogParam::create(item, std::move(sendID), openType));
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        running()->addChild(dialog, 100);
        advance(ShopDialogLayer::kScaleInSeconds + 0.05);
        return dialog;
    }

    /// A tap on the middle of `button` through the touch dispatcher.
    void tapOn(const engine::MenuItemSprite* button)
    {
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        tap(button->convertToWorldSpace(engine::Point{size.width / 2, size.height / 2}));
    }
};

} // namespace shop_dialog_test
