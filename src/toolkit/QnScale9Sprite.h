// The nine-slice picture with a centred overlay whose tint follows the picture unless it has its own colour.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Scale9Sprite.h"

#include <cstdint>
#include <string>

/// `QnSprite` on a nine-slice picture drawn at a preferred size: the overlay
/// (a sprite of another frame, or any node) sits at the centre of that size
/// plus (dx, dy), at the default z-order.
///
/// Tint: `setColor` and `setOpacity` change the picture and, unless the
/// have-custom-colour flag is set, give every child the same colour or
/// opacity. The engine's nine-slice sprite also cascades its colour and
/// opacity to its children; this one does not, so the rule above alone decides
/// what an overlay shows: a grey-tinted picture shows its overlay grey once
/// (not grey on grey), and an overlay with a colour of its own keeps showing
/// exactly that colour when the picture is tinted. The nine parts of the
/// picture show its colour and opacity as usual.
///
/// Results for awkward input: as for `QnSprite` (a missing picture frame
/// gives null; no overlay for a null, empty or missing overlay frame, or for a
/// null node or one that already has a parent).
class QnScale9Sprite : public engine::Scale9Sprite {
public:
    static QnScale9Sprite* createWithSpriteFrameName(const std::string& frame, const char* overlayFrame,
                                                     float dx, float dy, engine::Size size);
    static QnScale9Sprite* createWithSpriteFrameName(const std::string& frame, const char* overlayFrame,
                                                     float dx, float dy, engine::Color3B color,
                                                     std::uint8_t opacity, engine::Size size);
    static QnScale9Sprite* createWithSpriteFrameNameNode(const std::string& frame, engine::Node* node,
                                                         float dx, float dy, engine::Size size);
    static QnScale9Sprite* createWithSpriteFrameNameNode(const std::string& frame, engine::Node* node,
                                                         float dx, float dy, engine::Color3B color,
                                                         std::uint8_t opacity, engine::Size size);

    QnScale9Sprite();

    void setColor(engine::Color3B color) override;
    void setOpacity(std::uint8_t opacity) override;

    virtual bool getHaveCustomColor() const { return haveCustomColor_; }
    virtual void setHaveCustomColor(bool custom) { haveCustomColor_ = custom; }

    /// The overlay, or null.
    engine::Node* getOverlay() const { return overlay_.get(); }

private:
    static QnScale9Sprite* make(const std::string& frame, engine::Node* overlay, float dx, float dy,
                                engine::Size size);

    engine::RefPtr<engine::Node> overlay_;
    bool haveCustomColor_ = false;
};
