// The login panel of the login scene (its idle state after a failure).
#pragma once

#include "engine/node/Layer.h"

/// Grows with the login flow; for now it only knows how to return to its idle state.
class LoginLayer : public engine::Layer {
public:
    static LoginLayer* create();

    /// Puts the panel back into its idle state after a failed or abandoned login.
    void loginNodeComeBack();
    int getComeBackCount() const { return comeBackCount_; }

private:
    int comeBackCount_ = 0;
};
