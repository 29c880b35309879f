// A texture: a decoded image's sizes, its pixels while they are needed, and its GL texture.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Image;

/// An image as the renderer draws it.
///
/// The GL texture is made on first draw, in the context current then, and
/// made again on the first draw in a new context (after a context loss); it
/// is deleted when the texture goes. To make it again the pixels must be at
/// hand: a texture made from bytes with no file behind it (a downloaded
/// photo, a banner) keeps its pixels for its whole life; one made from a file
/// keeps them only until the first upload and reads its file again after a
/// loss, and does not keep them at all where the director's view draws no
/// frames (headless runs never upload).
class Texture2D : public RefCounted {
public:
    Texture2D() = default;
    ~Texture2D() override;

    /// A new autoreleased texture of the image, keeping its pixels, or null
    /// for a null or empty image.
    static Texture2D* createWithImage(const Image* image, const std::string& name = {});
    bool initWithImage(const Image* image, const std::string& name = {});
    /// A texture of the image decoded from the file at the resolved path
    /// `file`, which it reads again when it must upload once more.
    bool initWithImageFile(const Image* image, const std::string& file, const std::string& name);
    /// A texture of coverage only (8 bits a pixel, top row first), which keeps
    /// its bytes as one made from an image's bytes does; false when the sizes
    /// are not positive or the bytes are not width x height.
    bool initWithAlpha(std::vector<std::uint8_t> alpha, int width, int height, const std::string& name);
    /// New bytes of the same sizes for a coverage-only texture, uploaded by
    /// the next glName(); false, and nothing changes, otherwise.
    bool replaceAlpha(std::span<const std::uint8_t> alpha);
    /// True for a coverage-only texture.
    bool isAlphaOnly() const { return alphaOnly_; }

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

    /// The resolved file the pixels come back from; empty for a texture made from bytes.
    const std::string& getSourceFile() const { return sourceFile_; }
    /// True while the texture holds its pixels in memory.
    bool hasPixels() const { return !pixels_.empty(); }

    /// The GL texture in the current context, uploaded on the first call in
    /// each context; 0 (with one diagnostic line per context) when the pixels
    /// cannot be had again or the image is larger than the context allows.
    /// Call only with a context current.
    unsigned glName();
    /// True when the texture was uploaded in the current context.
    bool isUploaded() const;
    /// How many times the pixels went to the GL (tests count re-uploads).
    int getUploadCount() const { return uploads_; }

private:
    void keepPixels(const Image& image);

    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    std::string name_;
    std::string sourceFile_;
    std::vector<std::uint8_t> pixels_;
    unsigned glName_ = 0;
    std::uint64_t glGeneration_ = 0;
    /// The context generation an upload last failed in, so it is reported once.
    std::uint64_t failedGeneration_ = 0;
    int uploads_ = 0;
    bool alphaOnly_ = false;
    /// The pixels changed since the upload in this context.
    bool stale_ = false;
};

/// The director's content scale factor, or 1 when there is no director.
double contentScaleFactor();

} // namespace engine
