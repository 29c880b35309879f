#include "table/GameScene.h"

#include "core/NotificationNames.h"
#include "core/SceneTags.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "table/GameLayer.h"
#include "table/UILayer.h"

namespace {

/// The action bar draws above the table.
constexpr int kTableZ = 0;
constexpr int kActionBarZ = 1;

struct TableSheet {
    const char* plist;
    const char* texture;
    /// Dropped when the table is left.
    bool tableOnly;
};

constexpr TableSheet kTableSheets[] = {
    {"game/game.plist", "game/game.png", true},
    {"game/game_words.plist", "game/game_words.png", false},
    {"game/cards.plist", "game/cards.png", true},
};

} // namespace

GameScene* GameScene::scene()
{
    auto* scene = engine::makeAutoreleased<GameScene>();
    return scene->init() ? scene : nullptr;
}

bool GameScene::init()
{
    if (!NavigationScene::init()) return false;
    setTag(scene_tag::kGame);
    return true;
}

void GameScene::onEnter()
{
    NavigationSceneOf<GameScene>::onEnter();
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const TableSheet& sheet : kTableSheets)
        frames->addSpriteFramesWithFile(sheet.plist, sheet.texture);
    if (builtTable_) return;
    builtTable_ = true;
    if (GameLayer* table = GameLayer::create()) addChild(table, kTableZ);
    if (UILayer* bar = UILayer::create()) addChild(bar, kActionBarZ);
}

void GameScene::onExit()
{
    NavigationSceneOf<GameScene>::onExit();
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const TableSheet& sheet : kTableSheets) {
        if (sheet.tableOnly) frames->removeSpriteFramesFromFile(sheet.plist);
    }
}

void GameScene::rootBackKey()
{
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyGameSceneBackKey);
}
