// The count badge: its size from its text.
#include "toolkit/BadgeNode.h"

#include "engine/render/SpriteFrameCache.h"
#include "toolkit/CodeUtility.h"

#include <algorithm>

using engine::Point;
using engine::Size;

// The new object starts with one reference of its own: a failed init gives it back and returns
// null, a successful one hands it to the autorelease pool, so a caller that keeps the badge must
// retain it or add it to a parent.
BadgeNode* BadgeNode::create()
{
    auto* badge = new BadgeNode();
    if (!badge->initBadge()) {
        badge->release();
        return nullptr;
    }
    badge->autorelease();
    return badge;
}

bool BadgeNode::initBadge()
{
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(kFrame);
    if (!initWithSpriteFrame(frame, kCapInsets)) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    label_ = engine::Label::create("", kFontName, kFontSize);
    if (!label_) return false;
    addChild(label_.get());
    // Runs last because setString uses label_ without a null check.
    setString("");
    return true;
}

void BadgeNode::setString(const std::string& text)
{
    label_->setString(text);
    if (text.empty()) {
        setVisible(false);
        return;
    }
    // Measured after the label has its new text; a label 20 wide gives 19 + 14 = 33.
    const double width = kMinimumSide + std::max(0.0, label_->getContentSize().width - kTextAllowance);
    setPreferredSize(Size{width, kMinimumSide});
    label_->setPosition(Point{width / 2, kMinimumSide / 2 + kLabelRaise});
    setVisible(true);
}

void BadgeNode::setNumber(int count)
{
    setString(CodeUtility::stringWithFormat("%d", count));
    // Must follow setString, which shows any text that is not empty, "0" and "-3" included.
    setVisible(count >= 1);
}
