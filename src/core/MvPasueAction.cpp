#include "core/MvPasueAction.h"

#include "core/NotificationNames.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"

MvPasueAction* MvPasueAction::create(double duration)
{
    return engine::makeAutoreleased<MvPasueAction>(duration);
}

MvPasueAction::MvPasueAction(double duration) : engine::IntervalAction(duration)
{
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::RefCounted*) { cancelled_ = true; },
        notification_names::NotifyStopAllPauseEngineAction);
}

MvPasueAction::~MvPasueAction()
{
    if (auto* centre = engine::NotificationCenter::getInstanceIfExists()) centre->removeAllObservers(this);
}

MvPasueAction* MvPasueAction::clone() const
{
    return create(getDuration());
}

void MvPasueAction::update(double t)
{
    if (t >= 1 && !cancelled_) engine::Director::getInstance()->pause();
}
