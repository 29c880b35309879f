// The screen-layout globals, the web-view pause and the way back to the login screen.
#include "toolkit/CodeUtility.h"

#include "bridge/NativeInterface.h"
#include "core/MvPasueAction.h"
#include "core/SceneTags.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/services/MessageBox.h"
#include "login/LoginLayer.h"
#include "login/LoginScene.h"

float CodeUtility::nScreen_Bonus_Width = 0;
float CodeUtility::nScreen_Bonus_Height = 0;
float CodeUtility::nScreen_X_Offset = 0;
float CodeUtility::nScreen_Y_Offset = 0;
std::string CodeUtility::s_szResourceFolder;
bool CodeUtility::bHavePauseByWebView = false;

namespace {
/// Long enough for one frame to be drawn before the web view covers it.
constexpr double kPauseDelay = 0.2;
} // namespace

// A visible size of 512 x 288 with a `size` of 432 x 288 gives bonuses of 80 and 0; a visible size
// smaller than `size` gives negative ones.
void CodeUtility::setScreenBonus(engine::Size size)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    nScreen_Bonus_Width = static_cast<float>(visible.width - size.width);
    nScreen_Bonus_Height = static_cast<float>(visible.height - size.height);
}

void CodeUtility::setApplePadOffset(float x, float y)
{
    nScreen_X_Offset = x;
    nScreen_Y_Offset = y;
}

// A null node leaves the flag untouched. The tag lets a repeated call drop the earlier action
// first, so one pause is pending and its delay starts again.
void CodeUtility::addPauseActionByNode(engine::Node* node)
{
    if (!node) return;
    bHavePauseByWebView = true;
    node->stopActionByTag(kPauseActionTag);
    engine::Action* pause = MvPasueAction::create(kPauseDelay);
    pause->setTag(kPauseActionTag);
    node->runAction(pause);
}

// Stops a pause still waiting out its delay before resuming, so it cannot take effect afterwards.
// With a null node the flag is still cleared and the director still resumed.
void CodeUtility::removePauseActionByNode(engine::Node* node)
{
    bHavePauseByWebView = false;
    if (node) node->stopActionByTag(kPauseActionTag);
    engine::Director::getInstance()->resume();
}

void CodeUtility::backToLoginError(const char* message)
{
    NativeInterface::DataProcess_disconnect();
    engine::Director* director = engine::Director::getInstance();
    auto* login = dynamic_cast<LoginScene*>(director->getRunningScene());
    // Both the type and the tag must match for the running scene to be reused; otherwise a fresh
    // login scene replaces it. If none can be made, the current scene stays and the message still
    // appears.
    if (login && login->getTag() == scene_tag::kLogin) {
        if (LoginLayer* layer = login->getLoginLayer()) layer->loginNodeComeBack();
    } else if (LoginScene* fresh = LoginScene::scene()) {
        director->replaceScene(fresh);
    }
    if (message) engine::showMessageBox(message, "", LocalizedStringFromTable("確認", "commonString", nullptr));
}
