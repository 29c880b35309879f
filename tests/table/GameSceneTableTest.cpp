// The table scene builds the table: its table layer, with the action bar above it, once it enters.
#include "support/TableFixture.h"

#include "data/GameData.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "table/GameLayer.h"
#include "table/GameScene.h"
#include "table/UILayer.h"

#include <gtest/gtest.h>

namespace {

using GameSceneTable = testing_support::TableFixture;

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
    EXPECT_GT(bar->getZOrder(), layer->getZOrder());
    EXPECT_EQ(data().getTarget(), layer);

    const std::size_t children = scene->getChildrenCount();
    scene->onExit();
    scene->onEnter();
    EXPECT_EQ(scene->getChildrenCount(), children) << "built once";
    EXPECT_EQ(GameLayer::gameLayer(), layer);
}

TEST_F(GameSceneTable, LoadsTheTablesSheetsOnEnteringAndDropsTheTableOnesOnLeaving)
{
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->removeSpriteFrames();
    engine::Director::getInstance()->runWithScene(GameScene::scene());
    frame();
    for (const char* frame : {"game_bg_player.png", "ani_word_win.png", "2T.png"})
        EXPECT_TRUE(frames->hasSpriteFrame(frame)) << frame;

    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    frame();
    EXPECT_FALSE(frames->hasSpriteFrame("game_bg_player.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("2T.png"));
    EXPECT_TRUE(frames->hasSpriteFrame("ani_word_win.png")) << "the result words stay";
}

TEST_F(GameSceneTable, TheNewLayerPlaysTheTableEntryQueuedBeforeIt)
{
    send(70, R"({"NO":3})");
    ASSERT_EQ(data().getQueuedMessageCount(), 1u);
    engine::Director::getInstance()->runWithScene(GameScene::scene());
    frame();
    EXPECT_EQ(data().getQueuedMessageCount(), 0u);
    EXPECT_EQ(GameLayer::gameLayer()->getnowPlayerPos(), -1);
    send(71, "-1");
    EXPECT_EQ(GameLayer::gameLayer()->getCurrentSeat(), -1) << "later messages reach it as its target";
}

} // namespace
