// The screen-layout globals, set at start-up from the director's visible size.
#include "toolkit/LayoutUtility.h"

#include "engine/director/Director.h"

float LayoutUtility::nScreen_Bonus_Width = 0;
float LayoutUtility::nScreen_Bonus_Height = 0;
float LayoutUtility::nScreen_X_Offset = 0;
float LayoutUtility::nScreen_Y_Offset = 0;
std::string LayoutUtility::s_szResourceFolder;

// Takes a snapshot of the visible size, so a later change needs another call; a visible width of
// 500 against 432 gives 68.
void LayoutUtility::setScreenBonus(engine::Size size)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    nScreen_Bonus_Width = static_cast<float>(visible.width - size.width);
    nScreen_Bonus_Height = static_cast<float>(visible.height - size.height);
}

// Stores the offsets as given, independently of the bonus values, so the two setters can run in
// either order.
void LayoutUtility::setApplePadOffset(float x, float y)
{
    nScreen_X_Offset = x;
    nScreen_Y_Offset = y;
}
