// The navigation operations of the login, lobby and table scenes.
#pragma once

#include "core/PushLayer.h"

namespace engine {
class Layer;
}

/// Mixed into the scenes that show their screens as a navigation stack and
/// route the back key to the dialogs that claim it. The base versions do
/// nothing (the table scene has no stack).
class LayerPushScene {
public:
    virtual ~LayerPushScene() = default;

    /// A modal layer claims (`add` true) or releases (`add` false) the back key.
    virtual void addBackKeyEnableLayer(engine::Layer* /*layer*/, bool /*add*/) {}
    /// Pops for `Pop` and `PopTwo` while more than the root is stacked;
    /// otherwise opens the scene's screen for the code.
    virtual void pushToLayerByFlag(PushLayer /*code*/, bool /*force*/, bool /*animated*/) {}
    /// Slides a ready-made screen in from the right. Ignored while a slide
    /// runs unless `force` is set.
    virtual void pushToLayerByLayer(engine::Layer* /*layer*/, bool /*force*/, bool /*animated*/) {}

    /// The director's running scene when it is one of these, otherwise null.
    static LayerPushScene* getRunning();
};
