// The title bar: laid out on the director's visible size.
#include "toolkit/TitleBackgroundNode.h"

#include "engine/director/Director.h"

using engine::Point;
using engine::Size;

// Builds the title bar in two steps: create owns the new node until initWithTitle succeeds, and
// releases it on failure, so callers get a complete bar or null.
TitleBackgroundNode* TitleBackgroundNode::create(const char* title)
{
    auto* node = new TitleBackgroundNode();
    if (!node->initWithTitle(title)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool TitleBackgroundNode::initWithTitle(const char* title)
{
    setCascadeOpacityEnabled(true);
    const Size visible = engine::Director::getInstance()->getVisibleSize();

    banner_ = engine::Sprite::createWithSpriteFrameName(kBannerFrame);
    if (!banner_) return false;
    const double width = banner_->getContentSize().width;
    // A banner 260 wide on a visible width of 480 is scaled by 520 / 260 = 2. A zero width skips
    // the division.
    if (width > 0) banner_->setScaleX((visible.width + kBannerOverhang) / width);
    banner_->setPosition(Point{visible.width / 2, visible.height - kBannerDrop});
    addChild(banner_.get());

    if (title && *title) {
        title_ = engine::Label::create(title, kFontName, kFontSize);
        // A title that was asked for but cannot be made fails the whole bar.
        if (!title_) return false;
        title_->setAnchorPoint(Point{0, 0.5});
        title_->setPosition(Point{kTitleX, visible.height - kTitleDrop});
        addChild(title_.get());
    }
    return true;
}
