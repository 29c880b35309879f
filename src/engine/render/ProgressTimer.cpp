// The progress timer: the shown part of the sprite.
#include "engine/render/ProgressTimer.h"

#include "engine/render/DumpGeometry.h"
#include "engine/render/gl/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Shows a percentage of a sprite, either as a bar or as a clockwise sector. The setters only clamp
// and store; getVisibleRect turns percentage, midpoint and change rate into a rectangle, and draw
// cuts the sprite's quad to it for a bar or builds a triangle fan for a radial timer. setSprite
// and the two updateDisplayed overrides push the timer's colour and opacity to the sprite, and
// draw reads them back from there. Texture coordinates are looked up for each cut point, so the
// picture is cropped and not squeezed.
double unit(double value)
{
    // std::clamp lets NaN through, since every comparison with it is false, so NaN is tested
    // first.
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
}

/// The shown span [low, high] of one axis in units of the sprite's size.
std::pair<double, double> span(double midpoint, double rate, double fraction)
{
    // Rate 0 gives the full length 1 and rate 1 gives the fraction itself. For midpoint 0, rate 1
    // and fraction 0.25 the span starts as [-0.125, 0.125] and is shifted below to [0, 0.25].
    const double length = (1 - rate) + rate * fraction;
    double low = midpoint - length / 2;
    double high = midpoint + length / 2;
    // The length is at most 1, so moving the span in from one end cannot push it out at the other,
    // rounding aside. The final max absorbs that rounding.
    if (low < 0) {
        high -= low;
        low = 0;
    }
    if (high > 1) {
        low -= high - 1;
        high = 1;
    }
    return {std::max(low, 0.0), high};
}

} // namespace

ProgressTimer::ProgressTimer()
{
    setAnchorPoint(Point{0.5, 0.5});
}

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        timer->release();
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!sprite) return false;
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    if (!sprite) return;
    sprite_ = sprite;
    // The box that getVisibleRect and draw measure by is copied from the sprite at this point.
    setContentSize(sprite->getContentSize());
    // The overrides below forward only later updates, so a sprite set afterwards would otherwise
    // keep its own colour and opacity until the next one.
    sprite_->updateDisplayedOpacity(getDisplayedOpacity());
    sprite_->updateDisplayedColor(getDisplayedColor());
}

void ProgressTimer::setMidpoint(Point midpoint)
{
    midpoint_ = Point{unit(midpoint.x), unit(midpoint.y)};
}

void ProgressTimer::setBarChangeRate(Point rate)
{
    barChangeRate_ = Point{unit(rate.x), unit(rate.y)};
}

void ProgressTimer::setPercentage(double percentage)
{
    percentage_ = std::isnan(percentage) ? 0.0 : std::clamp(percentage, 0.0, 100.0);
}

Rect ProgressTimer::getVisibleRect() const
{
    const Size size = getContentSize();
    const double fraction = percentage_ / 100;
    if (type_ == ProgressTimerType::Radial) return fraction > 0 ? Rect{Point{}, size} : Rect{};
    const auto [x0, x1] = span(midpoint_.x, barChangeRate_.x, fraction);
    // A 200 x 20 sprite with midpoint (0, 0.5), rate (1, 0) and 25 percent gives x from 0 to 0.25
    // and y from 0 to 1, thus the rectangle {0, 0, 50, 20}.
    const auto [y0, y1] = span(midpoint_.y, barChangeRate_.y, fraction);
    return {x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height};
}

void ProgressTimer::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    // The base call goes first, so that the value passed on to the sprite is the one from this
    // update.
    Node::updateDisplayedOpacity(parentOpacity);
    if (sprite_) sprite_->updateDisplayedOpacity(getDisplayedOpacity());
}

void ProgressTimer::updateDisplayedColor(Color3B parentColor)
{
    Node::updateDisplayedColor(parentColor);
    if (sprite_) sprite_->updateDisplayedColor(getDisplayedColor());
}

std::string ProgressTimer::dumpAttributes() const
{
    std::string out = sprite_ ? sprite_->dumpAttributes() : std::string();
    if (!out.empty()) out += ' ';
    out += type_ == ProgressTimerType::Bar ? "type=bar" : "type=radial";
    return out + " percentage=" + dumpNumber(percentage_);
}

namespace {

/// Where a ray from `centre` at `angle` (radians clockwise from up) leaves the box.
Point boxExit(Point centre, double angle, Size box)
{
    // The angle counts from up, so sine gives x and cosine gives y; angle 0 points to (0, 1).
    const double dx = std::sin(angle), dy = std::cos(angle);
    // The nearest wall ahead of the ray decides. In a 100 x 100 box with centre (50, 50) and a
    // quarter turn, the right wall gives t = 50 and the exit (100, 50). Components within 1e-12 of
    // zero are skipped, as sin(pi) is not exactly 0 in floating point.
    double t = std::numeric_limits<double>::infinity();
    if (dx > 1e-12) t = std::min(t, (box.width - centre.x) / dx);
    if (dx < -1e-12) t = std::min(t, -centre.x / dx);
    if (dy > 1e-12) t = std::min(t, (box.height - centre.y) / dy);
    if (dy < -1e-12) t = std::min(t, -centre.y / dy);
    if (!std::isfinite(t)) t = 0;
    return {centre.x + dx * t, centre.y + dy * t};
}

/// The clockwise angle from up of `p` seen from `centre`, in [0, 2 pi).
double clockwiseAngle(Point centre, Point p)
{
    // Passing x before y makes atan2 measure clockwise from up. It returns negative angles for the
    // left half: the upper left corner of a square seen from its middle is -pi/4, which becomes 7
    // pi/4.
    double angle = std::atan2(p.x - centre.x, p.y - centre.y);
    if (angle < 0) angle += 2 * std::numbers::pi;
    return angle;
}

} // namespace

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toPixels) const
{
    if (!sprite_ || percentage_ <= 0) return;
    const std::optional<SpriteQuad> quad = sprite_->getQuad();
    if (!quad) return;
    const Color3B c = sprite_->getDisplayedColor();
    const Color4B colour{c.r, c.g, c.b, sprite_->getDisplayedOpacity()};
    const auto vertex = [&](Point p) { return Renderer::vertexAt(toPixels, p, quad->uvAt(p), colour); };

    // What the sprite covers of the timer's box (its frame may be trimmed).
    const Rect covered{quad->positions[0], Size{quad->positions[3].x - quad->positions[0].x,
                                                quad->positions[3].y - quad->positions[0].y}};
    if (type_ == ProgressTimerType::Bar) {
        const Rect shown = getVisibleRect();
        // The covered edges are put in order first, because the quad's corners may run right to
        // left or top to bottom.
        const double x0 = std::max(shown.minX(), std::min(covered.minX(), covered.maxX()));
        const double x1 = std::min(shown.maxX(), std::max(covered.minX(), covered.maxX()));
        const double y0 = std::max(shown.minY(), std::min(covered.minY(), covered.maxY()));
        const double y1 = std::min(shown.maxY(), std::max(covered.minY(), covered.maxY()));
        // The overlap is empty when the shown span lies wholly in a trimmed margin.
        if (x1 <= x0 || y1 <= y0) return;
        renderer.drawQuad(sprite_->getTexture(), getShaderProgram(), sprite_->getBlendFunc(),
                          {vertex({x0, y0}), vertex({x1, y0}), vertex({x0, y1}), vertex({x1, y1})});
        return;
    }

    const Size box = getContentSize();
    const Point centre{midpoint_.x * box.width, midpoint_.y * box.height};
    const double sweep = 2 * std::numbers::pi * percentage_ / 100;
    // The fan: the centre, twelve o'clock, each corner the sweep passes, the sweep's end.
    std::vector<RenderVertex> vertices = {vertex(centre), vertex(boxExit(centre, 0, box))};
    const std::array<Point, 4> corners = {Point{box.width, box.height}, Point{box.width, 0}, Point{0, 0},
                                          Point{0, box.height}};
    std::vector<std::pair<double, Point>> passed;
    for (Point corner : corners) {
        const double angle = clockwiseAngle(centre, corner);
        // Both bounds are strict: a corner at twelve o'clock or at the sweep's end is already
        // supplied by boxExit and would only add an empty triangle. A midpoint lying on a corner
        // gives that corner angle 0, so it is left out too.
        if (angle > 0 && angle < sweep) passed.emplace_back(angle, corner);
    }
    // The fan needs its rim points in sweep order. Only the angles are compared, so Point needs no
    // ordering.
    std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [angle, corner] : passed)
        vertices.push_back(vertex(corner));
    vertices.push_back(vertex(boxExit(centre, sweep, box)));
    std::vector<std::uint16_t> indices;
    // Each triangle joins the centre to two neighbouring rim points. At 50 percent around the
    // middle there are five vertices and the triangles 0 1 2, 0 2 3 and 0 3 4. At most four
    // corners are passed, so seven vertices are the limit and the indices fit 16 bits.
    for (std::size_t i = 2; i < vertices.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<std::uint16_t>(i - 1));
        indices.push_back(static_cast<std::uint16_t>(i));
    }
    renderer.drawTriangles(sprite_->getTexture(), getShaderProgram(), sprite_->getBlendFunc(), vertices,
                           indices);
}

} // namespace engine
