// The sprite batch that takes colour and opacity and cascades them to its sprites.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/SpriteBatchNode.h"

#include <cstddef>
#include <cstdint>
#include <string>

/// A sprite batch with the engine's usual colour and opacity cascading.
///
/// After construction opacity cascades (a batch of cards fades as one) and
/// colour does not:
/// - `setOpacity(o)`: opacity = displayed opacity = o; when cascading, the
///   displayed opacity is recomputed from the parent's displayed opacity (when
///   the parent cascades its own, 255 otherwise) and passed on to every child;
/// - `updateDisplayedOpacity(p)`: displayed = p x opacity / 255 in double
///   precision, truncated; passed on to every child when cascading;
/// - `setColor` and `updateDisplayedColor` do the same per channel, with the
///   colour cascade (off until switched on): with it off the batch's displayed
///   colour is its own colour and its sprites keep theirs.
/// The opacity never modifies the colour channels (`setOpacityModifyRGB`
/// ignores its argument).
///
/// A missing picture file gives null (the texture cache writes its one line).
class QnSpriteBatchNode : public engine::SpriteBatchNode {
public:
    static QnSpriteBatchNode* create(const std::string& file, std::size_t capacity = kDefaultCapacity);

    QnSpriteBatchNode();

    void setOpacity(std::uint8_t opacity) override;
    void setColor(engine::Color3B color) override;

    /// Ignores its argument.
    virtual void setOpacityModifyRGB(bool /*modify*/) {}
    virtual bool isOpacityModifyRGB() const { return false; }
};
