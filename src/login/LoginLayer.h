// The login panel of the login scene (its idle state after a failure).
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/node/Layer.h"

#include <string>
#include <vector>

/// Grows with the login flow; for now it knows how to return to its idle
/// state, and it is the root screen of the login scene's navigation stack.
/// It records the calls it receives.
class LoginLayer : public engine::Layer, public LayerPushProtocol {
public:
    static LoginLayer* create();

    /// Where the panel shows the player's avatar, from the visible origin:
    /// (nScreen_Bonus_Width / 2 + 94, nScreen_Bonus_Height / 2 + 80). The big
    /// loading screen puts its avatar there too.
    static engine::Point getAvatarPosition();

    /// Puts the panel back into its idle state after a failed or abandoned login.
    void loginNodeComeBack();
    int getComeBackCount() const { return comeBackCount_; }

    void viewWillAppear() override { appearanceCalls_.emplace_back("viewWillAppear"); }
    void viewDidAppear() override { appearanceCalls_.emplace_back("viewDidAppear"); }
    void viewWillDisappear() override { appearanceCalls_.emplace_back("viewWillDisappear"); }
    void viewDidDisappear() override { appearanceCalls_.emplace_back("viewDidDisappear"); }
    /// The appearance callbacks received, by name, in order.
    const std::vector<std::string>& getAppearanceCalls() const { return appearanceCalls_; }

private:
    int comeBackCount_ = 0;
    std::vector<std::string> appearanceCalls_;
};
