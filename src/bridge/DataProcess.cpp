#include "bridge/DataProcess.h"

void DataProcess::notifyTargetSocketResult(const char* text)
{
    if (target_) target_->notifySocketResult(const_cast<char*>(text));
}
