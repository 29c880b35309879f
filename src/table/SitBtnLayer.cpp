// The "Sit" button: its picture and label, the bob and the tap.
#include "table/SitBtnLayer.h"

#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "table/SitsLayer.h"
#include "toolkit/LocalizedString.h"

namespace {

constexpr engine::Color3B kSitGrey{150, 150, 150};
constexpr const char* kSitLabelFont = "Sans:Bold";
constexpr double kSitLabelFontSize = 10;
constexpr engine::Size kSitLabelBox{51, 16};
constexpr engine::Point kSitLabelPosition{17.5, 10};

/// The button's picture with its label; null when the picture is missing.
engine::Sprite* sitPicture()
{
    // Each call makes a new node, because the normal and pressed states of one button need a
    // picture each.
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(SitBtnLayer::kButtonFrame);
    if (!picture) return nullptr;
    engine::Label* label = engine::Label::create(
        LocalizedStringFromTable(SitBtnLayer::kLabelKey, SitBtnLayer::kLabelTable), kSitLabelFont,
        kSitLabelFontSize, kSitLabelBox, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setColor(kSitGrey);
    label->setPosition(kSitLabelPosition);
    picture->addChild(label);
    return picture;
}

} // namespace

SitBtnLayer* SitBtnLayer::create()
{
    auto* layer = engine::makeAutoreleased<SitBtnLayer>();
    return layer->init() ? layer : nullptr;
}

bool SitBtnLayer::init()
{
    if (!engine::LayerColor::init()) return false;
    setCascadeOpacityEnabled(true);
    // The layer is the seat's point: the button sits on it.
    setContentSize(engine::Size{});
    return true;
}

void SitBtnLayer::setSitBtnByPos(int seat)
{
    seat_ = seat;
    // The button lives inside the menu, so both pointers are cleared when the menu is removed;
    // otherwise button_ would point at a node that may be gone.
    if (menu_) {
        removeChild(menu_, true);
        menu_ = nullptr;
        button_ = nullptr;
    }
    engine::Sprite* pressed = sitPicture();
    if (pressed) pressed->setColor(kSitGrey);
    // The handler reads seat_ at the moment of the tap, so a later setSitPos redirects the button
    // without rebuilding it.
    button_ = engine::MenuItemSprite::create(sitPicture(), pressed,
                                             [this](engine::MenuItem*) { menuSitTouched(); });
    if (button_) button_->setPosition(bobBase_);
    menu_ = engine::Menu::create(button_);
    if (!menu_) return;
    // With the menu at the layer's origin, the button's position and its bob are measured from the
    // seat's point.
    menu_->setPosition(engine::Point{});
    addChild(menu_);
}

void SitBtnLayer::showSitBtnWithAni(bool show)
{
    if (button_) {
        // The earlier bob must end first, or repeated calls would stack endless moves on one
        // button.
        button_->stopAllActions();
        button_->unscheduleAllSelectors();
        // A stopped bob leaves no half-way offset behind.
        button_->setPosition(bobBase_);
        if (show) {
            // Both moves have absolute targets, so the repeats cannot drift: y goes to y + 4 and
            // back to y, one round in 0.5 s.
            const engine::Point top{bobBase_.x, bobBase_.y + kBobHeight};
            button_->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::MoveTo::create(kBobStepSeconds, top),
                                         engine::MoveTo::create(kBobStepSeconds, bobBase_))));
        }
    }
    // Visibility is set even when no button could be built.
    setVisible(show);
}

void SitBtnLayer::menuSitTouched()
{
    // The layer is looked up at tap time; without a live one the tap does nothing.
    if (SitsLayer* sits = SitsLayer::sitsLayer()) sits->receiveSitDown(seat_);
}
