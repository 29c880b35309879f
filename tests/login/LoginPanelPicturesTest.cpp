// The login screen's two panels as drawn: the guest menu, and the maker panel with an account typed in.
#include "login/LoginTestSupport.h"

#include "support/PictureFixture.h"

#include <gtest/gtest.h>

namespace {

class LoginPanelPictures : public testing_support::PictureFixture {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        if (IsSkipped()) return;
        login_ = LoginScene::scene();
        engine::Director::getInstance()->replaceScene(login_);
        frame();
        advance(login_test::kCurtainSeconds);
    }

    LoginScene* login_ = nullptr;
};

TEST_F(LoginPanelPictures, TheGuestMenu)
{
    EXPECT_TRUE(drawnLike("render/login-guest-menu.png"));
}

TEST_F(LoginPanelPictures, TheMakerPanel)
{
    LoginLayer* panel = login_->getLoginLayer();
    panel->menuMakerAccountButtonSelector();
    panel->setAccountText("alice01@an");
    panel->setPasswordText("abc12345");
    advance(0.5); // past the panel's fade-in
    EXPECT_TRUE(drawnLike("render/login-maker-panel.png"));
}

} // namespace
