#include "bridge/GetHost.h"

void GetHost::notifyTargetLoginResult(const char* text)
{
    if (target_) target_->notifyLoginResult(const_cast<char*>(text));
}
