// The room list as drawn, with a VIP room, a locked room, popular rooms and blank rows.
#include "support/GameFixture.h"
#include "support/ImageSnapshot.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/HostStart.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "data/RegionParam.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/SpriteFrameCache.h"
#include "host/offscreen/OffscreenContext.h"
#include "lobby/LobbyScene.h"
#include "lobby/RoomLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class RoomLayerPicture : public testing_support::GameFixture {
protected:
    static constexpr int kPictureWidth = 640;
    static constexpr int kPictureHeight = 360;

    void SetUp() override
    {
        GameFixture::SetUp();
        std::string why;
        context_ = offscreen::OffscreenContext::create(kPictureWidth, kPictureHeight, why);
        if (!context_) GTEST_SKIP() << "no offscreen context: " << why;
        registerUsualHost();
        // A drawing surface, as a device's: the frames are drawn and the pack's font is installed.
        app::surfaceReady(kPictureWidth, kPictureHeight, engine::ViewSurface::HostContext);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist",
                                                                         "common/common.png");
    }
    void TearDown() override
    {
        app::shutdown();
        context_.reset();
        GameFixture::TearDown();
    }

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
        region->setRoomNo(++rooms_);
        GameGlobal::dataModal->profileData()->getProfileParam()->addRegionParam(std::move(region));
    }

    std::unique_ptr<offscreen::OffscreenContext> context_;
    int rooms_ = 0;
};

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
    frame();
    lobby->pushToLayerByLayer(RoomLayer::create(false), false, false);
    frames(2);
    EXPECT_TRUE(testing_support::matchesImageSnapshot(context_->readPixels(), "render/room-list.png"));
}

} // namespace
