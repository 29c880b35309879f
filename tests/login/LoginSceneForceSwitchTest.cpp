// The login scene's forced switch to the lobby: reported, and carried out once the director runs.
#include "support/GameFixture.h"

#include "core/SceneTags.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "lobby/LobbyScene.h"
#include "login/LoginScene.h"

#include <gtest/gtest.h>

namespace {

using engine::Director;

class LoginSceneForceSwitch : public testing_support::GameFixture {
protected:
    // The frame after the start lets the scene enter, so a switch asked for afterwards meets a
    // running scene.
    LoginScene* runLogin()
    {
        LoginScene* login = LoginScene::scene();
        Director::getInstance()->runWithScene(login);
        frame();
        return login;
    }
    static int runningTag() { return Director::getInstance()->getRunningScene()->getTag(); }
};

// The scene is never run here, so only the record of the calls is checked, not the switch itself.
TEST_F(LoginSceneForceSwitch, ReportsEachCall)
{
    LoginScene* scene = LoginScene::scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(standIns().count(scene, "forceSwitchToLobbyScene"), 0);
    scene->forceSwitchToLobbyScene();
    scene->forceSwitchToLobbyScene();
    EXPECT_EQ(standIns().count(scene, "forceSwitchToLobbyScene"), 2);
}

TEST_F(LoginSceneForceSwitch, TheLobbyReplacesTheLoginSceneOnTheNextFrame)
{
    LoginScene* login = runLogin();
    login->forceSwitchToLobbyScene();
    login->forceSwitchToLobbyScene(); // a second call while the first waits changes nothing
    EXPECT_EQ(runningTag(), scene_tag::kLogin) << "the switch waits for a frame";
    frame();
    ASSERT_NE(dynamic_cast<LobbyScene*>(Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_TRUE(Director::getInstance()->getRunningScene()->isRunning());
    const auto* lobby = Director::getInstance()->getRunningScene();
    // Ten more frames give a leftover second request time to act; it would put another lobby in
    // place of the one noted above.
    frames(10);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), lobby) << "one lobby, made once";
}

TEST_F(LoginSceneForceSwitch, WaitsWhileTheDirectorIsPausedEvenThroughAHandAdvance)
{
    LoginScene* login = runLogin();
    Director* director = Director::getInstance();
    director->pause();
    // Asked for during the pause, the switch must outlast both the hand advance and five frames,
    // then still happen after the resume.
    login->forceSwitchToLobbyScene();
    // The replay after the background advances the scheduler by hand while paused.
    director->getScheduler()->update(0.5);
    frames(5);
    EXPECT_EQ(runningTag(), scene_tag::kLogin);
    director->resume();
    frame(); // the first frame after a resume has a delta of 0
    frame();
    EXPECT_EQ(runningTag(), scene_tag::kLobby);
}

TEST_F(LoginSceneForceSwitch, ASceneThatIsNotRunningSwitchesOnlyOnceItEnters)
{
    LoginScene* waiting = LoginScene::scene();
    // The director does not hold this scene during the next three frames, so the test keeps its
    // own reference.
    engine::RefPtr<LoginScene> kept(waiting);
    waiting->forceSwitchToLobbyScene();
    engine::Scene* other = engine::Scene::create();
    Director::getInstance()->runWithScene(other);
    // One frame is enough for a running login scene to switch, so three show that the request
    // really waits for the scene to enter.
    frames(3);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), other);

    Director::getInstance()->replaceScene(waiting);
    // This frame only makes the waiting scene the running one; the switch it has carried since
    // before follows on the next frame.
    frame();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), waiting);
    frame();
    EXPECT_EQ(runningTag(), scene_tag::kLobby);
}

} // namespace
