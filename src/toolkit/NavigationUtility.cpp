// The web-view pause and the way back to the login screen.
#include "toolkit/NavigationUtility.h"

#include "bridge/NativeInterface.h"
#include "core/MvPasueAction.h"
#include "core/SceneTags.h"
#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/services/MessageBox.h"
#include "login/LoginLayer.h"
#include "login/LoginScene.h"
#include "toolkit/LocalizedString.h"

// Pauses the game around a web view and returns the player to the login screen after an error. The
// flag is shared by the whole program and records that a web-view pause was asked for, even before
// the delayed action runs.
bool NavigationUtility::bHavePauseByWebView = false;

namespace {
/// Long enough for one frame to be drawn before the web view covers it.
constexpr double kPauseDelay = 0.2;
} // namespace

void NavigationUtility::addPauseActionByNode(engine::Node* node)
{
    if (!node) return;
    bHavePauseByWebView = true;
    // Replaces a pause still pending on this node, so repeated calls do not pile up.
    node->stopActionByTag(kPauseActionTag);
    engine::Action* pause = MvPasueAction::create(kPauseDelay);
    pause->setTag(kPauseActionTag);
    node->runAction(pause);
}

void NavigationUtility::removePauseActionByNode(engine::Node* node)
{
    bHavePauseByWebView = false;
    // A pending pause is stopped before resuming, or it could still fire afterwards. The flag and
    // the director are reset even without a node.
    if (node) node->stopActionByTag(kPauseActionTag);
    engine::Director::getInstance()->resume();
}

void NavigationUtility::backToLoginError(const char* message)
{
    NativeInterface::DataProcess_disconnect();
    engine::Director* director = engine::Director::getInstance();
    auto* login = dynamic_cast<LoginScene*>(director->getRunningScene());
    // When login is already running, its layer is reset in place instead of replacing the scene.
    if (login && login->getTag() == scene_tag::kLogin) {
        if (LoginLayer* layer = login->getLoginLayer()) layer->loginNodeComeBack();
    } else if (LoginScene* fresh = LoginScene::scene()) {
        director->replaceScene(fresh);
    }
    if (message)
        engine::showMessageBox(message, "", LocalizedStringFromTable("確認", "commonString", nullptr));
}
