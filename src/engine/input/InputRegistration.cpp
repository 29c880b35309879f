// Keeps a node's dispatcher registrations in step with its wishes and its run.
#include "engine/input/InputRegistration.h"

#include "engine/input/TouchDispatcher.h"

namespace engine {

// Looks up an existing dispatcher only, so destroying a node late in shutdown doesn't create a new
// one.
TouchRegistration::~TouchRegistration()
{
    if (TouchDispatcher* dispatcher = TouchDispatcher::getInstanceIfExists())
        dispatcher->removeDelegate(delegate_);
}

void TouchRegistration::setEnabled(bool enabled)
{
    enabled_ = enabled;
    sync();
}

void TouchRegistration::setPriority(int priority)
{
    priority_ = priority;
    sync();
}

void TouchRegistration::setSwallowsTouches(bool swallows)
{
    swallowsTouches_ = swallows;
    sync();
}

void TouchRegistration::enter()
{
    entered_ = true;
    sync();
}

// Leaves enabled_ alone, so the next enter registers again with the same priority and swallowing.
void TouchRegistration::exit()
{
    entered_ = false;
    sync();
}

// Every setter and enter or exit ends here, and the result depends only on the current flags.
// Enabling before the owner runs therefore takes the removal branch, and enter() registers later.
// Only registering may create the dispatcher.
void TouchRegistration::sync()
{
    if (enabled_ && entered_) {
        TouchDispatcher::getInstance()->addTargetedDelegate(delegate_, priority_, swallowsTouches_);
    } else if (TouchDispatcher* dispatcher = TouchDispatcher::getInstanceIfExists()) {
        dispatcher->removeDelegate(delegate_);
    }
}

KeypadRegistration::~KeypadRegistration()
{
    if (KeypadDispatcher* dispatcher = KeypadDispatcher::getInstanceIfExists())
        dispatcher->removeDelegate(delegate_);
}

void KeypadRegistration::setEnabled(bool enabled)
{
    enabled_ = enabled;
    sync();
}

void KeypadRegistration::enter()
{
    entered_ = true;
    sync();
}

void KeypadRegistration::exit()
{
    entered_ = false;
    sync();
}

// Same rule as for touches, without priority or swallowing: both flags register the delegate, and
// losing either one removes it.
void KeypadRegistration::sync()
{
    if (enabled_ && entered_) {
        KeypadDispatcher::getInstance()->addDelegate(delegate_);
    } else if (KeypadDispatcher* dispatcher = KeypadDispatcher::getInstanceIfExists()) {
        dispatcher->removeDelegate(delegate_);
    }
}

} // namespace engine
