#include "login/LoginLayer.h"

LoginLayer* LoginLayer::create()
{
    auto* layer = engine::makeAutoreleased<LoginLayer>();
    return layer->init() ? layer : nullptr;
}

void LoginLayer::loginNodeComeBack()
{
    ++comeBackCount_;
}
