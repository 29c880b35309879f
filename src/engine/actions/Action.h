// The base of every action: something a node runs over time, step by step.
#pragma once

#include "engine/base/RefCounted.h"

namespace engine {

class Node;

inline constexpr int kInvalidActionTag = -1;

/// An action runs on one target node. The action manager calls `startWithTarget`
/// once, then `step(dt)` on every update until `isDone()`, then `stop()`.
/// Custom actions derive from `Action` (or `IntervalAction`) and override those hooks;
/// IntervalAction.h says what each hook must do.
class Action : public RefCounted {
public:
    /// A fresh copy that has not started, so one description can run on many nodes.
    virtual Action* clone() const = 0;

    virtual void startWithTarget(Node* target);
    /// Called when the action completes or is stopped. The target stays valid
    /// during the call.
    virtual void stop();
    /// Advances by `dt` seconds of the action's own time.
    virtual void step(double dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = kInvalidActionTag;
};

/// An action with a known duration; instant actions have duration 0.
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;
    /// The action's progress as a fraction: 0 at the start, 1 at the end.
    virtual void update(double t) = 0;

protected:
    double duration_ = 0;
};

} // namespace engine
