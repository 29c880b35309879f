// A texture: the pixel size of a decoded image and its size in points.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

#include <string>

namespace engine {

class Image;

/// What a renderer would upload. Headless, it keeps only the image's pixel
/// size (no pixels), which is all that layout and frame checks need.
class Texture2D : public RefCounted {
public:
    Texture2D() = default;

    /// A new autoreleased texture of the image's size, or null for a null or
    /// empty image.
    static Texture2D* createWithImage(const Image* image, const std::string& name = {});
    bool initWithImage(const Image* image, const std::string& name = {});

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSizeInPixels() const
    {
        return {static_cast<double>(pixelsWide_), static_cast<double>(pixelsHigh_)};
    }
    /// The size in points: pixels divided by the director's content scale
    /// factor as it is now.
    Size getContentSize() const;

    /// The name the texture was first asked for (a file name as the caller
    /// spelled it, or the key of a decoded image); node-tree dumps show it.
    const std::string& getName() const { return name_; }

private:
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    std::string name_;
};

/// The director's content scale factor, or 1 when there is no director.
double contentScaleFactor();

} // namespace engine
