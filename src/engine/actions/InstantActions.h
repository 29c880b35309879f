// Actions that happen at once: their base, function calls and removing the node from its parent.
#pragma once

#include "engine/actions/Action.h"

#include <functional>
#include <utility>

namespace engine {

/// An action with duration 0 whose whole effect happens in `update(1)`. On its
/// own it acts on its first step; in a sequence it acts in the update that
/// reaches its place, right after the action before it ends.
class InstantAction : public FiniteTimeAction {
public:
    InstantAction* clone() const override = 0;

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

/// Calls a function. An empty function does nothing.
class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> function);
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}

    CallFunc* clone() const override;
    void update(double t) override;

private:
    std::function<void()> function_;
};

/// Calls a function with the node running the action.
class CallFuncN : public InstantAction {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    explicit CallFuncN(std::function<void(Node*)> function) : function_(std::move(function)) {}

    CallFuncN* clone() const override;
    void update(double t) override;

private:
    std::function<void(Node*)> function_;
};

/// Calls a function with the node running the action and a pointer the caller
/// owns (handed over as given, never freed here).
class CallFuncND : public InstantAction {
public:
    static CallFuncND* create(std::function<void(Node*, void*)> function, void* data);
    CallFuncND(std::function<void(Node*, void*)> function, void* data)
        : function_(std::move(function)), data_(data)
    {
    }

    CallFuncND* clone() const override;
    void update(double t) override;
    void* getData() const { return data_; }

private:
    std::function<void(Node*, void*)> function_;
    void* data_;
};

/// Removes the node from its parent, with cleanup unless asked otherwise.
/// Cleanup stops the node's actions, this one's sequence among them; the
/// instant actions that follow in the same sequence still run in that update
/// (the action manager keeps the node alive until the update ends), and after
/// it the sequence gets no more updates. Without cleanup the node's actions
/// pause and resume when it is added again.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

    RemoveSelf* clone() const override;
    void update(double t) override;
    bool isCleanup() const { return cleanup_; }

private:
    bool cleanup_;
};

} // namespace engine
