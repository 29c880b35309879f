/*
 * Drives the library's start, scene changes, pauses and teardown through the same entry points a
 * host uses, then reads the results from the director, the view, the registry and the recorded
 * calls. The parameterized suite checks how a screen's size, tablet flag and texture limit become
 * the design area, resource profile and layout globals. The remaining tests follow the life after
 * that: repeated surface reports, background and foreground, web view pauses, and the return to
 * login. Scene changes take effect in a frame, so tests call frame() between asking for a scene
 * and checking it.
 */
#include "support/GameFixture.h"
#include "support/UsualHost.h"

#include "bridge/DataProcess.h"
#include "bridge/HostClasses.h"
#include "core/AppDelegate.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/HostStart.h"
#include "core/LaunchScene.h"
#include "core/SceneTags.h"
#include "core/TargetScene.h"
#include "data/GameData.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/notify/ObserverRegistration.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/FontMetrics.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/font/FreeTypeFonts.h"
#include "engine/services/MessageBox.h"
#include "login/LoginLayer.h"
#include "login/LoginScene.h"
#include "toolkit/CodeUtility.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Director;
using testing_support::GameFixture;

// One device: the first fields are what the host reports, those from designHeight on are what
// startup must derive from it.
struct ScreenCase {
    const char* name;
    int width, height;
    bool tablet;
    int maxTextureSize;
    // The width is fixed at 512. The 4:3 screens below expect 324, those at 3:2 or wider expect
    // 288, and 480x320 sits exactly on 3:2.
    double designHeight;
    // NoBorder takes the larger of the two axis ratios, so the design area covers the screen. For
    // 1024x768 that is max(1024/512, 768/324) = max(2, 2.37) = 2.37.
    double scale;
    // The frame divided by the scale: 800x480 at 1.6666667 shows 480x288 of the 512x288 design
    // area, the rest being cut off at the sides.
    double visibleWidth, visibleHeight;
    // What is visible beyond 432x288: 512 - 432 = 80 on a 1280x720 phone, 324 - 288 = 36 on a 4:3
    // screen.
    float bonusWidth, bonusHeight;
    // Half the bonus height on a tablet, 36 / 2 = 18. The same 1024x768 screen without the tablet
    // flag expects 0.
    float yOffset;
    const char* profile;
    // Times designHeight this gives 576 for the HD rows and 288 for the SD rows: 576 / 324 =
    // 1.7777778 and 288 / 324 = 0.8888889.
    double contentScale;
};

class StartupScreens : public GameFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(StartupScreens, FixTheDesignAreaProfileAndLayoutGlobals)
{
    const ScreenCase& c = GetParam();
    // The tablet answer and the texture limit are both set before startLibrary, because startup
    // derives the layout and profile from them.
    if (c.tablet) {
        host().registerMethod({host_class::kToolBox, "checkIsPad_", "()Z"},
                              [](const auto&) { return host::HostResult{true}; });
    }
    Director* director = Director::getInstance();
    director->getOpenGLView()->setMaxTextureSize(c.maxTextureSize);
    startLibrary(c.width, c.height);

    const engine::View* view = director->getOpenGLView();
    EXPECT_EQ(view->getFrameSize(), (engine::Size{double(c.width), double(c.height)}));
    EXPECT_EQ(view->getDesignResolutionSize(), (engine::Size{512, c.designHeight}));
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::NoBorder);
    // The table rounds to seven decimals, which can be off by up to 5e-8; 64/27 against 2.3703704
    // differs by about 3e-8.
    EXPECT_NEAR(view->getScaleX(), c.scale, 5e-8);
    EXPECT_NEAR(director->getVisibleSize().width, c.visibleWidth, 1e-9);
    EXPECT_NEAR(director->getVisibleSize().height, c.visibleHeight, 1e-9);
    EXPECT_FLOAT_EQ(CodeUtility::nScreen_Bonus_Width, c.bonusWidth);
    EXPECT_FLOAT_EQ(CodeUtility::nScreen_Bonus_Height, c.bonusHeight);
    // Zero on each listed device, so it has no column in the table.
    EXPECT_FLOAT_EQ(CodeUtility::nScreen_X_Offset, 0);
    EXPECT_FLOAT_EQ(CodeUtility::nScreen_Y_Offset, c.yOffset);
    EXPECT_EQ(CodeUtility::s_szResourceFolder, c.profile);
    EXPECT_NEAR(director->getContentScaleFactor(), c.contentScale, 5e-8);
}

// The 2047 and 2048 rows differ in nothing but the texture limit and pin the step from SD to HD
// between them.
INSTANTIATE_TEST_SUITE_P(
    Devices, StartupScreens,
    ::testing::Values(
        ScreenCase{"tablet_1024x768", 1024, 768, true, 4096, 324, 2.3703704, 432, 324, 0, 36, 18, "HD",
                   1.7777778},
        ScreenCase{"phone_1280x720", 1280, 720, false, 4096, 288, 2.5, 512, 288, 80, 0, 0, "HD", 2.0},
        ScreenCase{"phone_480x320_exactly_3_to_2", 480, 320, false, 4096, 288, 1.1111111, 432, 288, 0, 0, 0,
                   "SD", 1.0},
        ScreenCase{"phone_800x480", 800, 480, false, 4096, 288, 1.6666667, 480, 288, 48, 0, 0, "HD", 2.0},
        ScreenCase{"texture_limit_2047", 1280, 720, false, 2047, 288, 2.5, 512, 288, 80, 0, 0, "SD", 1.0},
        ScreenCase{"texture_limit_2048", 1280, 720, false, 2048, 288, 2.5, 512, 288, 80, 0, 0, "HD", 2.0},
        ScreenCase{"tall_phone_without_tablet_offset", 1024, 768, false, 4096, 324, 2.3703704, 432, 324, 0,
                   36, 0, "HD", 1.7777778},
        ScreenCase{"standard_on_324", 480, 360, false, 4096, 324, 1.1111111, 432, 324, 0, 36, 0, "HD",
                   1.7777778},
        ScreenCase{"small_texture_on_324", 480, 360, false, 1024, 324, 1.1111111, 432, 324, 0, 36, 0, "SD",
                   0.8888889}),
    [](const auto& test) { return std::string(test.param.name); });

class Startup : public GameFixture {};

TEST_F(Startup, SetsSearchPathsDownloadFoldersAndTheRegistry)
{
    startLibrary(1280, 720);
    const std::string w = writablePath();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Comparing whole vectors checks the order too: the packaged profile folder, then the three
    // download folders, then the bare root as the fallback.
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{"HD/", w + "super/HD/", w + "shop/HD/", w + "emoticon/HD/", ""}));
    EXPECT_EQ(files->getSearchResolutionsOrder(), (std::vector<std::string>{"en/", ""}));
    for (const char* folder : {"super/HD", "shop/HD", "emoticon/HD"}) {
        EXPECT_TRUE(files->isDirectoryExist(w + folder)) << folder;
    }
    EXPECT_NE(GameGlobal::dataModal, nullptr);
    EXPECT_FALSE(Director::getInstance()->isDisplayStats());
    EXPECT_DOUBLE_EQ(Director::getInstance()->getAnimationInterval(), 1.0 / 60);
}

TEST_F(Startup, ASecondSurfaceReportOnlyRestoresTheContext)
{
    startLibrary(1280, 720);
    frame();
    engine::Scene* splash = Director::getInstance()->getRunningScene();
    DataModal* registry = GameGlobal::dataModal;
    int comeBack = 0;
    // Registered after the first start, so it counts only what the second surface report posts.
    const engine::ObserverRegistration foreground(this, engine::kEventComeToForeground,
                                                  [&](engine::RefCounted*) { ++comeBack; });
    // A different size on purpose: the frame size checked below must stay 1280x720, and registry
    // and scene must be the same objects as before.
    app::surfaceReady(800, 480);
    EXPECT_EQ(comeBack, 1);
    EXPECT_EQ(Director::getInstance()->getContextRestoreCount(), 1u);
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getFrameSize(), (engine::Size{1280, 720}));
    EXPECT_EQ(GameGlobal::dataModal, registry);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), splash);
}

TEST_F(Startup, ADrawingSurfaceMeasuresLabelsWithThePacksFontAndAHeadlessOneKeepsTheFixedAdvances)
{
    struct Case {
        const char* name;
        engine::ViewSurface surface;
        bool realFonts;
    };
    // The drawing surface goes first, so the headless round also shows that no fonts are left over
    // from it.
    for (const Case& c : {Case{"drawing", engine::ViewSurface::HostContext, true},
                          Case{"headless", engine::ViewSurface::Headless, false}}) {
        app::surfaceReady(1280, 720, c.surface);
        EXPECT_EQ(engine::installedFreeTypeFonts() != nullptr, c.realFonts) << c.name;
        // The fixed advances measure "Hello" at 20 points as 50 wide.
        EXPECT_EQ(engine::fontMetrics().measure("Hello", "Sans", 20, 0).size.width != 50, c.realFonts)
            << c.name;
        // Needed in each round, since a further surfaceReady on a running library only restores
        // the context and would not choose the fonts again.
        app::shutdown();
        EXPECT_EQ(engine::installedFreeTypeFonts(), nullptr) << c.name << ": the surface's fonts go with it";
    }
}

TEST_F(Startup, RegistryIsBuiltOnceAndRebuiltAfterTeardown)
{
    GameGlobal::initDataModal();
    DataModal* first = GameGlobal::dataModal;
    GameGlobal::initDataModal();
    EXPECT_EQ(GameGlobal::dataModal, first) << "a second init is ignored";
    GameGlobal::destoryDataModal();
    EXPECT_EQ(GameGlobal::dataModal, nullptr);
    // Tearing down twice must be harmless, and the registry must still be buildable afterwards.
    // The last check asks for non-null rather than a new address, as the allocator may reuse the
    // old one.
    GameGlobal::destoryDataModal();
    GameGlobal::initDataModal();
    EXPECT_NE(GameGlobal::dataModal, nullptr);
    EXPECT_TRUE(engine::FileUtils::getInstance()->isDirectoryExist(writablePath()))
        << "the registry creates the writable folder first";
}

/// A scene whose exit hook delivers a socket result, as a host call that lands
/// between two scenes would.
struct LeavingScene : TargetScene {
    std::vector<std::string> received;
    // The base class leaves first, so the result arrives after this scene's own exit handling and
    // before the next scene has taken over.
    void onExit() override
    {
        TargetScene::onExit();
        GameGlobal::dataModal->dataProcess()->notifyTargetSocketResult("disconnect");
    }
    void notifySocketResult(void* text) override { received.emplace_back(static_cast<const char*>(text)); }
};

TEST_F(Startup, ASocketResultBetweenTwoScenesIsDropped)
{
    GameGlobal::initDataModal();
    auto* leaving = engine::makeAutoreleased<LeavingScene>();
    leaving->init();
    // Keeps the scene alive after it is replaced, so that `received` can still be read; the
    // release at the end balances it.
    leaving->retain();
    Director::getInstance()->runWithScene(leaving);
    frame();
    EXPECT_EQ(GameGlobal::dataModal->dataProcess()->getTarget(), leaving);
    LoginScene* login = LoginScene::scene();
    Director::getInstance()->replaceScene(login);
    // The exchange happens in this frame, and with it the "disconnect" sent from onExit.
    frame();
    EXPECT_TRUE(leaving->received.empty());
    EXPECT_TRUE(standIns().argumentsOf(login, "notifySocketResult").empty());
    EXPECT_EQ(GameGlobal::dataModal->dataProcess()->getTarget(), login);
    // A second result after the exchange reaches the new scene, which shows that only the one in
    // the gap was lost.
    GameGlobal::dataModal->dataProcess()->notifyTargetSocketResult("reconnect");
    EXPECT_EQ(standIns().argumentsOf(login, "notifySocketResult"), (std::vector<std::string>{"reconnect"}));
    leaving->release();
}

TEST_F(Startup, BackgroundAndForegroundStopAndRestartTheFrameLoop)
{
    startLibrary(1280, 720);
    Director* director = Director::getInstance();
    // Checks both states because they are separate: whether the loop runs, and whether the
    // director is paused.
    app::appBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(director->isPaused());
    app::appForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(director->isPaused());
}

TEST_F(Startup, TheForegroundReturnKeepsAWebViewPause)
{
    startLibrary(1280, 720);
    frame();
    Director* director = Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    CodeUtility::addPauseActionByNode(scene);
    EXPECT_TRUE(CodeUtility::havePauseByWebView());
    // The two steps bracket the delay: no pause after 0.19 seconds, a pause by 0.21. The web view
    // flag is already set before either.
    advance(0.19);
    EXPECT_FALSE(director->isPaused()) << "a frame must be drawn under the web view first";
    advance(0.02);
    EXPECT_TRUE(director->isPaused());

    app::appBackground();
    app::appForeground();
    EXPECT_TRUE(director->isPaused()) << "the web view still covers the game";
    // Removing the node's pause is what resumes the director; coming to the foreground alone did
    // not.
    CodeUtility::removePauseActionByNode(scene);
    EXPECT_FALSE(director->isPaused());
    EXPECT_FALSE(CodeUtility::havePauseByWebView());
}

TEST_F(Startup, StoppingAllPauseActionsCancelsAPendingPause)
{
    startLibrary(1280, 720);
    frame();
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    CodeUtility::addPauseActionByNode(scene);
    // Posted while the pause is still pending. The 0.5 seconds that follow are well past its
    // delay, so an action that survived would have paused the director.
    engine::NotificationCenter::getInstance()->postNotification("NotifyStopAllPauseEngineAction");
    advance(0.5);
    EXPECT_FALSE(Director::getInstance()->isPaused());
    EXPECT_EQ(scene->getActionByTag(CodeUtility::kPauseActionTag), nullptr);
    // A null node must be accepted; the call passes by returning.
    CodeUtility::addPauseActionByNode(nullptr);
}

TEST_F(Startup, BackToLoginErrorReusesARunningLoginScene)
{
    // This test does not call startLibrary, so the host answers, the language folder and the
    // registry are prepared by hand.
    registerUsualHost();
    engine::FileUtils::getInstance()->setSearchResolutionsOrder({"en/", ""});
    GameGlobal::initDataModal();
    LoginScene* login = LoginScene::scene();
    Director::getInstance()->runWithScene(login);
    frame();
    CodeUtility::backToLoginError("連線逾時");
    EXPECT_EQ(host().callsOf("disconnect_").size(), 1u);
    // Checked before the next frame: the running login scene is told at once, with no scene change
    // to wait for.
    EXPECT_EQ(standIns().count(login->getLoginLayer(), "loginNodeComeBack"), 1);
    frame();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), login);
    auto& box = dynamic_cast<engine::RecordingMessageBox&>(engine::getMessageBoxBackend());
    // ASSERT stops the test here if no box was shown, since the lines below index the first call.
    ASSERT_EQ(box.calls().size(), 1u);
    EXPECT_EQ(box.calls()[0].text, "連線逾時");
    EXPECT_EQ(box.calls()[0].button, "OK") << "the button text comes from the common string table";
}

TEST_F(Startup, BackToLoginErrorReplacesAnotherSceneAndShowsNoBoxWithoutAMessage)
{
    startLibrary(1280, 720);
    frame();
    // A null message still leads to the login scene, but must show no message box.
    CodeUtility::backToLoginError(nullptr);
    frame();
    EXPECT_EQ(Director::getInstance()->getRunningScene()->getTag(), scene_tag::kLogin);
    auto& box = dynamic_cast<engine::RecordingMessageBox&>(engine::getMessageBoxBackend());
    EXPECT_TRUE(box.calls().empty());
}

} // namespace
