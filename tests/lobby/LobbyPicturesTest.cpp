// The lobby as drawn: the main screen of a player with an event badge and the invite button.
#include "support/PictureFixture.h"
#include "support/UsualHost.h"

#include "bridge/HostClasses.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/NotificationNames.h"
#include "data/LobbyEventParam.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "lobby/LobbyScene.h"

#include <gtest/gtest.h>

namespace {

class LobbyPictures : public testing_support::PictureFixture {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        if (IsSkipped()) return;
        host().registerMethod(host_method::kWebViewIsShowing,
                              [](const auto&) { return host::HostResult{false}; });
        // Past the splash, which loads the common sheets, to the login screen.
        advance(3);
    }
};

TEST_F(LobbyPictures, TheMainScreen)
{
    ProfileParam* profile = GameGlobal::dataModal->profileData()->getProfileParam();
    profile->setAccount("alice01@an");
    profile->setCMoney(250000);
    profile->setLevel(12);
    engine::Director::getInstance()->replaceScene(LobbyScene::scene());
    frame();
    LobbyEventParam* tip = LobbyEventParam::create();
    tip->setAccomplish(3);
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyUpdateEventTip,
                                                                tip);
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyInviteMeDone);
    advance(0.5);
    EXPECT_TRUE(drawnLike("render/lobby.png"));
}

} // namespace
