// Actions on what a node shows: fades, blinking, showing and hiding.
#pragma once

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalAction.h"

#include <cstdint>

namespace engine {

/// Fades the node's opacity to `opacity` over the duration, from its opacity
/// when the action starts; each value is rounded to the nearest step.
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(double duration, std::uint8_t opacity);
    FadeTo(double duration, std::uint8_t opacity) : IntervalAction(duration), end_(opacity) {}

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

/// Fades to full opacity, from the opacity the node has when it starts.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
    FadeIn* clone() const override;
};

/// Fades to transparent, from the opacity the node has when it starts.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
    FadeOut* clone() const override;
};

/// Blinks the node `times` times over the duration: each blink takes an equal
/// share of the time, the first half of it with the visibility flipped and the
/// second half with the visibility the node had when the action started. That
/// visibility is restored when the action ends or is stopped.
class Blink : public IntervalAction {
public:
    static Blink* create(double duration, int times);
    Blink(double duration, int times) : IntervalAction(duration), times_(times > 0 ? times : 0) {}

    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

private:
    int times_;
    bool originalVisible_ = true;
};

/// Makes the node visible at once.
class Show : public InstantAction {
public:
    static Show* create();
    Show* clone() const override;
    void update(double t) override;
};

/// Hides the node at once; its actions keep running.
class Hide : public InstantAction {
public:
    static Hide* create();
    Hide* clone() const override;
    void update(double t) override;
};

/// Flips the node's visibility at once.
class ToggleVisibility : public InstantAction {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    void update(double t) override;
};

} // namespace engine
