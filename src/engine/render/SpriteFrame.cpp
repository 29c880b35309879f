// A sprite frame: points and pixels of one image in a texture.
#include "engine/render/SpriteFrame.h"

namespace engine {
namespace {

// Builds frames that hold each measure twice, in points and in pixels, related by the content
// scale factor read once at creation. One path takes points and multiplies, the other takes pixels
// and divides; the given values are stored as they came, so just the converted set can carry
// rounding.
Rect scaled(const Rect& r, double k)
{
    return {r.origin.x * k, r.origin.y * k, r.size.width * k, r.size.height * k};
}

} // namespace

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect)
{
    // Untrimmed: the original size equals the rectangle's, so the two centres coincide and the
    // offset is zero.
    return create(texture, rect, false, Point{}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Point offset,
                                 Size originalSize)
{
    if (!texture) return nullptr;
    const double scale = contentScaleFactor();
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->rectInPixels_ = scaled(rect, scale);
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->offsetInPixels_ = offset * scale;
    frame->originalSize_ = originalSize;
    frame->originalSizeInPixels_ = Size{originalSize.width * scale, originalSize.height * scale};
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithPixels(Texture2D* texture, const Rect& rect, bool rotated, Point offset,
                                           Size originalSize)
{
    if (!texture) return nullptr;
    const double scale = contentScaleFactor();
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    // At a scale of 2, a pixel rectangle at (10, 20) of 30 x 40 becomes (5, 10) of 15 x 20 in
    // points.
    frame->rect_ = scaled(rect, 1 / scale);
    frame->rectInPixels_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset * (1 / scale);
    frame->offsetInPixels_ = offset;
    frame->originalSize_ = Size{originalSize.width / scale, originalSize.height / scale};
    frame->originalSizeInPixels_ = originalSize;
    frame->autorelease();
    return frame;
}

} // namespace engine
