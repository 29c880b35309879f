#include "login/LoginLayer.h"

#include "toolkit/CodeUtility.h"

LoginLayer* LoginLayer::create()
{
    auto* layer = engine::makeAutoreleased<LoginLayer>();
    return layer->init() ? layer : nullptr;
}

void LoginLayer::loginNodeComeBack()
{
    ++comeBackCount_;
}

engine::Point LoginLayer::getAvatarPosition()
{
    return {CodeUtility::nScreen_Bonus_Width * 0.5 + 94, CodeUtility::nScreen_Bonus_Height * 0.5 + 80};
}
