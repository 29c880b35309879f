// The room list as drawn, with a VIP room, a locked room, popular rooms and blank rows.
#include "support/PictureFixture.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/RegionParam.h"
#include "engine/director/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "lobby/LobbyScene.h"
#include "lobby/RoomLayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Draws the list in a real lobby and compares it with a stored picture. It has its own region
// helper and loads the common sheet itself, as it is not built on the room fixture.
class RoomLayerPicture : public testing_support::PictureFixture {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        // A skip in the base only returns from the base's SetUp(), so it has to be asked for here
        // before more is loaded.
        if (IsSkipped()) return;
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist",
                                                                         "common/common.png");
    }

    // Takes every figure explicitly, so the picture does not change when defaults used by other
    // tests do.
    void addRegion(const char* name, std::int64_t betMin, std::int64_t betMax, std::int64_t enterMin,
                   float hot, bool vip, int cantRes, const char* cantMessage)
    {
        auto region = std::make_unique<RegionParam>();
        region->setName(name);
        region->setBetMin(betMin);
        region->setBetMax(betMax);
        region->setEnterMin(enterMin);
        region->setHotRating(hot);
        region->setIsVip(vip);
        region->setCantRes(cantRes);
        region->setCantMessage(cantMessage);
        // Counts up before use, so the rooms are numbered from 1 in the order they are added.
        region->setRoomNo(++rooms_);
        // The profile takes ownership, so the region must not be touched after this line.
        GameGlobal::dataModal->profileData()->getProfileParam()->addRegionParam(std::move(region));
    }

    int rooms_ = 0;
};

// Five regions leave three blank rows. Royal comes first as the VIP room, then High, Quiet, Normal
// and Novice by falling bet. High shows a lock, Royal does not, and Quiet's rating of 1.5 is too
// low for a bar.
TEST_F(RoomLayerPicture, TheListWithVipLockedAndPopularRooms)
{
    ProfileParam* profile = GameGlobal::dataModal->profileData()->getProfileParam();
    profile->setCMoney(250000);
    addRegion("Novice", 50, 1000, 500, 62.0f, false, 0, "");
    addRegion("Normal", 100, 5000, 1000, 35.5f, false, 0, "");
    addRegion("High", 1000, 50000, 50000, 8.0f, false, 1, "Needs 50,000");
    addRegion("Quiet", 200, 8000, 2000, 1.5f, false, 0, "");
    addRegion("Royal", 5000, 200000, 100000, 90.0f, true, 3, "VIP only");

    LobbyScene* lobby = LobbyScene::scene();
    engine::Director::getInstance()->replaceScene(lobby);
    // The lobby must be running before a layer is pushed onto it, and the second frame below lets
    // the pushed list take its place before it is drawn.
    frame();
    lobby->pushToLayerByLayer(RoomLayer::create(false), false, false);
    frame();
    EXPECT_TRUE(drawnLike("render/room-list.png"));
}

} // namespace
