/*
 * Builds a table for a test on top of the game fixture: SetUp makes the data registry, starts the
 * recorder and loads the sprite sheets, and openTable then puts a table layer into a running
 * scene. Messages go in through the table data, and results are read from the layers, the recorded
 * posts or the lines sent to the host.
 */
#include "support/TableFixture.h"

#include "support/UsualHost.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/GameData.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "table/ChipsLayer.h"
#include "table/GameLayer.h"
#include "table/GameTipsLayer.h"
#include "table/PlayersLayer.h"
#include "table/PokersLayer.h"
#include "table/ResultLayer.h"
#include "table/ScoreLayer.h"
#include "table/SitsLayer.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {

template <class Layer> Layer& require(Layer* layer, const char* name)
{
    if (!layer) ADD_FAILURE() << "no " << name;
    return *layer;
}

} // namespace

void TableFixture::SetUp()
{
    GameFixture::SetUp();
    registerUsualHost();
    GameGlobal::initDataModal();
    // Recording starts after the registry is built, so posts made while building it don't appear
    // in posts().
    recorder_.emplace();
    // The packaged standard-definition pictures with the table's sheets, as
    // the start-up and the table scene provide them on a phone.
    engine::FileUtils::getInstance()->setSearchPaths({"SD/", ""});
    auto* frames = engine::SpriteFrameCache::getInstance();
    // A failed ASSERT ends SetUp, and GoogleTest then skips the test body but still runs TearDown.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("common/common.plist", "common/common.png"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("game/game.plist", "game/game.png"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("game/game_words.plist", "game/game_words.png"));
}

void TableFixture::TearDown()
{
    // Null when the test never opened a table.
    if (scene_) {
        scene_->removeAllChildren();
        scene_ = nullptr;
    }
    // Runs one more frame with the recorder still attached and the registry still alive, since
    // both are taken down only afterwards.
    frame();
    recorder_.reset();
    GameFixture::TearDown();
}

GameLayer& TableFixture::openTable(int mySeat)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Director* director = engine::Director::getInstance();
    // The first table of a test has no running scene to replace; a second openTable does.
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    // Gives the director a frame to take up the new scene before the table layer is created.
    frame();
    scene_ = scene;

    GameLayer* layer = GameLayer::create();
    EXPECT_TRUE(layer);
    scene->addChild(layer);
    frame();
    // openTable(1) calls myPosProcess(-1) and then myPosProcess(1); a seat of 0 makes neither call
    // and leaves the user unseated.
    if (mySeat != 0) {
        layer->myPosProcess(-1);
        layer->myPosProcess(mySeat);
    }
    return *layer;
}

GameLayer& TableFixture::table()
{
    // The layer is looked up on each call and not stored here, so openTable has to come first; the
    // other layer accessors work the same way.
    return require(GameLayer::gameLayer(), "table layer");
}
PokersLayer& TableFixture::pokers()
{
    return require(PokersLayer::pokersLayer(), "cards layer");
}
ChipsLayer& TableFixture::chips()
{
    return require(ChipsLayer::chipsLayer(), "chips layer");
}
PlayersLayer& TableFixture::players()
{
    return require(PlayersLayer::playersLayer(), "seats layer");
}
ScoreLayer& TableFixture::scores()
{
    return require(ScoreLayer::scoreLayer(), "scores layer");
}
ResultLayer& TableFixture::results()
{
    return require(ResultLayer::resultLayer(), "results layer");
}
SitsLayer& TableFixture::sits()
{
    return require(SitsLayer::sitsLayer(), "sit buttons layer");
}

GameTipsLayer* TableFixture::shownTip()
{
    GameLayer* layer = GameLayer::gameLayer();
    // The cast also yields null when the tagged child is of another type.
    return layer ? dynamic_cast<GameTipsLayer*>(layer->getChildByTag(GameTipsLayer::kTipTag)) : nullptr;
}

GameData& TableFixture::data()
{
    // The registry lives from SetUp until the base TearDown destroys it, so references from here
    // and from profile() must not be kept longer.
    return *GameGlobal::dataModal->gameData();
}
ProfileParam& TableFixture::profile()
{
    return *GameGlobal::dataModal->profileData()->getProfileParam();
}
void TableFixture::send(SocketKey key, const char* text)
{
    // Feeds the message straight to the table data, with no socket involved.
    data().processKeyValue(key, text);
}
std::vector<std::string> TableFixture::sentLines() const
{
    // host() has no const form, hence the cast; the host is only read.
    return testing_support::sentLines(const_cast<TableFixture*>(this)->host());
}

} // namespace testing_support
