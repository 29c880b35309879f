#include "login/LoginLayer.h"

#include "core/StandInRecorder.h"
#include "toolkit/CodeUtility.h"

LoginLayer* LoginLayer::create()
{
    auto* layer = engine::makeAutoreleased<LoginLayer>();
    return layer->init() ? layer : nullptr;
}

void LoginLayer::loginNodeComeBack()
{
    recordStandInCall(this, "loginNodeComeBack");
}

void LoginLayer::viewWillAppear()
{
    recordStandInCall(this, "viewWillAppear");
}

void LoginLayer::viewDidAppear()
{
    recordStandInCall(this, "viewDidAppear");
}

void LoginLayer::viewWillDisappear()
{
    recordStandInCall(this, "viewWillDisappear");
}

void LoginLayer::viewDidDisappear()
{
    recordStandInCall(this, "viewDidDisappear");
}

engine::Point LoginLayer::getAvatarPosition()
{
    return {CodeUtility::nScreen_Bonus_Width * 0.5 + 94, CodeUtility::nScreen_Bonus_Height * 0.5 + 80};
}
