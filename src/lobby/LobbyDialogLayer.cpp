// The lobby dialog: its layout, its buttons, the back key, and the scale-in and closing animations.
#include "lobby/LobbyDialogLayer.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "core/LayerPushScene.h"
#include "data/ProfileData.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "lobby/LobbyDialogActions.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/TextUtility.h"

#include <vector>

namespace {

// Names without a folder are looked up as sprite frames; those under "common/" are loaded as
// picture files.
constexpr const char* kDialogFrame = "bg_thick.png";
constexpr const char* kDialogLight = "bg_light.png";
constexpr const char* kDialogPattern = "common/bg_pattern.png";
constexpr const char* kDialogAvatar = "common/common_avatar_thick.png";
constexpr const char* kDialogButtonOn = "btn_style_02_on.png";
constexpr const char* kDialogButtonDown = "btn_style_02_down.png";
constexpr const char* kDialogCloseOn = "btn_close_on.png";
constexpr const char* kDialogCloseDown = "btn_close_down.png";

/// The light and the pattern lie this far inside the frame on every side.
constexpr double kDialogInset = 6;
/// The avatar sits on the frame's top-left corner, a little inside it.
constexpr double kDialogAvatarScale = 0.6;
constexpr double kDialogAvatarInset = 8;
// Measured down from the body's top edge: in the 190-high body the title is placed at y 190 - 24 =
// 166.
constexpr double kDialogTitleDrop = 24;
constexpr double kDialogTitleFontSize = 18;
constexpr double kDialogMessageFontSize = 13;
constexpr double kDialogTextOnlyFontSize = 16;
constexpr double kDialogButtonFontSize = 14;
constexpr double kDialogTextWidth = 250;
/// The message fills the band between the title and the buttons.
constexpr double kDialogMessageTop = 44;
constexpr double kDialogMessageBottom = 56;
// Measured up from the body's bottom edge to the buttons' position.
constexpr double kDialogButtonRise = 30;
// Distance between the two buttons' positions. At 120, two buttons 100 wide leave a gap of 20
// between them.
constexpr double kDialogButtonSpacing = 120;
constexpr engine::Color3B kDialogTitleColor{255, 226, 120};
constexpr engine::Color3B kDialogTextColor{255, 255, 255};
constexpr engine::Color3B kDialogPressedTint{200, 200, 200};

enum class DialogFace { Normal, Pressed };

/// A stretched button picture carrying its caption.
engine::Node* dialogButtonFace(const char* caption, DialogFace face)
{
    // Both faces take the full button size, so the button does not change size when it is pressed.
    const engine::Size size = LobbyDialogLayer::kButtonSize;
    engine::Node* holder = engine::Node::create();
    holder->setContentSize(size);
    // Lets a colour set on the holder reach the picture and the caption under it.
    holder->setCascadeColorEnabled(true);
    // Without its picture the face is still built, with the caption alone.
    if (engine::Scale9Sprite* picture = engine::Scale9Sprite::createWithSpriteFrameName(
            face == DialogFace::Normal ? kDialogButtonOn : kDialogButtonDown)) {
        picture->setPreferredSize(size);
        picture->setPosition(engine::Point{size.width / 2, size.height / 2});
        holder->addChild(picture);
    }
    engine::Label* label =
        engine::Label::create(caption, TextUtility::getDefaultFontname(true), kDialogButtonFontSize, size,
                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setPosition(engine::Point{size.width / 2, size.height / 2});
    // Only the caption is tinted here; the pressed picture is a frame of its own.
    if (face == DialogFace::Pressed) label->setColor(kDialogPressedTint);
    holder->addChild(label);
    return holder;
}

// Null until both the data modal and its profile data exist. The message is then composed without
// a profile, so a dialog can be opened before a profile is there.
const ProfileParam* dialogShownProfile()
{
    if (!GameGlobal::dataModal || !GameGlobal::dataModal->profileData()) return nullptr;
    return GameGlobal::dataModal->profileData()->getProfileParam();
}

} // namespace

LobbyDialogLayer* LobbyDialogLayer::create(LobbyDialogType type, const char* text)
{
    // The dialog is autoreleased, so the caller has to add it to a parent or retain it before the
    // pool is drained.
    auto* dialog = engine::makeAutoreleased<LobbyDialogLayer>();
    return dialog->initWithType(type, text) ? dialog : nullptr;
}

bool LobbyDialogLayer::initWithType(LobbyDialogType type, const char* text)
{
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The layer is the dark background; its opacity does not cascade, so it fades alone.
    if (!initWithColor(kDim, visible.width, visible.height)) return false;
    // The requested type is kept even when the table does not know it: type 40 is still reported
    // as 40, while `kind_` is kind 13's definition.
    type_ = type;
    // A std::string must not be built from a null pointer, so null becomes the empty text here.
    text_ = text ? text : "";
    // The definition is kept by address, not copied, so it has to outlive the dialog; the button
    // handlers read their actions from it later.
    kind_ = &lobbyDialogKind(type);
    // The title and the message are fixed once, here, and have to be ready before layOutBody(),
    // which builds the labels from them.
    if (!kind_->title.isEmpty()) title_ = LocalizedStringFromTable(kind_->title.key, kind_->title.table);
    message_ = composeLobbyDialogMessage(*kind_, text_, dialogShownProfile());

    // Every visible part hangs on this one node, so scaling it scales the whole dialog, while the
    // dimming layer keeps its size.
    body_ = engine::Node::create();
    body_->setContentSize(kBodySize);
    body_->setAnchorPoint(engine::Point{0.5, 0.5});
    body_->setPosition(engine::Point{visible.width / 2, visible.height / 2});
    addChild(body_, 0, static_cast<int>(Child::Body));
    layOutBody(*kind_);

    // The body grows once the dialog is shown (onEnter).
    body_->setScale(0);

    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// Fills the body in its own coordinates, from its bottom-left corner, with z orders from 0 (frame)
// to 6 (close button). A frame, pattern, light or avatar picture that cannot be created is left
// out and the rest is still laid out.
void LobbyDialogLayer::layOutBody(const LobbyDialogKind& kind)
{
    const double width = kBodySize.width;
    const double height = kBodySize.height;
    const engine::Point centre{width / 2, height / 2};
    // With an inset of 6 on each side, the 300 x 190 body leaves 288 x 178.
    const engine::Size inner{width - 2 * kDialogInset, height - 2 * kDialogInset};

    if (engine::Scale9Sprite* frame = engine::Scale9Sprite::createWithSpriteFrameName(kDialogFrame)) {
        frame->setPreferredSize(kBodySize);
        frame->setPosition(centre);
        body_->addChild(frame, 0, static_cast<int>(Child::Frame));
    }
    if (engine::Sprite* pattern = engine::Sprite::create(kDialogPattern)) {
        const engine::Size size = pattern->getContentSize();
        // The pattern is stretched to the inner area by its own size; an empty picture would mean
        // dividing by zero. A 144 x 89 picture would get scale 2 both ways.
        if (size.width > 0 && size.height > 0) {
            pattern->setScaleX(inner.width / size.width);
            pattern->setScaleY(inner.height / size.height);
        }
        pattern->setPosition(centre);
        body_->addChild(pattern, 1, static_cast<int>(Child::Pattern));
    }
    if (engine::Scale9Sprite* light = engine::Scale9Sprite::createWithSpriteFrameName(kDialogLight)) {
        light->setPreferredSize(inner);
        light->setPosition(centre);
        body_->addChild(light, 2, static_cast<int>(Child::Light));
    }
    if (engine::Sprite* avatar = engine::Sprite::create(kDialogAvatar)) {
        avatar->setScale(kDialogAvatarScale);
        const engine::Size size = avatar->getContentSize();
        // The position is the picture's centre, so half its scaled size is added to the inset. A
        // 50 x 50 picture is drawn 30 x 30 and placed at (8 + 15, 190 - 8 - 15) = (23, 167).
        avatar->setPosition(
            engine::Point{kDialogAvatarInset + size.width * kDialogAvatarScale / 2,
                          height - kDialogAvatarInset - size.height * kDialogAvatarScale / 2});
        body_->addChild(avatar, 3, static_cast<int>(Child::Avatar));
    }

    const char* font = TextUtility::getDefaultFontname(false);
    if (!title_.empty()) {
        engine::Label* title =
            engine::Label::create(title_, TextUtility::getDefaultFontname(true), kDialogTitleFontSize);
        title->setColor(kDialogTitleColor);
        title->setPosition(engine::Point{width / 2, height - kDialogTitleDrop});
        body_->addChild(title, 4, static_cast<int>(Child::Title));
    }
    // This look keeps the same margin above and below, 190 - 2 * 44 = 102 high, so the text is
    // centred on the body itself.
    if (kind.look == LobbyDialogLook::TextOnly) {
        engine::Label* label =
            engine::Label::create(message_, font, kDialogTextOnlyFontSize,
                                  engine::Size{kDialogTextWidth, height - 2 * kDialogMessageTop},
                                  engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        label->setColor(kDialogTextColor);
        label->setPosition(centre);
        body_->addChild(label, 4, static_cast<int>(Child::Message));
    } else {
        // The band is 190 - 44 - 56 = 90 high and its centre lies at 56 + 45 = 101, a little above
        // the body's centre at 95, because the buttons need more room than the title.
        const double band = height - kDialogMessageTop - kDialogMessageBottom;
        engine::Label* message = engine::Label::create(
            message_, font, kDialogMessageFontSize, engine::Size{kDialogTextWidth, band},
            engine::TextHAlignment::Center, engine::TextVAlignment::Center);
        message->setColor(kDialogTextColor);
        message->setPosition(engine::Point{width / 2, kDialogMessageBottom + band / 2});
        body_->addChild(message, 4, static_cast<int>(Child::Message));
    }

    // The right-hand button stands alone in the middle when there is no left-hand one.
    std::vector<engine::MenuItem*> buttons;
    // Both buttons are made before either is placed, because the right-hand one's place depends on
    // whether there is a left-hand one.
    rightButton_ = makeButton(kind.right, &LobbyDialogLayer::rightButtonClicked);
    leftButton_ = makeButton(kind.left, &LobbyDialogLayer::leftButtonClicked);
    if (leftButton_) {
        leftButton_->setPosition(engine::Point{width / 2 - kDialogButtonSpacing / 2, kDialogButtonRise});
        buttons.push_back(leftButton_);
    }
    if (rightButton_) {
        // In the 300-wide body the pair sits at x 90 and 210; a single right-hand button sits at
        // 150.
        const double x = leftButton_ ? width / 2 + kDialogButtonSpacing / 2 : width / 2;
        rightButton_->setPosition(engine::Point{x, kDialogButtonRise});
        buttons.push_back(rightButton_);
    }
    if (!buttons.empty()) {
        engine::Menu* menu = engine::Menu::createWithArray(buttons);
        // With the menu at the origin, the buttons' positions count directly in the body's
        // coordinates.
        menu->setPosition(engine::Point{});
        // Without this the layer, which swallows touches, could be asked before the menu and keep
        // the buttons from reacting.
        menu->setTouchPriority(kButtonTouchPriority);
        body_->addChild(menu, 5, static_cast<int>(Child::Buttons));
    }

    // The close button has a menu of its own, added whatever the kind's buttons are, so a kind
    // without buttons can still be closed.
    engine::Sprite* closeOn = engine::Sprite::createWithSpriteFrameName(kDialogCloseOn);
    engine::Sprite* closeDown = engine::Sprite::createWithSpriteFrameName(kDialogCloseDown);
    closeButton_ = engine::MenuItemSprite::create(closeOn, closeDown,
                                                  [this](engine::MenuItem*) { closeButtonClicked(); });
    if (closeButton_) {
        // On the frame's top-right corner, half outside it.
        closeButton_->setPosition(engine::Point{width - kDialogInset, height - kDialogInset});
        engine::Menu* closeMenu = engine::Menu::createWithItem(closeButton_);
        closeMenu->setPosition(engine::Point{});
        closeMenu->setTouchPriority(kButtonTouchPriority);
        body_->addChild(closeMenu, 6, static_cast<int>(Child::CloseMenu));
    }
}

engine::MenuItemSprite* LobbyDialogLayer::makeButton(const LobbyDialogButton& button,
                                                     void (LobbyDialogLayer::*click)())
{
    // Null marks an absent button; layOutBody() relies on it to choose the places.
    if (!button.isPresent()) return nullptr;
    const char* caption = LocalizedStringFromTable(button.caption.key, button.caption.table);
    // Each state needs its own face, since a node can have only one parent. The callback holds a
    // plain pointer to the dialog, which owns the button through its body.
    return engine::MenuItemSprite::create(dialogButtonFace(caption, DialogFace::Normal),
                                          dialogButtonFace(caption, DialogFace::Pressed),
                                          [this, click](engine::MenuItem*) { (this->*click)(); });
}

// Can be called from outside, so it checks for the button itself: an absent button's action
// defaults to Close, and without the check the call would close the dialog.
void LobbyDialogLayer::rightButtonClicked()
{
    if (kind_ && kind_->right.isPresent()) finish(kind_->right.action);
}

void LobbyDialogLayer::leftButtonClicked()
{
    if (kind_ && kind_->left.isPresent()) finish(kind_->left.action);
}

// Also reached by the back key through keyBackClicked(). The kind chooses the action, which may be
// more than closing.
void LobbyDialogLayer::closeButtonClicked()
{
    if (kind_) finish(kind_->close);
}

void LobbyDialogLayer::finish(LobbyDialogAction action)
{
    // What an action posts may remove the dialog; it stays alive to the end of this call.
    engine::RefPtr<LobbyDialogLayer> keep(this);
    // Comes before the action: once closing has begun, a second tap or the back key stops here, so
    // the action is performed at most once.
    if (!beginClose()) return;
    // For such a kind, an action like StandUpAfterHand is replaced by Close in the lobby; at the
    // table it goes through unchanged.
    if (kind_->onlyClosesInLobby && isLobbyDialogInLobby()) action = LobbyDialogAction::Close;
    performLobbyDialogAction(action);
}
