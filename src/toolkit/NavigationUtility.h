// Leaving the game's screens: the pause under a native web view and the way back to the login screen.
#pragma once

namespace engine {
class Node;
}

/// Static operations that take the user away from the running screen.
class NavigationUtility {
public:
    /// The director was paused because a native web view covers the game.
    static bool bHavePauseByWebView;

    /// Pauses the director 0.2 s from now (the web view needs a drawn frame
    /// under it first), through an action on `node` tagged kPauseActionTag.
    static void addPauseActionByNode(engine::Node* node);
    /// Ends the web-view pause: stops the pending pause action of `node`, if
    /// any, and resumes the director.
    static void removePauseActionByNode(engine::Node* node);
    static bool havePauseByWebView() { return bHavePauseByWebView; }
    /// Leaves for the login screen after a fatal error: drops the socket,
    /// brings the login panel back (or replaces the scene with a new login
    /// scene) and shows `message`, when given, in the platform message box.
    static void backToLoginError(const char* message);

    static constexpr int kPauseActionTag = 55612;
};
