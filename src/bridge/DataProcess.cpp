/*
 * Forwards socket results to the current target, if any, and outgoing lines to NativeInterface.
 */
#include "bridge/DataProcess.h"

#include "bridge/NativeInterface.h"

void DataProcess::notifyTargetSocketResult(const char* text)
{
    if (target_) target_->notifySocketResult(const_cast<char*>(text));
}

void DataProcess::sendString(const char* line)
{
    NativeInterface::DataProcess_sendString(line);
}
