/*
 * Makes step-up records that live on only while retained.
 */
#include "data/LobbyStepUpParam.h"

LobbyStepUpParam* LobbyStepUpParam::create()
{
    return engine::makeAutoreleased<LobbyStepUpParam>();
}
