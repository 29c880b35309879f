// The progress timer: the shown part of the sprite.
#include "engine/render/ProgressTimer.h"

#include "engine/render/DumpGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

double unit(double value)
{
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
}

/// The shown span [low, high] of one axis in units of the sprite's size.
std::pair<double, double> span(double midpoint, double rate, double fraction)
{
    const double length = (1 - rate) + rate * fraction;
    double low = midpoint - length / 2;
    double high = midpoint + length / 2;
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
    setContentSize(sprite->getContentSize());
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
    const auto [y0, y1] = span(midpoint_.y, barChangeRate_.y, fraction);
    return {x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height};
}

void ProgressTimer::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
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

} // namespace engine
