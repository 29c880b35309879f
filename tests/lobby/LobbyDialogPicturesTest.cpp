// Three lobby dialogs as drawn: kind 3 with an amount and kind 10 with its two buttons in the lobby, kind 16
// at the table.
#include "support/PictureFixture.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/LobbyDialogParam.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/SpriteFrameCache.h"
#include "lobby/LobbyDialogLayer.h"
#include "lobby/LobbyLayer.h"
#include "lobby/LobbyScene.h"
#include "table/GameScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LobbyDialogPictures : public testing_support::PictureFixture {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        if (IsSkipped()) return;
        // The common sheet, as the start-up loads it on its way to the login screen.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist",
                                                                         "common/common.png");
        GameGlobal::dataModal->profileData()->getProfileParam()->setMvPoint(40);
    }
    LobbyScene* enterLobby()
    {
        LobbyScene* lobby = LobbyScene::scene();
        engine::Director::getInstance()->replaceScene(lobby);
        frame();
        return lobby;
    }
    testing::AssertionResult looksLike(const char* golden)
    {
        advance(LobbyDialogLayer::kScaleInSeconds + 0.1);
        // Every picture of the dialog is in the pack.
        for (const std::string& line : diagnostics()) {
            if (line.find("SpriteFrameCache") != std::string::npos ||
                line.find("FileUtils") != std::string::npos)
                ADD_FAILURE() << line;
        }
        return drawnLike(golden);
    }
};

TEST_F(LobbyDialogPictures, TheTableMinimumWithItsAmount)
{
    enterLobby()->getLobbyLayer()->addChild(LobbyDialogLayer::create(3, "50"), 100);
    EXPECT_TRUE(looksLike("render/lobby-dialog-minimum.png"));
}

TEST_F(LobbyDialogPictures, ThePointsOfferWithTwoButtons)
{
    enterLobby()->getLobbyLayer()->addChild(LobbyDialogLayer::create(10, ""), 100);
    EXPECT_TRUE(looksLike("render/lobby-dialog-points.png"));
}

TEST_F(LobbyDialogPictures, LeavingTheTable)
{
    engine::Director::getInstance()->replaceScene(GameScene::scene());
    frame();
    engine::NotificationCenter::getInstance()->postNotification("NotifyShowLobbyDialog",
                                                                LobbyDialogParam::create(16, ""));
    EXPECT_TRUE(looksLike("render/lobby-dialog-leave-table.png"));
}

} // namespace
