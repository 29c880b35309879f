/*
 * Builds the window-sized layer and its two filled kinds, one flat and one graded. LayerColor runs
 * Layer's init and then sets its own colour, opacity and size; LayerGradient goes through
 * LayerColor's init with its start colour before storing both ends. The drawing is shared:
 * LayerColor::draw asks cornerColor for each corner and sends a single quad without a texture, so
 * the two kinds differ only in their corner colours.
 */
#include "engine/node/Layer.h"

#include "engine/director/Director.h"
#include "engine/render/gl/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace engine {

Layer* Layer::create()
{
    auto* layer = makeAutoreleased<Layer>();
    return layer->init() ? layer : nullptr;
}

bool Layer::init()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point{0.5, 0.5});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::onEnter()
{
    // Ahead of the children: at equal priority the later registration (the
    // child, drawn above) is asked first.
    touch_.enter();
    keypad_.enter();
    Node::onEnter();
}

void Layer::onExit()
{
    touch_.exit();
    keypad_.exit();
    Node::onExit();
}

LayerColor* LayerColor::create(Color4B color)
{
    const Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(Color4B color, double width, double height)
{
    auto* layer = makeAutoreleased<LayerColor>();
    return layer->initWithColor(color, width, height) ? layer : nullptr;
}

bool LayerColor::initWithColor(Color4B color, double width, double height)
{
    if (!Layer::init()) return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    // Replaces the window size that Layer::init set; a negative width or height becomes 0.
    setContentSize(Size{std::max(0.0, width), std::max(0.0, height)});
    filled_ = true;
    return true;
}

// Gives the layer's own colour and opacity, whereas cornerColor uses the displayed values that are
// drawn.
Color4B LayerColor::getColor4B() const
{
    const Color3B c = getColor();
    return Color4B{c.r, c.g, c.b, getOpacity()};
}

std::string LayerColor::dumpAttributes() const
{
    const Color3B c = getColor();
    // The longest text, "color=(255,255,255)", takes 19 characters and the terminator, so nothing
    // is cut off.
    char text[48];
    std::snprintf(text, sizeof text, "color=(%d,%d,%d)", c.r, c.g, c.b);
    return text;
}

LayerGradient* LayerGradient::create(Color4B start, Color4B end)
{
    // Pointing towards y = 0 puts the start colour at the edge where y equals the height and the
    // end colour at y = 0.
    return create(start, end, Point{0, -1});
}

LayerGradient* LayerGradient::create(Color4B start, Color4B end, Point direction)
{
    auto* layer = makeAutoreleased<LayerGradient>();
    return layer->initWithColors(start, end, direction) ? layer : nullptr;
}

bool LayerGradient::initWithColors(Color4B start, Color4B end, Point direction)
{
    const Size win = Director::getInstance()->getWinSize();
    // This makes the start colour's alpha the layer's own opacity, which cornerColor later divides
    // by.
    if (!initWithColor(start, win.width, win.height)) return false;
    start_ = start;
    end_ = end;
    direction_ = direction;
    return true;
}

Color4B LayerGradient::colorAt(Point local) const
{
    // The gradient runs from the edge the direction points away from to the
    // edge it points at, through the layer's centre.
    const Size size = getContentSize();
    const double length = std::hypot(direction_.x, direction_.y);
    // Without a direction or an area there is nothing to grade along, and the divisions below
    // would be by zero.
    if (length == 0 || size.width <= 0 || size.height <= 0) return start_;
    const Point unit{direction_.x / length, direction_.y / length};
    const Point centre{size.width / 2, size.height / 2};
    // Half the layer's extent measured along the direction, which puts the outermost corners
    // exactly at 0 and 1. For a 100 by 200 layer and direction (0, -1) it is 100: at y = 200
    // `along` is -100 and t is 0, at y = 50 `along` is 50 and t is 0.75.
    const double half = std::abs(unit.x) * size.width / 2 + std::abs(unit.y) * size.height / 2;
    const double along = (local.x - centre.x) * unit.x + (local.y - centre.y) * unit.y;
    const double t = std::clamp((along + half) / (2 * half), 0.0, 1.0);
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
        // The difference is taken as int, so a falling channel works too: from 200 to 100 at t =
        // 0.25 gives 175.
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    };
    return Color4B{mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b),
                   mix(start_.a, end_.a)};
}

Color4B LayerColor::cornerColor(Point /*local*/) const
{
    const Color3B c = getDisplayedColor();
    return Color4B{c.r, c.g, c.b, getDisplayedOpacity()};
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toPixels) const
{
    // filled_ is set as the last step of initWithColor, so a layer that has not been through it
    // draws nothing.
    if (!filled_) return;
    const Size size = getContentSize();
    const std::array<Point, 4> corners = {Point{0, 0}, Point{size.width, 0}, Point{0, size.height},
                                          Point{size.width, size.height}};
    std::array<RenderVertex, 4> vertices;
    for (std::size_t i = 0; i < corners.size(); ++i)
        vertices[i] = Renderer::vertexAt(toPixels, corners[i], {}, cornerColor(corners[i]));
    renderer.drawQuad(nullptr, getShaderProgram(), blend_, vertices);
}

Color4B LayerGradient::cornerColor(Point local) const
{
    Color4B colour = colorAt(local);
    // The layer's own opacity is the start colour's alpha; what the parents
    // cascade on top of it scales the whole gradient.
    const std::uint8_t own = getOpacity();
    const std::uint8_t shown = getDisplayedOpacity();
    // Example: with an own opacity of 200 and a displayed one of 100, an end corner of alpha 80
    // becomes 80 * 100 / 200 = 40. Multiplying before dividing keeps the integer ratio from
    // collapsing to 0.
    if (own > 0 && shown < own) colour.a = static_cast<std::uint8_t>(colour.a * shown / own);
    if (shown == 0) colour.a = 0;
    return colour;
}
} // namespace engine
