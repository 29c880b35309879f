// A texture: sizes in pixels and in points, the pixels while needed, the upload.
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/ReleasedNames.h"
#include "engine/render/gl/TextureUpload.h"

#include <utility>

namespace engine {

// Turns a decoded image or a block of coverage bytes into a GL texture on demand. The init methods
// record sizes, name and pixels without touching the GL; glName() does the upload, and repeats it
// when the context generation has moved on or stale_ is set. sourceFile_ decides what becomes of
// the pixels: with a file behind them they are dropped after the upload and read again when
// needed, without one they stay. With no director the scale is 1, so points equal pixels.
double contentScaleFactor()
{
    const Director* director = Director::getInstanceIfExists();
    return director ? director->getContentScaleFactor() : 1.0;
}

Texture2D* Texture2D::createWithImage(const Image* image, const std::string& name)
{
    auto* texture = new Texture2D();
    // The new object starts with one reference, which a failed init must give back here; on
    // success the autorelease pool takes it over.
    if (!texture->initWithImage(image, name)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithImage(const Image* image, const std::string& name)
{
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    pixelsWide_ = image->getWidth();
    pixelsHigh_ = image->getHeight();
    name_ = name;
    sourceFile_.clear();
    keepPixels(*image);
    return true;
}

bool Texture2D::initWithImageFile(const Image* image, const std::string& file, const std::string& name)
{
    if (!initWithImage(image, name)) return false;
    // Set after initWithImage(), which clears sourceFile_.
    sourceFile_ = file;
    // Where nothing is drawn they would never be uploaded, and the file
    // gives them again should a drawing view come.
    const Director* director = Director::getInstanceIfExists();
    const View* view = director ? director->getOpenGLView() : nullptr;
    if (!view || !view->drawsFrames()) std::vector<std::uint8_t>().swap(pixels_);
    return true;
}

bool Texture2D::initWithAlpha(std::vector<std::uint8_t> alpha, int width, int height, const std::string& name)
{
    // Both factors are widened before the multiply, since a product such as 65536 x 65536 does not
    // fit an int.
    if (width <= 0 || height <= 0 ||
        alpha.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return false;
    pixelsWide_ = width;
    pixelsHigh_ = height;
    name_ = name;
    sourceFile_.clear();
    alphaOnly_ = true;
    pixels_ = std::move(alpha);
    return true;
}

bool Texture2D::replaceAlpha(std::span<const std::uint8_t> alpha)
{
    if (!alphaOnly_ || alpha.size() != pixels_.size()) return false;
    pixels_.assign(alpha.begin(), alpha.end());
    stale_ = true;
    return true;
}

void Texture2D::keepPixels(const Image& image)
{
    pixels_ = image.getData();
}

Texture2D::~Texture2D()
{
    gl::releaseName(gl::GlObject::Texture, glName_, glGeneration_);
}

bool Texture2D::isUploaded() const
{
    return glName_ != 0 && glGeneration_ == gl::contextGeneration();
}

unsigned Texture2D::glName()
{
    const std::uint64_t generation = gl::contextGeneration();
    if (isUploaded()) {
        if (!stale_) return glName_;
        // Reached only when the name belongs to the current context. A name from an earlier
        // context is just forgotten below, because the same number may now stand for another
        // texture.
        gl::deleteTexture(glName_);
    }
    glName_ = 0;
    // One failure settles the matter for this context, so later draws neither read the file nor
    // log again; a new generation gets a fresh try.
    if (failedGeneration_ == generation) return 0;

    if (pixels_.empty() && !sourceFile_.empty()) {
        RefPtr<Image> image = RefPtr<Image>::adopt(new Image());
        // A file whose dimensions have changed is refused, because pixelsWide_ and pixelsHigh_ may
        // already have been used for layout.
        if (image->initWithImageFile(sourceFile_) && image->getWidth() == pixelsWide_ &&
            image->getHeight() == pixelsHigh_)
            keepPixels(*image);
    }
    if (pixels_.empty()) {
        failedGeneration_ = generation;
        logDiagnostic("texture '" + printableName(name_) + "': its pixels cannot be read again from '" +
                      printableName(sourceFile_) + "'");
        return 0;
    }
    const int limit = gl::maxTextureSize();
    if (pixelsWide_ > limit || pixelsHigh_ > limit) {
        failedGeneration_ = generation;
        logDiagnostic("texture '" + printableName(name_) + "': " + std::to_string(pixelsWide_) + "x" +
                      std::to_string(pixelsHigh_) + " is larger than the context allows (" +
                      std::to_string(limit) + ")");
        return 0;
    }
    glName_ = gl::uploadTexture(pixels_.data(), pixelsWide_, pixelsHigh_,
                                alphaOnly_ ? gl::TexelFormat::Alpha8 : gl::TexelFormat::Rgba8);
    glGeneration_ = generation;
    stale_ = false;
    ++uploads_;
    // A file can give its pixels again; only bytes with nothing behind them stay.
    if (!sourceFile_.empty()) std::vector<std::uint8_t>().swap(pixels_);
    return glName_;
}

Size Texture2D::getContentSize() const
{
    const double scale = contentScaleFactor();
    // Worked out on each call, so a changed scale shows at once: 256 pixels at scale 2 are 128
    // points.
    return {pixelsWide_ / scale, pixelsHigh_ / scale};
}

} // namespace engine
