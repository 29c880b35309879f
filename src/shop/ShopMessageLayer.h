// The timed message box of the shop and the table. Stand-in until the shop's screens are built.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/node/Layer.h"

/// A message box that shows a text for a time. It carries its tag from
/// creation, so a scene can find the open box and close it before it opens
/// the next one.
class ShopMessageLayer : public engine::Layer {
public:
    /// The tag every message box carries.
    static constexpr int kTag = 9527;

    /// A new autoreleased box of `size` that shows `text` (null: the empty text) for `seconds`.
    static ShopMessageLayer* create(const char* text, float seconds, engine::Size size);

    /// Closes the box at once: it leaves its parent.
    void forceCloseDialog();
};
