// The lobby as drawn: the main screen of a player with an event badge and the invite button.
#include "support/GameFixture.h"
#include "support/ImageSnapshot.h"
#include "support/UsualHost.h"

#include "bridge/HostClasses.h"
#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/HostStart.h"
#include "core/NotificationNames.h"
#include "data/LobbyEventParam.h"
#include "data/ProfileData.h"
#include "data/ProfileParam.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/notify/NotificationCenter.h"
#include "host/offscreen/OffscreenContext.h"
#include "lobby/LobbyScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class LobbyPictures : public testing_support::GameFixture {
protected:
    static constexpr int kPictureWidth = 640;
    static constexpr int kPictureHeight = 360;

    void SetUp() override
    {
        GameFixture::SetUp();
        std::string why;
        context_ = offscreen::OffscreenContext::create(kPictureWidth, kPictureHeight, why);
        if (!context_) GTEST_SKIP() << "no offscreen context: " << why;
        registerUsualHost();
        host().registerMethod(host_method::kWebViewIsShowing,
                              [](const auto&) { return host::HostResult{false}; });
        // A drawing surface, as a device's: the frames are drawn and the pack's font is installed.
        app::surfaceReady(kPictureWidth, kPictureHeight, engine::ViewSurface::HostContext);
        // Past the splash, which loads the common sheets, to the login screen.
        advance(3);
    }
    void TearDown() override
    {
        app::shutdown();
        context_.reset();
        GameFixture::TearDown();
    }

    std::unique_ptr<offscreen::OffscreenContext> context_;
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
    frame();
    EXPECT_TRUE(testing_support::matchesImageSnapshot(context_->readPixels(), "render/lobby.png"));
}

} // namespace
