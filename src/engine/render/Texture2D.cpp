// A texture: sizes in pixels and in points.
#include "engine/render/Texture2D.h"

#include "engine/director/Director.h"
#include "engine/render/Image.h"

namespace engine {

double contentScaleFactor()
{
    const Director* director = Director::getInstanceIfExists();
    return director ? director->getContentScaleFactor() : 1.0;
}

Texture2D* Texture2D::createWithImage(const Image* image, const std::string& name)
{
    auto* texture = new Texture2D();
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
    return true;
}

Size Texture2D::getContentSize() const
{
    const double scale = contentScaleFactor();
    return {pixelsWide_ / scale, pixelsHigh_ / scale};
}

} // namespace engine
