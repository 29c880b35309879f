// The login scene's stack and back key: rooted at the login panel, the root's
// back key asks the host for its exit-game dialog.
#include "support/GameFixture.h"

#include "core/NavigationTestScreens.h"

#include "core/LayerPushScene.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "login/LoginLayer.h"
#include "login/LoginScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace {

using engine::Director;
using engine::KeypadDispatcher;
using navigation_test::Log;
using navigation_test::RecordingDialog;
using navigation_test::RecordingScreen;

// At 1/60 s a frame, 18 frames make 0.3 s, so stepping this many after a push or a pop leaves the
// stack settled.
constexpr int kSlideFrames = 18;
constexpr int kBack = KeypadDispatcher::kKeyBack;
/// The host's message code of its exit-game dialog.
constexpr std::int32_t kExitGameDialog = 10;

class NavigationLoginScene : public testing_support::GameFixture {
protected:
    // The frame is needed because the scene's stack is still empty after scene() and gets its root
    // container on entry. Tests can therefore count on a stack of one.
    LoginScene* runLogin()
    {
        LoginScene* login = LoginScene::scene();
        Director::getInstance()->runWithScene(login);
        frame();
        return login;
    }
    /// The message codes of the host's "postMessage" calls so far.
    std::vector<std::int32_t> hostMessages()
    {
        std::vector<std::int32_t> codes;
        for (const auto& call : host().callsOf("postMessage")) {
            // Calls with no argument, or whose first one is not a 32-bit integer, are skipped.
            // std::get on another alternative would throw std::bad_variant_access.
            if (!call.args.empty() && std::holds_alternative<std::int32_t>(call.args[0])) {
                codes.push_back(std::get<std::int32_t>(call.args[0]));
            }
        }
        return codes;
    }

    Log log;
};

TEST_F(NavigationLoginScene, ThePanelMovesIntoTheRootContainerOnEntry)
{
    LoginScene* login = LoginScene::scene();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->getNavigationStack().size(), 0u);
    Director::getInstance()->runWithScene(login);
    frame();
    ASSERT_EQ(login->getNavigationStack().size(), 1u);
    // The panel exists before entry, but only entry puts it under container 0, so it has to be
    // looked up after the frame.
    EXPECT_EQ(login->getLoginLayer()->getParent(), login->getNavigationStack().getContainer(0));
    EXPECT_TRUE(login->getLoginLayer()->isRunning());
    EXPECT_TRUE(KeypadDispatcher::getInstance()->isRegistered(login));
    EXPECT_EQ(LayerPushScene::getRunning(), login);
}

TEST_F(NavigationLoginScene, BackKeyOnTheRootAsksTheHostForItsExitDialog)
{
    LoginScene* login = runLogin();
    pressKey(kBack);
    EXPECT_EQ(hostMessages(), (std::vector<std::int32_t>{kExitGameDialog}));
    EXPECT_EQ(login->getNavigationStack().size(), 1u);
    pressKey(KeypadDispatcher::kKeyMenu);
    EXPECT_EQ(hostMessages().size(), 1u) << "the menu key does nothing";
}

TEST_F(NavigationLoginScene, BackKeyAboveTheRootClosesTheRegistrationScreen)
{
    LoginScene* login = runLogin();
    // A push by code looks its screen up in this table, so the registration has to come before the
    // push.
    login->getScreenFactory().registerScreen(PushLayer::Register,
                                             [this] { return RecordingScreen::create("register", &log); });
    login->pushToLayerByFlag(PushLayer::Register, false, true);
    frames(kSlideFrames);
    ASSERT_EQ(login->getNavigationStack().size(), 2u);
    // The first callback comes when the slide starts and the second when it ends, so both are
    // there only after the full 18 frames.
    EXPECT_EQ(standIns().callsOf(login->getLoginLayer()),
              (std::vector<std::string>{"viewWillDisappear", "viewDidDisappear"}));

    pressKey(kBack);
    // Were this key served, it would find the stack on its way back to the root and could ask the
    // host for the dialog. The empty message list below rules that out.
    pressKey(kBack); // during the slide: ignored
    frames(kSlideFrames);
    EXPECT_EQ(login->getNavigationStack().size(), 1u);
    EXPECT_TRUE(hostMessages().empty());
    EXPECT_EQ(standIns().callsOf(login->getLoginLayer()).back(), "viewDidAppear");
}

TEST_F(NavigationLoginScene, ADialogHoldsTheKeyUntilItLetsGo)
{
    LoginScene* login = runLogin();
    RecordingDialog* dialog = RecordingDialog::create("dialog", &log);
    login->addChild(dialog);
    // Being a child of the scene does not route the key to the dialog. This claim does, and it
    // lasts until the same call with false.
    LoginScene::addLobbyBackKeyEnableLayer(dialog, true);
    pressKey(kBack);
    EXPECT_TRUE(hostMessages().empty());
    EXPECT_EQ(log.back(), "dialog:back");

    // The dialog is still a child of the scene here, so the second key reaches the host purely
    // because the claim ended.
    LoginScene::addLobbyBackKeyEnableLayer(dialog, false);
    pressKey(kBack);
    EXPECT_EQ(hostMessages(), (std::vector<std::int32_t>{kExitGameDialog}));
}

TEST_F(NavigationLoginScene, BackKeyWithNoSceneRunningReachesNoHost)
{
    // The reference keeps the scene alive although the director never runs it. It exists, yet the
    // key must not act on its behalf.
    engine::RefPtr<LoginScene> idle(LoginScene::scene());
    pressKey(kBack);
    EXPECT_TRUE(hostMessages().empty());
    // Claiming with a null layer has to leave the router on the scene, or a later back key would
    // have no receiver.
    LoginScene::addLobbyBackKeyEnableLayer(nullptr, true);
    EXPECT_TRUE(idle->getBackKeyRouter().isSceneBack());
}

} // namespace
