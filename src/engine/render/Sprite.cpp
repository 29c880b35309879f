// The sprite: frame, texture and rectangle state.
#include "engine/render/Sprite.h"

#include "engine/render/gl/Renderer.h"

#include "engine/render/DumpText.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <cmath>

namespace engine {
namespace {

// Rejects NaN, infinities and negative sizes. A zero size and a negative origin pass, and the
// rectangle is not compared with the texture's bounds.
bool isUsableRect(const Rect& rect)
{
    return std::isfinite(rect.origin.x) && std::isfinite(rect.origin.y) && std::isfinite(rect.size.width) &&
           std::isfinite(rect.size.height) && rect.size.width >= 0 && rect.size.height >= 0;
}

Rect wholeTexture(const Texture2D& texture)
{
    return {Point{}, texture.getContentSize()};
}

} // namespace

Sprite::Sprite()
{
    setAnchorPoint(Point{0.5, 0.5});
}

Sprite* Sprite::create()
{
    return initAutoreleased<Sprite>([](Sprite&) { return true; });
}

Sprite* Sprite::create(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return initAutoreleased<Sprite>([&](Sprite& sprite) {
        if (!sprite.initWithTexture(texture, wholeTexture(*texture))) return false;
        // Must follow initWithTexture, which sets file_ to the texture's own name; in the other
        // order the path given by the caller would be lost.
        sprite.file_ = file;
        return true;
    });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return initAutoreleased<Sprite>([&](Sprite& sprite) {
        if (!sprite.initWithTexture(texture, rect)) return false;
        sprite.file_ = file;
        return true;
    });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    // Checked here because wholeTexture dereferences the pointer before initWithTexture could
    // refuse it.
    if (!texture) return nullptr;
    return initAutoreleased<Sprite>(
        [&](Sprite& sprite) { return sprite.initWithTexture(texture, wholeTexture(*texture)); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return initAutoreleased<Sprite>([&](Sprite& sprite) { return sprite.initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return initAutoreleased<Sprite>([&](Sprite& sprite) { return sprite.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) return nullptr;
    return createWithSpriteFrame(frame);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    if (!texture || !isUsableRect(rect)) return false;
    texture_ = texture;
    file_ = texture->getName();
    // Comes after texture_ is set, since showRect builds its frame from that member.
    showRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !frame->getTexture()) return false;
    setDisplayFrame(frame);
    return true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame || !frame->getTexture()) return;
    frame_ = frame;
    texture_ = frame->getTexture();
    file_ = texture_->getName();
    // The rectangle is the trimmed piece, while the content size set below is the untrimmed image.
    // getQuad needs both to put the piece back in its place.
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    setContentSize(frame->getOriginalSize());
}

void Sprite::setDisplayFrameWithName(const std::string& name)
{
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name)) setDisplayFrame(frame);
}

std::string Sprite::displayFrameName() const
{
    return frame_ ? frame_->getName() : std::string();
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    if (!frame || !frame_) return false;
    // Different frame objects count as the same when texture, rectangle and rotation agree. Offset
    // and original size are not compared.
    return frame == frame_.get() || (frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
                                     frame->isRotated() == rotated_);
}

void Sprite::setTexture(Texture2D* texture)
{
    if (!texture || texture == texture_.get()) return;
    // Read before texture_ is overwritten. A first texture is shown whole; a later one keeps the
    // current rectangle, though showRect drops the old frame's rotation and trimming.
    const bool hadTexture = static_cast<bool>(texture_);
    texture_ = texture;
    file_ = texture->getName();
    showRect(hadTexture ? rect_ : wholeTexture(*texture));
}

void Sprite::setTextureRect(const Rect& rect)
{
    if (!texture_ || !isUsableRect(rect)) return;
    showRect(rect);
}

void Sprite::showRect(const Rect& rect)
{
    // A fresh frame replaces the current one even for a bare rectangle, because getQuad returns
    // nothing without a frame and reads the offset from it.
    frame_ = SpriteFrame::create(texture_.get(), rect);
    rect_ = rect;
    rotated_ = false;
    setContentSize(rect.size);
}

std::string Sprite::dumpAttributes() const
{
    std::string out;
    if (frame_ && !frame_->getName().empty()) {
        out = "frame=" + dumpQuoted(frame_->getName());
    } else if (!file_.empty()) {
        out = "file=" + dumpQuoted(file_);
    }
    // Puts a space only between words, so a flip flag standing alone has none in front.
    const auto word = [&out](const char* text) {
        if (!out.empty()) out += ' ';
        out += text;
    };
    if (flipX_) word("flipX");
    if (flipY_) word("flipY");
    return out;
}

Point SpriteQuad::uvAt(Point local) const
{
    // Corners run lower-left, lower-right, upper-left, upper-right, so corner 1 gives the width
    // and corner 2 the height. Stepping along the uv edges from corner 0 also works for rotated
    // and flipped quads, as getQuad keeps that position order. A side of zero length uses its
    // start instead of dividing by zero.
    const Point origin = positions[0];
    const double width = positions[1].x - origin.x;
    const double height = positions[2].y - origin.y;
    const double s = width != 0 ? (local.x - origin.x) / width : 0;
    const double t = height != 0 ? (local.y - origin.y) / height : 0;
    return uvs[0] + (uvs[1] - uvs[0]) * s + (uvs[2] - uvs[0]) * t;
}

std::optional<SpriteQuad> Sprite::getQuad() const
{
    if (!texture_ || !frame_) return std::nullopt;
    const double texWide = texture_->getPixelsWide(), texHigh = texture_->getPixelsHigh();
    if (texWide <= 0 || texHigh <= 0) return std::nullopt;

    // The trimmed rectangle in the sprite's space (the original size, y up).
    const Size original = getContentSize();
    const Size trimmed = rect_.size;
    const Point offset = frame_->getOffset();
    // The offset moves the trimmed piece's centre away from the image's centre. For a 100 x 60
    // original, an 80 x 40 piece and offset (5, -3), x0 = 10 + 5 = 15 and y0 = 10 - 3 = 7, so the
    // piece spans 15 to 95 across and 7 to 47 up.
    const double x0 = (original.width - trimmed.width) / 2 + offset.x;
    const double y0 = (original.height - trimmed.height) / 2 + offset.y;
    SpriteQuad quad;
    quad.positions = {Point{x0, y0}, Point{x0 + trimmed.width, y0}, Point{x0, y0 + trimmed.height},
                      Point{x0 + trimmed.width, y0 + trimmed.height}};

    // The texels, in pixels from the texture's top-left corner.
    const double scale = contentScaleFactor();
    const double left = rect_.origin.x * scale / texWide, top = rect_.origin.y * scale / texHigh;
    // These are the sizes of the upright image. A 30 x 10 image at scale 1 that is stored rotated
    // covers 10 texels across and 30 down, which is why the rotated branch adds high to left and
    // wide to top.
    const double wide = trimmed.width * scale, high = trimmed.height * scale;
    if (rotated_) {
        // Stored turned a quarter clockwise: the image's lower-left corner is
        // the stored block's top-left, its upper-right the block's bottom-right.
        const double right = left + high / texWide, bottom = top + wide / texHigh;
        quad.uvs = {Point{left, top}, Point{left, bottom}, Point{right, top}, Point{right, bottom}};
    } else {
        const double right = left + wide / texWide, bottom = top + high / texHigh;
        // Texture v grows downwards while the sprite's y grows upwards, so the two lower corners
        // take bottom.
        quad.uvs = {Point{left, bottom}, Point{right, bottom}, Point{left, top}, Point{right, top}};
    }
    // A flip mirrors the picture within the sprite's box, offset included.
    if (flipX_) {
        // With width 100, a piece from 15 to 95 becomes 85 to 5. The swaps put the corners back in
        // left-to-right order, now 5 to 85, and move the uvs with them so that each corner keeps
        // its texel and the picture is mirrored.
        for (Point& p : quad.positions)
            p.x = original.width - p.x;
        std::swap(quad.positions[0], quad.positions[1]);
        std::swap(quad.positions[2], quad.positions[3]);
        std::swap(quad.uvs[0], quad.uvs[1]);
        std::swap(quad.uvs[2], quad.uvs[3]);
    }
    if (flipY_) {
        // Works on the result of the horizontal flip, and the two are independent: with both set
        // the picture is turned by half a circle.
        for (Point& p : quad.positions)
            p.y = original.height - p.y;
        std::swap(quad.positions[0], quad.positions[2]);
        std::swap(quad.positions[1], quad.positions[3]);
        std::swap(quad.uvs[0], quad.uvs[2]);
        std::swap(quad.uvs[1], quad.uvs[3]);
    }
    return quad;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toPixels) const
{
    const std::optional<SpriteQuad> quad = getQuad();
    if (!quad) return;
    // The displayed values are used so that colour and opacity cascaded from parents reach the
    // vertices.
    const Color3B c = getDisplayedColor();
    const Color4B colour{c.r, c.g, c.b, getDisplayedOpacity()};
    std::array<RenderVertex, 4> corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = Renderer::vertexAt(toPixels, quad->positions[i], quad->uvs[i], colour);
    renderer.drawQuad(texture_.get(), getShaderProgram(), blend_, corners);
}

} // namespace engine
