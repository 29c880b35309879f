/*
 * Waits out a duration and then pauses the director, unless the stop notification sets
 * `cancelled_` first.
 */
#include "core/MvPasueAction.h"

#include "core/NotificationNames.h"
#include "engine/director/Director.h"

MvPasueAction* MvPasueAction::create(double duration)
{
    return engine::makeAutoreleased<MvPasueAction>(duration);
}

MvPasueAction::MvPasueAction(double duration)
    : engine::IntervalAction(duration), stopAll_(this, notification_names::NotifyStopAllPauseEngineAction,
                                                 [this](engine::RefCounted*) { cancelled_ = true; })
{
}

MvPasueAction* MvPasueAction::clone() const
{
    // The copy registers its own observer and starts uncancelled, so cloning a cancelled action
    // gives one that still pauses.
    return create(getDuration());
}

void MvPasueAction::update(double t)
{
    if (t >= 1 && !cancelled_) engine::Director::getInstance()->pause();
}
