// The table scene builds the table once it enters: the table layer, the action bar and the profile card at
// their z-orders; while it runs it is the table and the ping service's scene, with the table's sheets and the
// grey shader.
#include "support/TableFixture.h"

#include "data/GameData.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "table/GameLayer.h"
#include "table/GameScene.h"
#include "table/UILayer.h"

#include "bridge/DataProcess.h"
#include "bridge/GetHost.h"
#include "bridge/HostClasses.h"
#include "bridge/PingData.h"
#include "core/BuildSettings.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/ProfileData.h"
#include "engine/render/ShaderCache.h"
#include "table/AntennaLayer.h"
#include "table/BackgroundLayer.h"
#include "table/PlayerProfileLayer.h"

#include <climits>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

namespace {

using GameSceneTable = testing_support::TableFixture;

// Creating the scene and building the table are separate steps: scene() gives a bare scene, and
// the layers come when the director enters it.
TEST_F(GameSceneTable, BuildsTheTableLayerAndTheActionBarAboveItOnEntering)
{
    GameScene* scene = GameScene::scene();
    EXPECT_EQ(GameLayer::gameLayer(), nullptr) << "nothing before the scene enters";
    engine::Director::getInstance()->runWithScene(scene);
    frame();
    GameLayer* layer = GameLayer::gameLayer();
    UILayer* bar = UILayer::uiLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(bar->getParent(), scene);
    // Only the order is checked here; the exact z-orders have a test of their own below.
    EXPECT_GT(bar->getZOrder(), layer->getZOrder());
    // From now on the game data hands its messages to the table layer.
    EXPECT_EQ(data().getTarget(), layer);

    const std::size_t children = scene->getChildrenCount();
    // Leaves and enters by hand, in the order a real change of scene would use. A second build
    // would add children or replace the current table layer; the two checks below cover both.
    scene->onExit();
    scene->onEnter();
    EXPECT_EQ(scene->getChildrenCount(), children) << "built once";
    EXPECT_EQ(GameLayer::gameLayer(), layer);
}

TEST_F(GameSceneTable, LoadsTheTablesSheetsOnEnteringAndDropsTheTableOnesOnLeaving)
{
    auto* frames = engine::SpriteFrameCache::getInstance();
    // Sheets left in the shared cache by earlier work would make the checks pass without any
    // loading, so the cache is emptied first.
    frames->removeSpriteFrames();
    engine::Director::getInstance()->runWithScene(GameScene::scene());
    frame();
    // The same four frames are asked for again after leaving: three must be gone and
    // ani_word_win.png must remain.
    for (const char* frame : {"game_bg_player.png", "ani_word_win.png", "2T.png", "emoticon_bg.png"})
        EXPECT_TRUE(frames->hasSpriteFrame(frame)) << frame;

    // An empty scene takes over, so nothing could load the table's sheets again before the checks.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frame();
    EXPECT_FALSE(frames->hasSpriteFrame("game_bg_player.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("2T.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("emoticon_bg.png"));
    EXPECT_TRUE(frames->hasSpriteFrame("ani_word_win.png")) << "the result words stay";
}

TEST_F(GameSceneTable, TheNewLayerPlaysTheTableEntryQueuedBeforeIt)
{
    // No table layer exists yet, so the message has no one to go to and waits in the queue.
    send(70, R"({"NO":3})");
    // The zero expected later proves something only if the message really waited here.
    ASSERT_EQ(data().getQueuedMessageCount(), 1u);
    engine::Director::getInstance()->runWithScene(GameScene::scene());
    frame();
    // The layer emptied the queue while it was being built; the test did not have to send anything
    // more.
    EXPECT_EQ(data().getQueuedMessageCount(), 0u);
    EXPECT_EQ(GameLayer::gameLayer()->getnowPlayerPos(), -1);
    send(71, "-1");
    EXPECT_EQ(GameLayer::gameLayer()->getCurrentSeat(), -1) << "later messages reach it as its target";
}

TEST_F(GameSceneTable, StacksTheTableTheActionBarAndTheProfileCardAtTheVisibleOrigin)
{
    GameScene* scene = GameScene::scene();
    engine::Director::getInstance()->runWithScene(scene);
    frame();
    // The three layers are followed by the checks below, so a missing one has to end the test
    // here.
    ASSERT_NE(scene->getGameLayer(), nullptr);
    ASSERT_NE(scene->getUILayer(), nullptr);
    ASSERT_NE(scene->getProfileLayer(), nullptr);
    EXPECT_EQ(scene->getGameLayer(), GameLayer::gameLayer());
    EXPECT_EQ(scene->getUILayer(), UILayer::uiLayer());
    // Children are kept in z-order, so the first three are the lowest. Comparing them as a list
    // also shows that nothing else lies beneath or between them.
    const std::vector<engine::Node*> bottom(scene->getChildren().begin(), scene->getChildren().begin() + 3);
    EXPECT_EQ(bottom, (std::vector<engine::Node*>{scene->getGameLayer(), scene->getUILayer(),
                                                  scene->getProfileLayer()}));
    // The table layers take the very bottom of the int range, which leaves the rest for overlays:
    // a simple alert, for example, opens at INT_MIN + 4.
    EXPECT_EQ(scene->getGameLayer()->getZOrder(), INT_MIN);
    EXPECT_EQ(scene->getUILayer()->getZOrder(), INT_MIN + 1);
    EXPECT_EQ(scene->getProfileLayer()->getZOrder(), INT_MIN + 2);
    const engine::Point origin = engine::Director::getInstance()->getVisibleOrigin();
    EXPECT_EQ(scene->getGameLayer()->getPosition(), origin);
    EXPECT_EQ(scene->getUILayer()->getPosition(), origin);
    EXPECT_TRUE(scene->getUILayer()->getOfferedDecisions().empty()) << "nothing offered yet";
}

TEST_F(GameSceneTable, IsTheTableAndThePingServicesSceneOnlyWhileItRuns)
{
    DataModal* registry = GameGlobal::dataModal;
    GameScene* scene = GameScene::scene();
    // Creating the scene must not mark the player as being at the table; entering does.
    EXPECT_FALSE(data().getIsInGameScene());
    engine::Director::getInstance()->runWithScene(scene);
    frame();
    EXPECT_TRUE(data().getIsInGameScene());
    // The host, the data process and the profile data all report to the scene itself while it
    // runs.
    EXPECT_EQ(registry->getHost()->getTarget(), scene);
    EXPECT_EQ(registry->dataProcess()->getTarget(), scene);
    EXPECT_EQ(registry->profileData()->getTarget(), scene);
    // The ping data is the exception: its target is the antenna layer, deep inside the table
    // layer's background. The pointer is taken as a TargetNotifier so that it compares with what
    // getTarget() returns.
    const TargetNotifier* antenna = GameLayer::gameLayer()->getBackgroundLayer()->getAntennaLayer();
    EXPECT_EQ(registry->pingData()->getTarget(), antenna);

    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frame();
    EXPECT_FALSE(data().getIsInGameScene());
    // Every target has to be cleared on leaving. The scene and its antenna may be destroyed right
    // after the switch, and a service that kept the pointer would call into freed memory.
    EXPECT_EQ(registry->getHost()->getTarget(), nullptr);
    EXPECT_EQ(registry->dataProcess()->getTarget(), nullptr);
    EXPECT_EQ(registry->profileData()->getTarget(), nullptr);
    EXPECT_EQ(registry->pingData()->getTarget(), nullptr);
}

TEST_F(GameSceneTable, BuildsTheGreyShaderOnceAndKeepsIt)
{
    engine::ShaderCache* shaders = engine::ShaderCache::getInstance();
    // Makes sure the program is built by this scene and not found from an earlier one.
    shaders->removeAllPrograms();
    engine::Director::getInstance()->runWithScene(GameScene::scene());
    frame();
    engine::ShaderProgram* grey = shaders->programForKey("kBWShaderGrayProgram");
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->getVertexFileName(), "Shaders/GrayColor.vsh");
    EXPECT_EQ(grey->getFragmentFileName(), "Shaders/GrayColor.fsh");
    // The positions are part of the check because vertex data is fed by position: two attributes
    // swapped would still link but draw wrongly.
    EXPECT_EQ(grey->getAttributes(),
              (std::map<std::string, int>{{"a_position", 0}, {"a_color", 1}, {"a_texCoord", 2}}));
    // Linking comes to exactly one, as does the update of the uniforms; both counters are compared
    // after the whole entry has run.
    EXPECT_EQ(grey->getLinkCount(), 1);
    EXPECT_EQ(grey->getUniformUpdateCount(), 1);

    // The second table enters with the program already in the cache, the case in which a rebuild
    // would happen if the key were not looked up first.
    engine::Director::getInstance()->replaceScene(GameScene::scene());
    frame();
    EXPECT_EQ(shaders->programForKey("kBWShaderGrayProgram"), grey) << "a second table finds it built";
    // The same pointer alone would not rule out that the program was linked again in place; the
    // counter does.
    EXPECT_EQ(grey->getLinkCount(), 1);
    EXPECT_EQ(diagnostics(), std::vector<std::string>{});
}

TEST_F(GameSceneTable, ReportsTheRewardActionEachTimeItEnters)
{
    GameScene* scene = GameScene::scene();
    // Keeps the scene alive after it is replaced, because the same object has to enter a second
    // time.
    engine::RefPtr<GameScene> kept(scene);
    engine::Director::getInstance()->runWithScene(scene);
    frame();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frame();
    engine::Director::getInstance()->replaceScene(scene);
    frame();
    // One call for each of the two entries. Were the report tied to building the table, which
    // happens once, there would be a single call.
    const auto calls = host().callsOf("tapjoyActionComplete_");
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) {
        ASSERT_EQ(call.args.size(), 1u);
        // get_if gives null when the argument holds another type, so the pointer is checked first
        // and then the optional text inside it. Only after both checks may the value be read
        // through the double dereference.
        const auto* id = std::get_if<host::HostText>(&call.args[0]);
        ASSERT_NE(id, nullptr);
        ASSERT_TRUE(id->has_value());
        EXPECT_EQ(**id, build_settings::kRewardActionId);
        // 32 hexadecimal digits and 4 hyphens make 36 characters.
        EXPECT_EQ((*id)->size(), 36u) << "a UUID text";
    }
}

} // namespace
