// Fades, blinking, showing and hiding.
#include "engine/actions/FadeActions.h"

#include "engine/node/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Changes a node's opacity or visibility. Fades and blinks record the node's state when they start
// and work out each update from that record and the progress, so skipped frames add no error.
// FadeIn and FadeOut are FadeTo with a fixed end value, while the instant actions ignore the
// progress and act on each update() call.
FadeTo* FadeTo::create(double duration, std::uint8_t opacity)
{
    return makeAutoreleased<FadeTo>(duration, opacity);
}

FadeTo* FadeTo::clone() const
{
    return create(getDuration(), end_);
}

void FadeTo::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    // Read at start, not at creation, so a fade that follows another begins at the opacity the
    // first one left.
    start_ = target->getOpacity();
}

void FadeTo::update(double t)
{
    if (!target_) return;
    // Overshooting eases can leave the byte range; NaN progress keeps the start.
    const double value = std::clamp(
        std::round(std::lerp(static_cast<double>(start_), static_cast<double>(end_), t)), 0.0, 255.0);
    // clamp lets NaN through, and converting NaN to an integer is undefined, so it is tested
    // before the cast. From 255 to 0, t = 0.5 gives 127.5, stored as 128.
    target_->setOpacity(std::isnan(value) ? start_ : static_cast<std::uint8_t>(value));
}

FadeIn* FadeIn::create(double duration)
{
    return makeAutoreleased<FadeIn>(duration);
}

FadeIn* FadeIn::clone() const
{
    return create(getDuration());
}

FadeOut* FadeOut::create(double duration)
{
    return makeAutoreleased<FadeOut>(duration);
}

FadeOut* FadeOut::clone() const
{
    return create(getDuration());
}

Blink* Blink::create(double duration, int times)
{
    return makeAutoreleased<Blink>(duration, times);
}

Blink* Blink::clone() const
{
    return create(getDuration(), times_);
}

void Blink::startWithTarget(Node* target)
{
    IntervalAction::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(double t)
{
    if (!target_) return;
    // Both cases would give a fraction of 0 below, which counts as flipped, so they are settled
    // first.
    if (t >= 1 || times_ == 0) {
        target_->setVisible(originalVisible_);
        return;
    }
    const double blinks = t * times_;
    // With 2 blinks, t = 0.2 gives 0.4 (flipped), t = 0.3 gives 0.6 (original) and t = 0.5 starts
    // the second blink. floor keeps the fraction in [0, 1) for negative t as well.
    const bool flipped = blinks - std::floor(blinks) < 0.5;
    target_->setVisible(flipped ? !originalVisible_ : originalVisible_);
}

void Blink::stop()
{
    // An early stop can fall in a flipped half, so the visibility is put back before the base ends
    // the run.
    if (target_) target_->setVisible(originalVisible_);
    IntervalAction::stop();
}

Show* Show::create()
{
    return makeAutoreleased<Show>();
}

Show* Show::clone() const
{
    return create();
}

void Show::update(double)
{
    if (target_) target_->setVisible(true);
}

Hide* Hide::create()
{
    return makeAutoreleased<Hide>();
}

Hide* Hide::clone() const
{
    return create();
}

void Hide::update(double)
{
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create()
{
    return makeAutoreleased<ToggleVisibility>();
}

ToggleVisibility* ToggleVisibility::clone() const
{
    return create();
}

void ToggleVisibility::update(double)
{
    // Reads the visibility at the moment it runs, so two toggles in a row cancel out.
    if (target_) target_->setVisible(!target_->isVisible());
}

} // namespace engine
