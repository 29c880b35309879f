#include "login/LoginChangeURLLayer.h"

#include "core/StandInRecorder.h"

std::string LoginChangeURLLayer::getChangeURL(const char* url)
{
    std::string text = url ? url : "";
    recordStandInCall(nullptr, "LoginChangeURLLayer::getChangeURL", text);
    return text;
}
