// What the shop screen tests share: the library on the usual host, a lobby or a table scene to open the shop
// on, the server's shop lists as the server sends them, and taps on the shop's parts.
#pragma once

#include "support/GameFixture.h"
#include "support/UsualHost.h"

#include "bridge/HostEntries.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/SceneTags.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/ShopData.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/widgets/MenuItem.h"
#include "shop/ShopLayer.h"
#include "shop/ShopScrollLayer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace shop_screen_test {

inline constexpr char kAlice[] = "alice01@an";

/// Key 56: eight goods of mall type "M" (two with stickers), then one of "C" and one of "A".
inline constexpr char kMallList[] =
    R"([{"name":"%E7%8E%AB%E7%91%B0","itemid":"C-100231","mallid":"M20031","cmoney":1000,"tag":"N1","malltype":"M","itemtype":"b","livetime":30},)"
    R"({"name":"Ring","itemid":"C-100232","mallid":"M20032","cmoney":25000,"tag":"T1","malltype":"M","livetime":-1},)"
    R"({"name":"Cake","itemid":"C-100233","mallid":"M20033","cmoney":300,"malltype":"M","livetime":7},)"
    R"({"name":"Gem","itemid":"C-100234","mallid":"M20034","cmoney":88000,"malltype":"M","livetime":30},)"
    R"({"name":"Bear","itemid":"C-100235","mallid":"M20035","cmoney":1200,"malltype":"M","livetime":30},)"
    R"({"name":"Crown","itemid":"C-100236","mallid":"M20036","cmoney":500000,"malltype":"M","livetime":30},)"
    R"({"name":"Perfume","itemid":"C-100237","mallid":"M20037","cmoney":4500,"malltype":"M","livetime":30},)"
    R"({"name":"Coffee","itemid":"C-100238","mallid":"M20038","cmoney":150,"malltype":"M","livetime":1},)"
    R"({"name":"News","itemid":"C-100239","mallid":"M20039","cmoney":10,"malltype":"C","livetime":1},)"
    R"({"name":"Yacht","itemid":"C-100240","mallid":"M20040","cmoney":9000000,"malltype":"A","livetime":30}])";

/// Key 62: two items of the items group, the hat first.
inline constexpr char kBackpack[] =
    R"([{"name":"Hat","id":"88123","itemid":"C-100301","count":1,"extend_livetime_cost":500,"extend_livetime":7,"itemtype":"a","expire":90061,"backpack":"a"},)"
    R"({"name":"Rose","id":"88124","itemid":"C-100231","count":1,"itemtype":"b","expire":-1,"backpack":"b"}])";

/// Answers every picture download the host took as failed, as a host without the store does, so
/// that no request stays held for a completion that never comes. A failure is tried again up to
/// three times, so the answers go on until no new download is asked for.
inline void failPictureDownloads(host::InProcessHost& host)
{
    std::size_t answered = 0;
    for (int round = 0; round < 8; ++round) {
        const auto calls = host.callsOf("writeFileFromHttpURL_");
        if (calls.size() <= answered) return;
        for (std::size_t i = answered; i < calls.size(); ++i) {
            const auto* notifier = std::get_if<std::int64_t>(&calls[i].args.at(4));
            const auto* owner = std::get_if<std::int64_t>(&calls[i].args.at(5));
            if (calls[i].answered && notifier && owner)
                host_entry::notifyWriteFileFromHttpURL(false, *notifier, *owner);
        }
        answered = calls.size();
    }
}

class ShopScreenFixture : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        startLibrary(1280, 720);
        registerUsualHost();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist",
                                                                         "common/common.png");
        profile().setAccount(kAlice);
        enterScene(scene_tag::kLobby);
    }

    void TearDown() override
    {
        failPictureDownloads(host());
        GameFixture::TearDown();
    }

    static ProfileParam& profile() { return *GameGlobal::dataModal->profileData()->getProfileParam(); }
    static ShopData& shopData() { return *GameGlobal::dataModal->shopData(); }
    static void send(SocketKey key, const char* text) { shopData().processKeyValue(key, text); }
    std::vector<std::string> sent() { return testing_support::sentLines(host()); }

    void enterScene(int tag)
    {
        engine::Scene* scene = engine::Scene::create();
        scene->setTag(tag);
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        frame();
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    /// The shop on the running scene, grown in.
    ShopLayer* openShop(ShopOpenType type, const std::string& sendID, const std::string& filter)
    {
        ShopLayer* shop = ShopLayer::create(type, sendID, filter);
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        running()->addChild(shop, 10);
        advance(ShopLayer::kScaleInSeconds + 0.05);
        return shop;
    }

    /// A tap on the middle of `button` through the touch dispatcher.
    void tapOn(const engine::Node* button)
    {
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        tap(button->convertToWorldSpace(engine::Point{size.width / 2, size.height / 2}));
    }

    /// A tap on cell `slot` (0 to 7) of the list's current page, through the touch dispatcher.
    void tapCell(const ShopScrollLayer* list, int slot)
    {
        ASSERT_NE(list, nullptr);
        const engine::Point centre = shop_layout::cellCentre(slot, list->getViewSize());
        tap(list->convertToWorldSpace(centre));
    }
};

} // namespace shop_screen_test
