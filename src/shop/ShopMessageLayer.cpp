// The message box: its picture and text, and the grow, stay, shrink and removal that make up its life.
#include "shop/ShopMessageLayer.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "toolkit/TextUtility.h"

#include <cmath>

namespace {

constexpr const char* kMessageBoxPicture = "bg_slim.png";
/// The text keeps this far from the box's sides.
constexpr double kMessageBoxTextInset = 10;

// Infinity becomes 0 as well, not just NaN and negative values, so a box can't be told to stay
// forever.
double nonNegative(double value)
{
    return std::isfinite(value) && value > 0 ? value : 0;
}

} // namespace

ShopMessageLayer* ShopMessageLayer::create(const char* text, float seconds, engine::Size size)
{
    auto* box = engine::makeAutoreleased<ShopMessageLayer>();
    return box->initWithText(text, seconds, size) ? box : nullptr;
}

bool ShopMessageLayer::initWithText(const char* text, float seconds, engine::Size size)
{
    if (!init()) return false;
    setTag(kTag);
    text_ = text ? text : "";
    seconds_ = nonNegative(seconds);
    boxSize_ = engine::Size{nonNegative(size.width), nonNegative(size.height)};

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    box_ = engine::Node::create();
    box_->setContentSize(boxSize_);
    box_->setAnchorPoint(engine::Point{0.5, 0.5});
    // With the anchor in its middle, the box grows and shrinks around the centre of the visible
    // area instead of a corner.
    box_->setPosition(engine::Point{visible.width / 2, visible.height / 2});
    addChild(box_, 0, static_cast<int>(Child::Box));

    const engine::Point centre{boxSize_.width / 2, boxSize_.height / 2};
    // Without the frame picture the box still works and shows its text alone.
    if (engine::Scale9Sprite* picture = engine::Scale9Sprite::createWithSpriteFrameName(kMessageBoxPicture)) {
        picture->setPreferredSize(boxSize_);
        picture->setOpacity(kBoxOpacity);
        picture->setPosition(centre);
        box_->addChild(picture);
    }
    // The inset comes off both sides: a box 200 wide leaves 180 for the text, and one narrower
    // than 20 leaves 0 rather than a negative width.
    const engine::Size textArea{nonNegative(boxSize_.width - 2 * kMessageBoxTextInset), boxSize_.height};
    engine::Label* label =
        engine::Label::create(text_, TextUtility::getDefaultFontname(false), kFontSize, textArea,
                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setPosition(centre);
    box_->addChild(label, 1, static_cast<int>(Child::Text));

    // The box grows in once it is shown (onEnter).
    box_->setScale(0);
    return true;
}

// The parent may hold the last reference, so don't use the box after this call.
void ShopMessageLayer::forceCloseDialog()
{
    removeFromParent();
}

void ShopMessageLayer::onEnter()
{
    engine::Layer::onEnter();
    // A node enters again whenever it is put back into a running scene; the flag keeps a second
    // entry from starting the animation and the removal timer twice.
    if (shown_) return;
    shown_ = true;
    // Two sequences run side by side, one on the box and one on the layer, and their times must
    // agree. For 2 seconds both last 0.25 + 2 + 0.25 = 2.5; a change to one needs the same change
    // in the other, or the layer goes too early or lingers empty.
    box_->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(kScaleInSeconds, 1)),
        engine::DelayTime::create(seconds_), engine::ScaleTo::create(kScaleOutSeconds, 0)));
    // The layer goes when the box has shrunk away.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kScaleInSeconds + seconds_ + kScaleOutSeconds),
                                 engine::RemoveSelf::create()));
}
