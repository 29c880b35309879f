// The progress step record.
#include "toolkit/MvAdBigLoadingParam.h"

// Builds a step through its setters, so a null text is stored as the empty text.
MvAdBigLoadingParam* MvAdBigLoadingParam::create(const char* text, float percent, float aniTime)
{
    auto* param = engine::makeAutoreleased<MvAdBigLoadingParam>();
    param->setLoadingString(text);
    param->setLoadingPercent(percent);
    param->setAniTime(aniTime);
    return param;
}
