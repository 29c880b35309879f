// The lobby scene leaves for the table when a table was entered, and only while it runs.
#include "support/GameFixture.h"

#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/notify/NotificationCenter.h"
#include "lobby/LobbyScene.h"
#include "table/GameScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Director;

void postToGame()
{
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyToGame);
}

/// When, in the lobby's life, the table entry is posted.
enum class PostMoment { BeforeItEnters, WhileItRuns, AfterItExited };

struct ToTableCase {
    const char* name;
    PostMoment moment;
    bool tableRuns;
};

class LobbySceneToTable : public testing_support::GameFixture,
                          public ::testing::WithParamInterface<ToTableCase> {};

TEST_P(LobbySceneToTable, ReplacesItselfWithTheTableOnlyWhileItRuns)
{
    const ToTableCase& c = GetParam();
    // Both scenes are held for the whole test, because the checks read them even after the
    // director has let them go or never ran them.
    engine::RefPtr<LobbyScene> lobby(LobbyScene::scene());
    engine::RefPtr<engine::Scene> other(engine::Scene::create());
    switch (c.moment) {
    // The lobby exists but has never entered; another scene runs in its place, so the director has
    // something to keep.
    case PostMoment::BeforeItEnters:
        Director::getInstance()->runWithScene(other.get());
        frame();
        break;
    case PostMoment::WhileItRuns:
        Director::getInstance()->runWithScene(lobby.get());
        frame();
        break;
    case PostMoment::AfterItExited:
        Director::getInstance()->runWithScene(lobby.get());
        frame();
        // The lobby has entered once and left again, so this case shows that its reaction ends
        // with the exit.
        Director::getInstance()->replaceScene(other.get());
        frame();
        break;
    }
    postToGame();
    // The scene change takes effect with a frame, so the running scene is read only after it.
    frame();
    engine::Scene* running = Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    if (c.tableRuns) {
        ASSERT_NE(dynamic_cast<GameScene*>(running), nullptr);
        EXPECT_EQ(running->getTag(), scene_tag::kGame);
        EXPECT_TRUE(running->isRunning());
        EXPECT_FALSE(lobby->isRunning());
    } else {
        EXPECT_EQ(running, other.get());
    }
    // Catches a lobby that heard the post but failed to change the scene, which the scene check
    // alone would miss.
    EXPECT_EQ(standIns().count(lobby.get(), "notifyToGame"), c.tableRuns ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, LobbySceneToTable,
                         ::testing::Values(ToTableCase{"before_it_enters", PostMoment::BeforeItEnters, false},
                                           ToTableCase{"while_it_runs", PostMoment::WhileItRuns, true},
                                           ToTableCase{"after_it_exited", PostMoment::AfterItExited, false}),
                         [](const ::testing::TestParamInfo<ToTableCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
