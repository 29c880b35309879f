// Instant actions: the base, function calls and remove-self.
#include "engine/actions/InstantActions.h"

#include "engine/node/Node.h"

namespace engine {

// Runs one-shot effects: starting clears the done flag, so an action can run again, and the first
// step sets it and calls update(1), where each subclass does its work. The subclasses ignore the
// progress value, so any direct update() call also triggers the effect.
void InstantAction::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void InstantAction::step(double)
{
    // Set before update(), so a called function that asks isDone() already gets true.
    done_ = true;
    update(1);
}

CallFunc* CallFunc::create(std::function<void()> function)
{
    return makeAutoreleased<CallFunc>(std::move(function));
}

CallFunc* CallFunc::clone() const
{
    return create(function_);
}

void CallFunc::update(double)
{
    if (function_) function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return makeAutoreleased<CallFuncN>(std::move(function));
}

CallFuncN* CallFuncN::clone() const
{
    return create(function_);
}

void CallFuncN::update(double)
{
    if (function_) function_(target_);
}

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> function, void* data)
{
    return makeAutoreleased<CallFuncND>(std::move(function), data);
}

CallFuncND* CallFuncND::clone() const
{
    // The copy gets its own function object but the same data pointer, which must outlive both
    // actions.
    return create(function_, data_);
}

void CallFuncND::update(double)
{
    if (function_) function_(target_, data_);
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return makeAutoreleased<RemoveSelf>(cleanup);
}

RemoveSelf* RemoveSelf::clone() const
{
    return create(cleanup_);
}

void RemoveSelf::update(double)
{
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

} // namespace engine
