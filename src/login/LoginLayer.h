// The login panel of the login scene (its idle state after a failure).
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/node/Layer.h"

/// Grows with the login flow; for now it knows how to return to its idle
/// state, and it is the root screen of the login scene's navigation stack.
/// It reports the calls it receives to the stand-in recorder.
class LoginLayer : public engine::Layer, public LayerPushProtocol {
public:
    static LoginLayer* create();

    /// Where the panel shows the player's avatar, from the visible origin:
    /// (nScreen_Bonus_Width / 2 + 94, nScreen_Bonus_Height / 2 + 80). The big
    /// loading screen puts its avatar there too.
    static engine::Point getAvatarPosition();

    /// Puts the panel back into its idle state after a failed or abandoned login.
    void loginNodeComeBack();

    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;
};
