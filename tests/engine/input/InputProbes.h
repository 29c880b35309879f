// Recording touch and keypad delegates for the input tests.
#pragma once

#include "engine/input/Touch.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace input_test {

using Log = std::vector<std::string>;

/// Logs "<name> <phase> <id>" for every call, then runs the phase's hook.
class TouchProbe : public engine::TouchDelegate {
public:
    TouchProbe(std::string name, Log& log, bool claimsAll = true)
        : claims([claimsAll](const engine::Touch*) { return claimsAll; }), name_(std::move(name)), log_(log)
    {
    }

    bool ccTouchBegan(engine::Touch* touch) override
    {
        record("began", touch, onBegan);
        return claims(touch);
    }
    void ccTouchMoved(engine::Touch* touch) override { record("moved", touch, onMoved); }
    void ccTouchEnded(engine::Touch* touch) override { record("ended", touch, onEnded); }
    void ccTouchCancelled(engine::Touch* touch) override { record("cancelled", touch, onCancelled); }

    using Hook = std::function<void(engine::Touch*)>;
    Hook onBegan, onMoved, onEnded, onCancelled;
    /// Whether began claims the touch.
    std::function<bool(const engine::Touch*)> claims;

private:
    void record(const char* phase, engine::Touch* touch, const Hook& hook)
    {
        log_.push_back(name_ + " " + phase + " " + std::to_string(touch->getId()));
        if (hook) hook(touch);
    }

    std::string name_;
    Log& log_;
};

/// Logs "<name> back" and "<name> menu", then runs the hook.
class KeyProbe : public engine::KeypadDelegate {
public:
    KeyProbe(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

    void keyBackClicked() override
    {
        log_.push_back(name_ + " back");
        if (onBack) onBack();
    }
    void keyMenuClicked() override { log_.push_back(name_ + " menu"); }

    std::function<void()> onBack;

private:
    std::string name_;
    Log& log_;
};

} // namespace input_test
