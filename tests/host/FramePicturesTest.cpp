// The desktop host's pictures: file names, and the splash, the login screen and moments of table rounds
// against their golden pictures.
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
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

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

/// A picture taken during an example round and the golden it must match.
struct Moment {
    const char* picture;
    const char* golden;
};

struct RoundPictures {
    const char* example;
    double seconds;
    std::vector<double> dumpAt;
    std::vector<Moment> moments;
};

// Test names and failures show the example, not the structure's bytes.
void PrintTo(const RoundPictures& round, std::ostream* out)
{
    *out << round.example;
}

class RoundFramePictures : public testing_support::GameFixture,
                           public ::testing::WithParamInterface<RoundPictures> {};

/// Small frames of the desktop's aspect, so the taps of the examples land on
/// their buttons and each golden stays small.
TEST_P(RoundFramePictures, LookAsTheirGoldenPictures)
{
    std::string why;
    if (!offscreen::OffscreenContext::create(1, 1, why)) GTEST_SKIP() << "no offscreen context: " << why;
    const RoundPictures& round = GetParam();
    const std::filesystem::path checkout =
        std::filesystem::path(BLACKJACK_TEST_FIXTURES).parent_path().parent_path();
    std::ifstream file(checkout / "examples" / round.example);
    std::stringstream contents;
    contents << file.rdbuf();
    std::string error;
    const auto transcript = desktop::parseTranscript(contents.str(), error);
    ASSERT_TRUE(file.good() && transcript) << round.example << ": " << error;

    desktop::Options options;
    options.width = 640;
    options.height = 360;
    options.seconds = round.seconds;
    options.secondsGiven = true;
    options.dumpAt = round.dumpAt;
    options.assetFolder = BLACKJACK_ASSET_DIR;
    options.writableFolder = writablePath();
    options.httpFolder = (checkout / "tests/fixtures/http/").string();
    options.pngFolder = writablePath() + "png/";
    std::filesystem::create_directories(options.pngFolder);
    std::FILE* out = std::fopen("/dev/null", "w");
    desktop::runSession(options, *transcript, out);
    std::fclose(out);

    for (const Moment& moment : round.moments) {
        const std::string path = options.pngFolder + moment.picture;
        engine::RefPtr<engine::Image> picture = engine::RefPtr<engine::Image>::adopt(new engine::Image());
        ASSERT_TRUE(picture->initWithImageFile(path)) << path;
        const offscreen::Pixels pixels{picture->getWidth(), picture->getHeight(), picture->getData()};
        EXPECT_TRUE(testing_support::matchesImageSnapshot(pixels, moment.golden)) << moment.picture;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, RoundFramePictures,
                         ::testing::Values(
                             // The login screen once its curtain has risen; the deal (cards and
                             // chips on the felt); the insurance question over the action bar; the
                             // results with the win celebration.
                             RoundPictures{"table-round.txt",
                                           40.0,
                                           {3.38, 20.0, 23.0, 40.0},
                                           {{"0003.38-LoginScene.png", "render/login.png"},
                                            {"0020.00-GameScene.png", "render/table-deal.png"},
                                            {"0023.00-GameScene.png", "render/table-insurance.png"},
                                            {"0040.00-GameScene.png", "render/table-results-win.png"}}},
                             // The user's two hands after the split, the second one's turn.
                             RoundPictures{"table-round-split.txt",
                                           32.0,
                                           {32.0},
                                           {{"0032.00-GameScene.png", "render/table-split.png"}}}),
                         [](const auto& test) {
                             std::string name = test.param.example;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
