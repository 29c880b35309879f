// The lobby dialog at the running table: the table scene opens it on request, and the refusal kinds
// act as the table says (which in the lobby only close).
#include "support/CaseNames.h"
#include "support/TableFixture.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/LobbyDialogParam.h"
#include "data/LobbyInfo.h"
#include "engine/base/BoxedValue.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/widgets/MenuItem.h"
#include "lobby/LobbyDialogLayer.h"
#include "table/GameScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::PrintTo;

// Puts a table scene on the director, posts the notification that makes the scene open a lobby
// dialog, then presses a button or the back key and reads which notifications came out. SetUp()
// has to run the scene before request() can look for a dialog among its children. request()
// empties the recorder last, so tableRequests() sees just what a later press caused. The refusal
// suite at the end takes its expectations from a table and needs a second scene, because its first
// press leaves the table.
class LobbyDialogAtTable : public testing_support::TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        scene_ = GameScene::scene();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
    }
    /// Asks the table scene for the dialog, as the table's data does, and lets it scale in.
    LobbyDialogLayer* request(LobbyDialogType type, const char* text)
    {
        engine::NotificationCenter::getInstance()->postNotification("NotifyShowLobbyDialog",
                                                                    LobbyDialogParam::create(type, text));
        // Stays null when the scene opened nothing, so callers check the result before they use
        // it.
        LobbyDialogLayer* found = nullptr;
        for (engine::Node* child : scene_->getChildren()) {
            // The last match wins, so with two dialogs among the direct children the one later in
            // child order is returned.
            if (auto* dialog = dynamic_cast<LobbyDialogLayer*>(child)) found = dialog;
        }
        // The 0.05 s margin carries the dialog past the end of its scaling, so a tap is aimed at a
        // button of full size. Clearing the posts afterwards drops the request itself.
        advance(LobbyDialogLayer::kScaleInSeconds + 0.05);
        posts().clear();
        return found;
    }
    void tapOn(const engine::Node* button)
    {
        // The assertion returns from this helper only; a test that passes null is marked as failed
        // but goes on with its next line.
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        // The centre is taken in the button's own coordinates and then converted: for a size of
        // 100 by 40 it is (50, 20) before the conversion.
        tap(button->convertToWorldSpace(engine::Point{size.width / 2, size.height / 2}));
    }
    /// The table's notifications among the posts, with a boolean object as " true".
    std::vector<std::string> tableRequests()
    {
        std::vector<std::string> seen;
        for (const auto& post : posts().posts()) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: NotifyGameBackToLobby stays, NotifyShowLobbyDialog is skipped.
            if (post.name.rfind("NotifyGame", 0) != 0) continue;
            auto* flag = dynamic_cast<engine::BoxedBool*>(post.object.get());
            // A false flag and a missing object both give the bare name; a test that must tell
            // them apart has to look at the object itself.
            seen.push_back(post.name + (flag && flag->getValue() ? " true" : ""));
        }
        return seen;
    }

    // Not owned here. It must point to the running scene, since request() searches its children; a
    // test that replaces the scene sets it again.
    GameScene* scene_ = nullptr;
};

TEST_F(LobbyDialogAtTable, LeavingAfterTheHandPassesTrueAndLeavingNowNoObject)
{
    LobbyDialogLayer* dialog = request(16, "");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getZOrder(), 9);
    tapOn(dialog->getRightButton());
    EXPECT_EQ(tableRequests(), std::vector<std::string>{"NotifyGameBackToLobby true"});
    // Lets the first dialog finish closing before the second is requested, so the two never
    // overlap in the scene.
    advance(LobbyDialogLayer::kCloseSeconds + 0.05);

    posts().clear();
    dialog = request(16, "");
    ASSERT_NE(dialog, nullptr);
    tapOn(dialog->getLeftButton());
    ASSERT_EQ(tableRequests(), std::vector<std::string>{"NotifyGameBackToLobby"});
    // The list above would look the same with a false flag, so the missing object is checked on
    // its own.
    EXPECT_EQ(posts().lastObject("NotifyGameBackToLobby"), nullptr);
}

TEST_F(LobbyDialogAtTable, TheBackKeyGoesToTheDialogBeforeTheTable)
{
    LobbyDialogLayer* dialog = request(13, "Maintenance at 05:00");
    ASSERT_NE(dialog, nullptr);
    // Closing takes the dialog out of the scene; the reference keeps it alive so that its parent
    // can still be read afterwards.
    engine::RefPtr<LobbyDialogLayer> keep(dialog);
    pressKey(engine::KeypadDispatcher::kKeyBack);
    EXPECT_TRUE(dialog->isClosing());
    EXPECT_EQ(posts().count("NotifyGameSceneBackKey"), 0u) << "the action bar does not hear it";
    advance(LobbyDialogLayer::kCloseSeconds + 0.05);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // The same key now reaches the table, which shows that the closed dialog no longer holds it.
    pressKey(engine::KeypadDispatcher::kKeyBack);
    EXPECT_EQ(posts().count("NotifyGameSceneBackKey"), 1u) << "back with the table once the dialog is gone";
}

/// A refusal kind at the table: its button and its close button.
struct RefusalCase {
    const char* name;
    LobbyDialogType type;
    // Expected result of tableRequests() after the right button, in order and complete.
    std::vector<std::string> onButton;
    /// The lobby opens the purchase screen on arrival.
    bool opensPurchase;
    std::vector<std::string> onClose;
};

class LobbyDialogRefusalAtTable : public LobbyDialogAtTable,
                                  public testing::WithParamInterface<RefusalCase> {};

TEST_P(LobbyDialogRefusalAtTable, GoesBackToTheLobby)
{
    LobbyInfo* info = GameGlobal::dataModal->lobbyInfo();
    // Starts from 0, so a 3 found later can only have been set by the dialog's button.
    info->setToLobbyOpenPage(0);
    LobbyDialogLayer* dialog = request(GetParam().type, "1,000");
    ASSERT_NE(dialog, nullptr);
    tapOn(dialog->getRightButton());
    EXPECT_EQ(tableRequests(), GetParam().onButton);
    // Kinds 21 and 22 leave 3 for the lobby to read; kind 24 goes back as well but must leave the
    // 0 untouched.
    EXPECT_EQ(info->getToLobbyOpenPage(), GetParam().opensPurchase ? 3 : 0);
    advance(LobbyDialogLayer::kCloseSeconds + 0.05);

    // The table was left; a new one for the close button.
    scene_ = GameScene::scene();
    // A scene is already running at this point, so it is replaced, whereas SetUp() starts the
    // first one with runWithScene().
    engine::Director::getInstance()->replaceScene(scene_);
    frame();
    posts().clear();
    dialog = request(GetParam().type, "1,000");
    ASSERT_NE(dialog, nullptr);
    tapOn(dialog->getCloseButton());
    EXPECT_EQ(tableRequests(), GetParam().onClose);
}

// The second field of each row is the kind, and the name's suffix repeats it so that a failing
// case can be recognised from the test name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LobbyDialogRefusalAtTable,
    testing::Values(
        RefusalCase{"table_minimum_21", 21, {"NotifyGameBackToLobby"}, true, {"NotifyGameBackToLobby"}},
        RefusalCase{"no_table_22", 22, {"NotifyGameBackToLobby"}, true, {"NotifyGameBackToLobby"}},
        RefusalCase{"seat_refused_24", 24, {"NotifyGameBackToLobby"}, false, {"NotifyGameBackToLobby"}}),
    [](const testing::TestParamInfo<RefusalCase>& test) { return std::string(test.param.name); });

} // namespace
