// The desktop host's pictures: file names, and the splash screen against its golden picture.
#include "support/GameFixture.h"
#include "support/ImageSnapshot.h"

#include "engine/base/RefPtr.h"
#include "engine/node/Scene.h"
#include "engine/render/Image.h"
#include "host/desktop/DesktopOptions.h"
#include "host/desktop/DesktopSession.h"
#include "host/desktop/FramePictures.h"
#include "host/offscreen/OffscreenContext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

class GameSceneForNames : public engine::Scene {};

TEST(FramePictureNames, TimeInSevenPlacesThenTheSceneClass)
{
    engine::RefPtr<engine::Scene> scene = engine::RefPtr<engine::Scene>::adopt(new GameSceneForNames());
    EXPECT_EQ(desktop::FramePictures::fileName(3.5, scene.get()), "0003.50-GameSceneForNames.png");
    EXPECT_EQ(desktop::FramePictures::fileName(1234.567, nullptr), "1234.57-none.png");
}

class FramePictures : public testing_support::GameFixture {};

TEST_F(FramePictures, TheSplashScreenLooksAsItsGoldenPicture)
{
    std::string why;
    if (!offscreen::OffscreenContext::create(1, 1, why)) GTEST_SKIP() << "no offscreen context: " << why;

    desktop::Options options;
    options.width = 320;
    options.height = 180;
    options.seconds = 0.1;
    options.secondsGiven = true;
    options.assetFolder = BLACKJACK_ASSET_DIR;
    options.writableFolder = writablePath();
    options.pngFolder = writablePath() + "png/";
    std::filesystem::create_directories(options.pngFolder);
    std::FILE* out = std::fopen("/dev/null", "w");
    desktop::runSession(options, {}, out);
    std::fclose(out);

    // The first frame shows the launch scene: the splash.
    const std::string first = options.pngFolder + "0000.02-LaunchScene.png";
    engine::RefPtr<engine::Image> picture = engine::RefPtr<engine::Image>::adopt(new engine::Image());
    ASSERT_TRUE(picture->initWithImageFile(first)) << first;
    const offscreen::Pixels pixels{picture->getWidth(), picture->getHeight(), picture->getData()};
    EXPECT_TRUE(testing_support::matchesImageSnapshot(pixels, "render/splash.png"));
}

} // namespace
