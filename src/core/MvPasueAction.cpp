#include "core/MvPasueAction.h"

#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"

namespace {
constexpr const char* kStopAllPauseActions = "NotifyStopAllPauseEngineAction";
}

MvPasueAction* MvPasueAction::create(double duration)
{
    return engine::makeAutoreleased<MvPasueAction>(duration);
}

MvPasueAction::MvPasueAction(double duration) : engine::IntervalAction(duration)
{
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::RefCounted*) { cancelled_ = true; }, kStopAllPauseActions);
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
