// The sprite: a node that shows a sprite frame (a rectangle of a texture).
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/node/Node.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

#include <array>
#include <optional>
#include <string>

namespace engine {

/// The shown frame as drawn: its corners in the sprite's space and the
/// texture coordinates they take (0..1, from the texture's top), in the order
/// lower-left, lower-right, upper-left, upper-right. The texture coordinates
/// vary linearly across the quad, so any point inside it can be mapped.
struct SpriteQuad {
    std::array<Point, 4> positions;
    std::array<Point, 4> uvs;
    /// The texture coordinates at a point of the sprite's space (linear
    /// across the quad, extended beyond it).
    Point uvAt(Point local) const;
};

/// Shows one frame. The sprite retains its frame and texture, so it keeps
/// working after they leave their caches (a sheet unloaded, a texture
/// removed). Its content size is the frame's original (untrimmed) size; its
/// anchor is the centre.
class Sprite : public Node {
public:
    /// An empty sprite (no texture, zero size), a placeholder for one set later.
    static Sprite* create();
    /// The whole texture of the file, loaded through the texture cache.
    static Sprite* create(const std::string& file);
    /// A rectangle (points) of the file's texture.
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// The named frame of the frame cache; null (with the cache's one
    /// diagnostic line) when there is no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    /// Shows the frame: its texture, rectangle and original size. Null changes nothing.
    void setDisplayFrame(SpriteFrame* frame);
    /// Shows the named frame of the frame cache; when it is missing nothing
    /// changes (and the cache logs one diagnostic line).
    void setDisplayFrameWithName(const std::string& name);
    SpriteFrame* getDisplayFrame() const { return frame_.get(); }
    /// The shown frame's name; empty for a texture or rectangle set by hand.
    std::string displayFrameName() const;
    /// True when the sprite shows this frame: the same object, or a frame of
    /// the same texture, rectangle and rotation (a reloaded sheet's frame).
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    Texture2D* getTexture() const { return texture_.get(); }
    /// Shows another texture. A sprite that had none takes the whole texture;
    /// otherwise the rectangle stays.
    void setTexture(Texture2D* texture);
    /// In points.
    const Rect& getTextureRect() const { return rect_; }
    /// Shows another rectangle of the texture; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    bool isTextureRectRotated() const { return rotated_; }

    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    /// `frame="name"` for a named frame, else `file="name"` (the file or
    /// texture name), plus `flipX` / `flipY` when flipped.
    std::string dumpAttributes() const override;

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    /// The shown frame's quad: the trimmed rectangle placed by the frame's
    /// offset within the original size, a rotated frame's texels turned back,
    /// mirrored by the flips. None without a texture.
    std::optional<SpriteQuad> getQuad() const;
    /// The quad in the displayed colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& toPixels) const override;

private:
    /// Shows `rect` of the texture as an unnamed frame.
    void showRect(const Rect& rect);

    RefPtr<SpriteFrame> frame_;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_ = blend::kAlpha;
    std::string file_;
};

} // namespace engine
