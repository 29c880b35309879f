// The login screen's two panels as drawn: the guest menu, and the maker panel with an account typed in.
#include "login/LoginTestSupport.h"

#include "core/HostStart.h"
#include "engine/director/View.h"
#include "host/offscreen/OffscreenContext.h"
#include "support/ImageSnapshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class LoginPanelPictures : public testing_support::GameFixture {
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
        // A drawing surface, as a device's: the frames are drawn and the pack's font is installed.
        app::surfaceReady(kPictureWidth, kPictureHeight, engine::ViewSurface::HostContext);
        login_ = LoginScene::scene();
        engine::Director::getInstance()->replaceScene(login_);
        frame();
        advance(login_test::kCurtainSeconds);
    }
    void TearDown() override
    {
        app::shutdown();
        context_.reset();
        GameFixture::TearDown();
    }
    testing::AssertionResult looksLike(const char* golden)
    {
        frame();
        return testing_support::matchesImageSnapshot(context_->readPixels(), golden);
    }

    std::unique_ptr<offscreen::OffscreenContext> context_;
    LoginScene* login_ = nullptr;
};

TEST_F(LoginPanelPictures, TheGuestMenu)
{
    EXPECT_TRUE(looksLike("render/login-guest-menu.png"));
}

TEST_F(LoginPanelPictures, TheMakerPanel)
{
    LoginLayer* panel = login_->getLoginLayer();
    panel->menuMakerAccountButtonSelector();
    panel->setAccountText("alice01@an");
    panel->setPasswordText("abc12345");
    advance(0.5); // past the panel's fade-in
    EXPECT_TRUE(looksLike("render/login-maker-panel.png"));
}

} // namespace
