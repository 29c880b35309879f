/*
 * Checks how a login scene ties itself to the shared data objects over its life. A new scene is
 * tagged and owns its panel, but becomes the target of the host, the profile and the data process
 * only when it enters. Results given to those objects then reach the scene, and its exit clears
 * the targets again.
 */
#include "support/GameFixture.h"

#include "bridge/DataProcess.h"
#include "bridge/GetHost.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/SceneTags.h"
#include "data/ProfileData.h"
#include "engine/director/Director.h"
#include "login/LoginLayer.h"
#include "login/LoginScene.h"

#include <gtest/gtest.h>

namespace {

class LoginStandIn : public testing_support::GameFixture {};

TEST_F(LoginStandIn, IsTaggedHoldsItsPanelAndTakesResultsOnlyWhileRunning)
{
    // This fixture does not use the login tests' shared setup, so the test creates the data
    // objects itself, before the scene.
    GameGlobal::initDataModal();
    LoginScene* login = LoginScene::scene();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->getTag(), scene_tag::kLogin);
    ASSERT_NE(login->getLoginLayer(), nullptr);

    DataModal* registry = GameGlobal::dataModal;
    EXPECT_EQ(registry->getHost()->getTarget(), nullptr) << "targets are set on entry, not creation";
    engine::Director::getInstance()->runWithScene(login);
    frame();
    // The panel sits two levels down: its parent is a screen, and that screen's parent is the
    // scene.
    ASSERT_NE(login->getLoginLayer()->getParent(), nullptr);
    EXPECT_EQ(login->getLoginLayer()->getParent()->getParent(), login) << "the panel is the root screen";
    EXPECT_EQ(registry->getHost()->getTarget(), login);
    EXPECT_EQ(registry->profileData()->getTarget(), login);
    registry->getHost()->notifyTargetLoginResult("fail");
    registry->dataProcess()->notifyTargetSocketResult("NeedUpdate");
    EXPECT_EQ(standIns().argumentsOf(login, "notifyLoginResult"), (std::vector<std::string>{"fail"}));
    EXPECT_EQ(standIns().argumentsOf(login, "notifySocketResult"), (std::vector<std::string>{"NeedUpdate"}));

    const int comeBacks = standIns().count(login->getLoginLayer(), "loginNodeComeBack");
    login->getLoginLayer()->loginNodeComeBack();
    EXPECT_EQ(standIns().count(login->getLoginLayer(), "loginNodeComeBack"), comeBacks + 1);

    engine::Director::getInstance()->end();
    // The scene's exit, and with it the clearing of the targets, is checked after this frame.
    frame();
    EXPECT_EQ(registry->getHost()->getTarget(), nullptr) << "cleared when the scene exits";
    EXPECT_EQ(registry->dataProcess()->getTarget(), nullptr);
    EXPECT_EQ(registry->profileData()->getTarget(), nullptr);
}

} // namespace
