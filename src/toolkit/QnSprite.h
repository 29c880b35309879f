// The picture with a centred overlay whose tint follows the picture unless the overlay has its own colour.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <string>

/// A sprite of a frame with an optional overlay child (a sprite of another
/// frame, or any node) at the centre of the picture's content size plus
/// (dx, dy), at the default z-order.
///
/// Tint: `setColor` and `setOpacity` change the picture and, unless the
/// have-custom-colour flag is set, give every child the same colour or
/// opacity, so a button picture tinted grey for pressed or disabled greys its
/// overlay too. An overlay with a colour of its own sets the flag and keeps it.
///
/// Results for awkward input:
/// - a missing picture frame: null (the frame cache writes its one line);
/// - a null or empty overlay frame: a picture without an overlay;
/// - a missing overlay frame: a picture without an overlay (one line);
/// - a null overlay node, or one that already has a parent: no overlay.
class QnSprite : public engine::Sprite {
public:
    /// The overlay sprite in white at opacity 255.
    static QnSprite* createWithSpriteFrameName(const std::string& frame, const char* overlayFrame, float dx,
                                               float dy);
    /// The overlay sprite in the given colour and opacity.
    static QnSprite* createWithSpriteFrameName(const std::string& frame, const char* overlayFrame, float dx,
                                               float dy, engine::Color3B color, std::uint8_t opacity);
    /// Any node as the overlay; it keeps its own colour and opacity.
    static QnSprite* createWithSpriteFrameNameNode(const std::string& frame, engine::Node* node, float dx,
                                                   float dy);
    /// Any node as the overlay, in the given colour and opacity.
    static QnSprite* createWithSpriteFrameNameNode(const std::string& frame, engine::Node* node, float dx,
                                                   float dy, engine::Color3B color, std::uint8_t opacity);

    void setColor(engine::Color3B color) override;
    void setOpacity(std::uint8_t opacity) override;

    virtual bool getHaveCustomColor() const { return haveCustomColor_; }
    virtual void setHaveCustomColor(bool custom) { haveCustomColor_ = custom; }

    /// The overlay, or null.
    engine::Node* getOverlay() const { return overlay_.get(); }

private:
    static QnSprite* make(const std::string& frame, engine::Node* overlay, float dx, float dy);

    engine::RefPtr<engine::Node> overlay_;
    bool haveCustomColor_ = false;
};
