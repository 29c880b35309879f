// The loading-banner list of the lobby data and the banner record's serial (stand-ins the lobby protocol
// grows).
#include "data/LobbyBannerParam.h"
#include "data/LobbyInfo.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

namespace {

// Checks who owns what among the loading banners. A banner keeps its own copy of the serial, and
// the lobby data keeps one list that holds a reference to each banner until the lobby data itself
// goes.
TEST(LobbyBannerParam, CopiesItsSerialAndTakesNullAsEmpty)
{
    engine::RefPtr<LobbyBannerParam> banner(LobbyBannerParam::create());
    EXPECT_EQ(banner->getSerialString(), "");
    std::string serial = "20240101";
    banner->setSerialString(serial.c_str());
    serial = "changed";
    EXPECT_EQ(banner->getSerialString(), "20240101");
    banner->setSerialString(nullptr);
    EXPECT_EQ(banner->getSerialString(), "");
}

TEST(LobbyInfoLoadingBanners, OneRetainedListForTheLifeOfTheObject)
{
    // Adopting takes over the reference that new created and adds none, so the reset below is
    // enough to destroy the object.
    engine::RefPtr<LobbyInfo> lobby = engine::RefPtr<LobbyInfo>::adopt(new LobbyInfo());
    engine::RefArray* banners = lobby->getBannerAtLoadingArray();
    ASSERT_NE(banners, nullptr);
    EXPECT_TRUE(banners->empty());
    EXPECT_EQ(lobby->getBannerAtLoadingArray(), banners);

    engine::RefPtr<LobbyBannerParam> banner(LobbyBannerParam::create());
    banners->addObject(banner.get());
    // Drops the pool's reference left by create, so the count of 2 is this test's pointer plus the
    // list.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(banner->refCount(), 2u) << "the list holds the banner";
    EXPECT_EQ(lobby->getBannerAtLoadingArray()->objectAtIndexAs<LobbyBannerParam>(0), banner.get());
    lobby.reset();
    EXPECT_EQ(banner->refCount(), 1u) << "released with the lobby data";
}

} // namespace
