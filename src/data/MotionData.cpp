#include "data/MotionData.h"

void MotionData::processKeyValue(SocketKey /*key*/, const char* /*text*/)
{
    // This topic handles no key yet: every message is ignored.
}

void MotionData::checkPlayerMotionParamArray(const char* text)
{
    checkedMotionTexts_.emplace_back(text ? text : "");
}
