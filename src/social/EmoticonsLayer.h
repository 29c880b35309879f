// The emoticon panel the user sends faces from. Stand-in until the panel is built.
#pragma once

#include "engine/node/Layer.h"

/// The emoticon panel, with the operations the action bar calls: it is
/// created hidden beside the bar and shown when the user taps the emoticon
/// button.
class EmoticonsLayer : public engine::Layer {
public:
    /// A new autoreleased panel, or null when initialisation fails.
    static EmoticonsLayer* create();

    /// Opens the panel.
    void show();
};
