// The login scene's forced switch to the lobby, as far as it exists: each call is reported.
#include "support/GameFixture.h"

#include "login/LoginScene.h"

#include <gtest/gtest.h>

namespace {

using LoginSceneForceSwitch = testing_support::GameFixture;

TEST_F(LoginSceneForceSwitch, ReportsEachCall)
{
    LoginScene* scene = LoginScene::scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(standIns().count(scene, "forceSwitchToLobbyScene"), 0);
    scene->forceSwitchToLobbyScene();
    scene->forceSwitchToLobbyScene();
    EXPECT_EQ(standIns().count(scene, "forceSwitchToLobbyScene"), 2);
}

} // namespace
