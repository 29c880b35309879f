// The sprite: frame, texture and rectangle state.
#include "engine/render/Sprite.h"

#include "engine/render/DumpText.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <cmath>

namespace engine {
namespace {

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
    return frame == frame_.get() || (frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
                                     frame->isRotated() == rotated_);
}

void Sprite::setTexture(Texture2D* texture)
{
    if (!texture || texture == texture_.get()) return;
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
    const auto word = [&out](const char* text) {
        if (!out.empty()) out += ' ';
        out += text;
    };
    if (flipX_) word("flipX");
    if (flipY_) word("flipY");
    return out;
}

} // namespace engine
