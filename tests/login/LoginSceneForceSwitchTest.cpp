// The login scene's forced switch to the lobby, as far as it exists: the calls are counted.
#include "support/GameFixture.h"

#include "login/LoginScene.h"

#include <gtest/gtest.h>

namespace {

using LoginSceneForceSwitch = testing_support::GameFixture;

TEST_F(LoginSceneForceSwitch, CountsEachCall)
{
    LoginScene* scene = LoginScene::scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getForceSwitchToLobbyCount(), 0);
    scene->forceSwitchToLobbyScene();
    scene->forceSwitchToLobbyScene();
    EXPECT_EQ(scene->getForceSwitchToLobbyCount(), 2);
}

} // namespace
