/*
 * Maps a socket result to a reconnect through the host, a return to the login scene, or nothing. A
 * loss that cannot be reconnected polls the director under kWaitKey until it is no longer paused,
 * then leaves; the other two results try to leave at once. The timer belongs to the scene that was
 * passed in.
 */
#include "login/ConnectionLoss.h"

#include "bridge/NativeInterface.h"
#include "engine/director/Director.h"
#include "engine/node/Node.h"
#include "engine/services/MessageBox.h"
#include "login/LoginScene.h"
#include "toolkit/LoadingViewUtility.h"
#include "toolkit/LocalizedString.h"

#include <cstring>

namespace connection_loss {
namespace {

constexpr char kWaitKey[] = "connection_loss::leaveForLogin";
constexpr char kCommonStrings[] = "commonString";

/// Leaves for a new login scene, with the lost-connection message when `tell`; false (nothing done)
/// while the director is paused.
bool leaveForLogin(engine::Node& scene, bool tell)
{
    engine::Director* director = engine::Director::getInstance();
    if (director->isPaused()) return false;
    // Ends the repeating wait, so the message and the scene change happen once.
    scene.unschedule(kWaitKey);
    if (tell) {
        engine::showMessageBox(
            LocalizedStringFromTable("連線中斷，請檢查網路是否連線再重新連線。", kCommonStrings),
            LocalizedStringFromTable("連線錯誤", kCommonStrings),
            LocalizedStringFromTable("確認", kCommonStrings));
    }
    if (LoginScene* login = LoginScene::scene()) director->replaceScene(login);
    return true;
}

} // namespace

void handleSocketResult(engine::Node& scene, const char* result,
                        const std::function<void()>& showReconnecting)
{
    // A null result matches no branch below, so just the loading view goes.
    if (!result) result = "";
    LoadingViewUtility::removeLoadingView();
    if (std::strcmp(result, "disconnect") == 0) {
        // The reconnect is started only if the connection check passes.
        if (NativeInterface::checkInternetConnection() && NativeInterface::startReconnect()) {
            if (showReconnecting) showReconnecting();
            return;
        }
        // The callback refers to the scene itself, so stopWaiting() must remove it before the
        // scene goes.
        scene.schedule(
            kWaitKey, [&scene](double) { leaveForLogin(scene, true); }, kRetrySeconds);
    } else if (std::strcmp(result, "disconnect_logout") == 0) {
        leaveForLogin(scene, false);
    } else if (std::strcmp(result, "reconnect_disconnect") == 0) {
        leaveForLogin(scene, true);
    }
}

void stopWaiting(engine::Node& scene)
{
    scene.unschedule(kWaitKey);
}

} // namespace connection_loss
