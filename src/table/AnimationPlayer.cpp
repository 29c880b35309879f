/*
 * Passes each animation request to the recorder as one text: the name, then the seat or the
 * points, separated by spaces. No state is kept between calls.
 */
#include "table/AnimationPlayer.h"

#include "core/StandInRecorder.h"

#include <sstream>

namespace {

// The point {1.5, 20} becomes "(1.5, 20)"; the stream's default format drops trailing zeros and
// keeps six significant digits.
std::string animationPointText(engine::Point point)
{
    std::ostringstream out;
    out << '(' << point.x << ", " << point.y << ')';
    return out.str();
}

} // namespace

AnimationPlayer* AnimationPlayer::create()
{
    auto* layer = engine::makeAutoreleased<AnimationPlayer>();
    return layer->init() ? layer : nullptr;
}

void AnimationPlayer::playEmoticon(const std::string& name, int seat)
{
    recordStandInCall(this, "playEmoticon", name + " " + std::to_string(seat));
}

void AnimationPlayer::playSuper(const std::string& name, engine::Point from, engine::Point to)
{
    recordStandInCall(this, "playSuper",
                      name + " " + animationPointText(from) + " " + animationPointText(to));
}

void AnimationPlayer::playAnimationWithPoint(const std::string& name, engine::Point point)
{
    recordStandInCall(this, "playAnimationWithPoint", name + " " + animationPointText(point));
}
