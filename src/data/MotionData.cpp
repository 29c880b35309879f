#include "data/MotionData.h"

#include "core/StandInRecorder.h"

void MotionData::processKeyValue(SocketKey /*key*/, const char* /*text*/)
{
    // This topic handles no key yet: every message is ignored.
}

void MotionData::checkPlayerMotionParamArray(const char* text)
{
    recordStandInCall(this, "checkPlayerMotionParamArray", text ? text : "");
}
