// A sprite frame: a rectangle of a texture, with the trimming data a packed sheet records.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <utility>

namespace engine {

/// One image of a sheet. The rectangle is where the image lies in the
/// texture; `rotated` means it was stored turned by 90 degrees clockwise, so
/// it covers height x width texels there. A packer may trim transparent
/// borders: the original size is the untrimmed image and the offset is how
/// far the trimmed rectangle's centre lies from the original's centre.
///
/// Geometry is kept in points (pixels divided by the content scale factor at
/// creation) and in pixels. The frame retains its texture, so it stays usable
/// after the texture or the frame has left its cache.
class SpriteFrame : public RefCounted {
public:
    /// A frame of `rect` (points) of the texture, untrimmed and not rotated.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    /// All values in points.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, Point offset,
                               Size originalSize);
    /// All values in pixels, converted by the current content scale factor.
    static SpriteFrame* createWithPixels(Texture2D* texture, const Rect& rect, bool rotated, Point offset,
                                         Size originalSize);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    const Rect& getRectInPixels() const { return rectInPixels_; }
    bool isRotated() const { return rotated_; }
    Point getOffset() const { return offset_; }
    Point getOffsetInPixels() const { return offsetInPixels_; }
    Size getOriginalSize() const { return originalSize_; }
    Size getOriginalSizeInPixels() const { return originalSizeInPixels_; }

    /// The name the frame cache registered it under; empty for a frame made
    /// by hand (a sprite's whole texture).
    const std::string& getName() const { return name_; }

private:
    friend class SpriteFrameCache;
    SpriteFrame() = default;
    void setName(std::string name) { name_ = std::move(name); }

    RefPtr<Texture2D> texture_;
    Rect rect_;
    Rect rectInPixels_;
    bool rotated_ = false;
    Point offset_;
    Point offsetInPixels_;
    Size originalSize_;
    Size originalSizeInPixels_;
    std::string name_;
};

} // namespace engine
