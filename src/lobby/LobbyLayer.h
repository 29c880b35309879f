// The lobby's main screen, the root of the lobby scene's navigation stack.
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/node/Layer.h"

/// Grows with the lobby. For now it reports the calls it receives to the
/// stand-in recorder: the leave dialog the back key opens on the root, and its
/// appearance callbacks.
class LobbyLayer : public engine::Layer, public LayerPushProtocol {
public:
    static LobbyLayer* create();

    /// Opens the leave dialog.
    void showBackAd();

    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;
};
