// The lobby's main screen, the root of the lobby scene's navigation stack.
#pragma once

#include "core/LayerPushProtocol.h"
#include "engine/node/Layer.h"

#include <string>
#include <vector>

/// Grows with the lobby. For now it records the calls it receives: the leave
/// dialog the back key opens on the root, and its appearance callbacks.
class LobbyLayer : public engine::Layer, public LayerPushProtocol {
public:
    static LobbyLayer* create();

    /// Opens the leave dialog; for now the calls are counted.
    void showBackAd();
    int getShowBackAdCount() const { return showBackAdCount_; }

    void viewWillAppear() override { appearanceCalls_.emplace_back("viewWillAppear"); }
    void viewDidAppear() override { appearanceCalls_.emplace_back("viewDidAppear"); }
    void viewWillDisappear() override { appearanceCalls_.emplace_back("viewWillDisappear"); }
    void viewDidDisappear() override { appearanceCalls_.emplace_back("viewDidDisappear"); }
    /// The appearance callbacks received, by name, in order.
    const std::vector<std::string>& getAppearanceCalls() const { return appearanceCalls_; }

private:
    int showBackAdCount_ = 0;
    std::vector<std::string> appearanceCalls_;
};
