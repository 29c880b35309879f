// What the lobby and the table do with the connection's events while they run: a lost connection is
// retried through the host when it can be, and otherwise leads back to the login screen.
#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace connection_loss {

/// How often a lost connection looks again whether the director runs (it is paused while the
/// application is in the background or a web view is up, and then shows nothing).
inline constexpr double kRetrySeconds = 0.1;

/// One socket result for `scene`, after the loading view is taken away: "disconnect" shows
/// `showReconnecting` when the host has a connection and reconnects, and otherwise leaves with the
/// lost-connection message once the director runs; "disconnect_logout" leaves without a message and
/// "reconnect_disconnect" with it, when the director runs; anything else does nothing more.
void handleSocketResult(engine::Node& scene, const char* result,
                        const std::function<void()>& showReconnecting);

/// Stops a leave that waits for the director (the scene is going).
void stopWaiting(engine::Node& scene);

} // namespace connection_loss
