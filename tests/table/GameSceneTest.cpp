// The table scene, as far as it exists: its tag, its back key and the
// dialogs that claim the key.
#include "support/GameFixture.h"
#include "support/NotificationRecorder.h"

#include "core/NavigationTestScreens.h"

#include "core/LayerPushScene.h"
#include "core/SceneTags.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/node/Scene.h"
#include "table/GameScene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::KeypadDispatcher;
using navigation_test::Log;
using navigation_test::RecordingDialog;
using testing_support::NotificationRecorder;

constexpr int kBack = KeypadDispatcher::kKeyBack;
constexpr const char* kBackKeyNotice = "NotifyGameSceneBackKey";

// Helpers for a running table and for dialogs that claim its back key. A claim is made and given
// back through the static addLobbyBackKeyEnableLayer, with true and false, and is separate from
// being a child of the table.
class GameSceneTest : public testing_support::GameFixture {
protected:
    // The frame is part of the job: the scene hears keys only once it has entered.
    GameScene* runTable()
    {
        GameScene* table = GameScene::scene();
        Director::getInstance()->runWithScene(table);
        frame();
        return table;
    }
    // Opens a dialog the way a lobby dialog is used: a child at z-order 9 that also claims the
    // back key. On the back key it closes itself.
    RecordingDialog* openDialog(GameScene* table, const std::string& name)
    {
        RecordingDialog* dialog = RecordingDialog::create(name, &log);
        dialog->onBack = [](RecordingDialog* self) {
            // Giving back the claim and leaving the parent may drop the last two references while
            // the dialog's own handler is still running. The extra reference, handed to the pool,
            // keeps it alive until the handler has returned.
            self->retain();
            self->autorelease();
            // The claim goes first, so the key has passed to the dialog beneath, or to the table,
            // before this one leaves the scene.
            GameScene::addLobbyBackKeyEnableLayer(self, false);
            self->removeFromParent();
        };
        table->addChild(dialog, 9);
        GameScene::addLobbyBackKeyEnableLayer(dialog, true);
        return dialog;
    }

    // Shared by all dialogs of a test, so the order of events between them can be read from one
    // list.
    Log log;
};

TEST_F(GameSceneTest, IsTaggedAndHearsKeysOnlyWhileRunning)
{
    GameScene* table = GameScene::scene();
    ASSERT_NE(table, nullptr);
    // The table is questioned after it has been replaced, when the director no longer keeps it.
    engine::RefPtr<GameScene> kept(table);
    // The dispatcher knows its listeners by this base type, so the table is looked up through the
    // same pointer type.
    const engine::KeypadDelegate* delegate = table;
    EXPECT_EQ(table->getTag(), scene_tag::kGame);
    EXPECT_FALSE(table->isKeypadEnabled());
    // An idle scene that was already registered would take the back key from the one on screen.
    EXPECT_FALSE(KeypadDispatcher::getInstance()->isRegistered(delegate));

    Director::getInstance()->runWithScene(table);
    frame();
    EXPECT_TRUE(table->isKeypadEnabled());
    EXPECT_TRUE(KeypadDispatcher::getInstance()->isRegistered(delegate));
    EXPECT_EQ(LayerPushScene::getRunning(), table);

    Director::getInstance()->replaceScene(engine::Scene::create());
    frame();
    EXPECT_FALSE(table->isRunning());
    EXPECT_FALSE(table->isKeypadEnabled());
    EXPECT_FALSE(KeypadDispatcher::getInstance()->isRegistered(delegate)) << "unregistered on exit";
}

// The table can be called like any scene that stacks layers, but neither way of pushing may add
// anything to it.
TEST_F(GameSceneTest, HasNoStackToPushOnto)
{
    GameScene* table = runTable();
    const std::size_t children = table->getChildrenCount();
    Log screens;
    table->pushToLayerByLayer(RecordingDialog::create("screen", &screens), false, true);
    table->pushToLayerByFlag(PushLayer::Setting, false, true);
    // Leaves time for a push that starts later or slides in over several frames, so the count is
    // not compared too early.
    frames(30);
    EXPECT_EQ(table->getChildrenCount(), children);
}

// How many dialogs claim the key, how many of them give it back, and whether the notice must then
// go out. Released may not exceed claimed, because it indexes the list of dialogs.
struct Claims {
    const char* name;
    int claimed;
    int released;
    bool posted;
};

// Lets a failing case print its name instead of its raw bytes.
void PrintTo(const Claims& claims, std::ostream* out)
{
    *out << claims.name;
}

class GameSceneBackKey : public GameSceneTest, public testing::WithParamInterface<Claims> {};

TEST_P(GameSceneBackKey, PostsOnlyWhenNoDialogClaimsTheKey)
{
    GameScene* table = runTable();
    // The dialogs are not added to the table, so these references keep them alive, and the claims
    // alone decide the outcome.
    std::vector<engine::RefPtr<RecordingDialog>> dialogs;
    for (int i = 0; i < GetParam().claimed; ++i) {
        dialogs.emplace_back(RecordingDialog::create("dialog" + std::to_string(i), &log));
        GameScene::addLobbyBackKeyEnableLayer(dialogs.back().get(), true);
    }
    // The oldest claim is given back first. With two claimed and one released, dialog0 is off the
    // list and dialog1, the newest, still holds the key.
    for (int i = 0; i < GetParam().released; ++i)
        GameScene::addLobbyBackKeyEnableLayer(dialogs[i].get(), false);

    // Created after the claims are settled, so it records nothing but what the keys set off.
    NotificationRecorder posts;
    pressKey(kBack);
    EXPECT_EQ(posts.count(kBackKeyNotice), GetParam().posted ? 1u : 0u);
    EXPECT_EQ(table->getBackKeyRouter().isSceneBack(), GetParam().posted);
    // The back notice sets off the action bar's way back to the lobby; count from here.
    const std::size_t afterBack = posts.posts().size();
    pressKey(KeypadDispatcher::kKeyMenu);
    EXPECT_EQ(posts.posts().size(), afterBack) << "the menu key does nothing";
}

// The notice goes out exactly when the claims come to zero: 2 - 1 leaves one and the key stays
// with the dialog, 2 - 2 leaves none and it reaches the table.
INSTANTIATE_TEST_SUITE_P(Dialogs, GameSceneBackKey,
                         testing::Values(Claims{"none", 0, 0, true}, Claims{"one_open", 1, 0, false},
                                         Claims{"one_closed", 1, 1, true},
                                         Claims{"two_one_closed", 2, 1, false},
                                         Claims{"two_closed", 2, 2, true}),
                         [](const testing::TestParamInfo<Claims>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(GameSceneTest, TwoDialogsHandTheBackKeyBackInOrder)
{
    runTable();
    openDialog(GameScene::getCurrent(), "first");
    openDialog(GameScene::getCurrent(), "second");
    // Opening the dialogs may have logged keypad changes, which are not what this test compares.
    log.clear();
    NotificationRecorder posts;

    pressKey(kBack);
    pressKey(kBack);
    // The first press closes the second dialog, and giving back its claim switches the first one's
    // keypad on again. The second press then closes the first dialog. Neither press reaches the
    // table.
    EXPECT_EQ(log, (Log{"second:back", "first:keypad on", "first:back"}));
    EXPECT_EQ(posts.count(kBackKeyNotice), 0u);
    // With both claims gone, the third press is the table's own.
    pressKey(kBack);
    EXPECT_EQ(posts.count(kBackKeyNotice), 1u);
}

TEST_F(GameSceneTest, BackKeyWithNoTableRunningPostsNothing)
{
    NotificationRecorder posts;
    pressKey(kBack);
    // Existing is not enough: this scene was created but has not entered, so the key must pass it
    // by as well.
    engine::RefPtr<GameScene> idle(GameScene::scene());
    pressKey(kBack);
    EXPECT_EQ(posts.count(kBackKeyNotice), 0u);
}

TEST_F(GameSceneTest, TheStaticEntryDoesNothingWithoutATable)
{
    Log dialogLog;
    engine::RefPtr<RecordingDialog> dialog = RecordingDialog::create("dialog", &dialogLog);
    // Compared with the count afterwards, because the autorelease pool may hold a reference too
    // and the absolute number says little.
    const int held = dialog->refCount();
    GameScene::addLobbyBackKeyEnableLayer(dialog.get(), true);
    EXPECT_TRUE(dialogLog.empty());
    EXPECT_EQ(dialog->refCount(), held) << "nobody keeps it";
}

TEST_F(GameSceneTest, AnOlderTableGoingAwayLeavesTheNewerOneCurrent)
{
    Log dialogLog;
    engine::RefPtr<RecordingDialog> dialog = RecordingDialog::create("dialog", &dialogLog);
    {
        // The newer scene takes over as the current one when it is created. The older one's end
        // must then clear the current pointer only if it still points to itself.
        engine::RefPtr<GameScene> older(GameScene::scene());
        engine::RefPtr<GameScene> newer(GameScene::scene());
        older.reset();
        // The pool still holds both scenes from their creation. Draining it destroys the older one
        // and leaves the newer one to its own reference.
        engine::AutoreleasePool::current().drain();
        ASSERT_EQ(GameScene::getCurrent(), newer.get());
        GameScene::addLobbyBackKeyEnableLayer(dialog.get(), true);
        // The claim has to land with the newer scene, which shows that the static entry follows
        // the current pointer.
        EXPECT_EQ(newer->getBackKeyRouter().getLayers(), (std::vector<engine::Layer*>{dialog.get()}));
        // Given back while the newer scene still exists, so that its end is tested with an empty
        // list.
        GameScene::addLobbyBackKeyEnableLayer(dialog.get(), false);
    }
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(GameScene::getCurrent(), nullptr);
}

/// A dialog that gives the key back when it is destroyed, and counts on the
/// list to leave the others alone meanwhile.
class ClosingDialog : public RecordingDialog {
public:
    // A failed init gives null; the object itself is already with the pool, which frees it.
    static ClosingDialog* create(std::string name, Log* log)
    {
        auto* dialog = engine::makeAutoreleased<ClosingDialog>(std::move(name), log);
        return dialog->init() ? dialog : nullptr;
    }
    using RecordingDialog::RecordingDialog;
    // Runs while the dialog is being destroyed, so the static entry must not keep or call it at
    // this point. With no current table the call does nothing.
    ~ClosingDialog() override { GameScene::addLobbyBackKeyEnableLayer(this, false); }
};

// The dialogs die in two different ways. One goes with the table's children; the other goes when
// the list drops the last reference to it, so its destructor calls back into the list just as it
// is being emptied. Neither may change the list or switch another dialog's keypad.
TEST_F(GameSceneTest, DialogsLeavingDuringTheTeardownDoNotTouchTheList)
{
    GameScene* table = runTable();
    // One dialog still on the table, one already off it and kept only by the list.
    RecordingDialog* onTable = ClosingDialog::create("on table", &log);
    table->addChild(onTable);
    GameScene::addLobbyBackKeyEnableLayer(onTable, true);
    {
        engine::RefPtr<ClosingDialog> offTable(ClosingDialog::create("off table", &log));
        GameScene::addLobbyBackKeyEnableLayer(offTable.get(), true);
    }
    frame(); // the pool lets go of the second dialog; only the list holds it
    // The claims above may have switched keypads; from here on, any entry would come from the
    // teardown.
    log.clear();

    // The frame after this carries out the end, and the table is destroyed with it.
    Director::getInstance()->end();
    frame();
    EXPECT_EQ(GameScene::getCurrent(), nullptr);
    EXPECT_TRUE(log.empty()) << "no dialog was switched on or off by the teardown";
}

} // namespace
