/*
 * Forwards the host's ping events to the current target, dropping them while none is set, and
 * fetches round-trip times through NativeInterface.
 */
#include "bridge/PingData.h"

#include "bridge/NativeInterface.h"

void PingData::notifyTargetUpdateNetwork()
{
    if (target_) target_->notifyUpdateNetwork(nullptr);
}

void PingData::notifyTargetUpdateLag()
{
    if (target_) target_->notifyUpdateLag(nullptr);
}

void PingData::notifyTargetUpdateTimeout()
{
    if (target_) target_->notifyUpdateTimeout(nullptr);
}

std::int32_t PingData::getNetMS()
{
    return NativeInterface::PingData_getNetMS();
}
