// The rules pages: the picture's scroll view, the pop-up's frame, close button, touch barrier and back key,
// and the lobby page's title bar and back button.
#include "settings/SettingIntroLayer.h"

#include "core/LayerPushScene.h"
#include "core/PushLayer.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/TitleBackgroundNode.h"

namespace {

// Black at alpha 128 of 255, about half, so the table stays visible behind the pop-up.
constexpr engine::Color4B kRulesPopUpDim{0, 0, 0, 128};
constexpr engine::Color4B kRulesPageWhite{255, 255, 255, 255};
/// The pop-up's frame reaches this far beyond the picture on every side together.
constexpr double kRulesFrameMargin = 15;
/// The full-screen page leaves this much of the top to its screen's title bar.
constexpr double kRulesTitleBarHeight = 32;
constexpr double kRulesCloseScale = 0.9;
constexpr double kRulesBackX = 21;
constexpr double kRulesBackDrop = 13.5;
constexpr int kRulesTitleZ = 5;
constexpr int kRulesBackZ = 10;
constexpr engine::Color3B kRulesBackPressedTint{150, 150, 150};

} // namespace

SettingIntroLayer::SettingIntroLayer() = default;

SettingIntroLayer::~SettingIntroLayer()
{
    // The scroll view is counted separately and may outlive this layer; without this it would keep
    // a delegate that no longer exists.
    if (scrollView_) scrollView_->setDelegate(nullptr);
}

bool SettingIntroLayer::initWithType(int type)
{
    // Stored before anything else because isPopUp() reads it, and the colour, sizes and controls
    // below depend on the answer.
    type_ = type;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The layer is the background itself; its opacity does not cascade, so the picture shows in full.
    if (!initWithColor(isPopUp() ? kRulesPopUpDim : kRulesPageWhite, visible.width, visible.height))
        return false;

    engine::Sprite* picture = engine::Sprite::create(kPicturePath);
    // Without the picture there is nothing to show, so the whole layer fails and create() returns
    // null. The frame and the title bar, by contrast, may be missing.
    if (!picture) return false;
    const engine::Size pictureSize = picture->getContentSize();
    // Anchored by its bottom-left corner at the origin, so picture and container coordinates are
    // the same; the frame position and the start offset rely on that.
    picture->setAnchorPoint(engine::Point{0, 0});
    picture->setPosition(engine::Point{0, 0});

    engine::Node* container = engine::Node::create();
    container->addChild(picture);

    // One number for two uses: the pop-up adds 15 to the content height, the full screen takes 32
    // off the view height. Both shift the start offset below by the same amount.
    const double reserved = isPopUp() ? kRulesFrameMargin : kRulesTitleBarHeight;
    engine::Size viewSize = visible;
    if (isPopUp()) {
        container->setContentSize(engine::Size{pictureSize.width, pictureSize.height + kRulesFrameMargin});
        if (auto* frame = engine::Scale9Sprite::createWithSpriteFrameName("common_bg_gamealert.png")) {
            frame->setPreferredSize(
                engine::Size{pictureSize.width + kRulesFrameMargin, pictureSize.height + kRulesFrameMargin});
            frame->setAnchorPoint(engine::Point{0, 0});
            // The frame is 15 wider and higher than the picture, so moving it by -7.5 leaves 7.5
            // showing on each side. Its z of -1 keeps it behind the picture.
            frame->setPosition(engine::Point{-kRulesFrameMargin / 2, -kRulesFrameMargin / 2});
            container->addChild(frame, -1);
        }
    } else {
        container->setContentSize(pictureSize);
        // The view starts at the layer's bottom, so shortening it by 32 leaves the free strip at
        // the top.
        viewSize.height = visible.height - kRulesTitleBarHeight;
    }

    scrollView_ = engine::ScrollView::create(viewSize, container);
    scrollView_->setDirection(engine::ScrollViewDirection::Vertical);
    scrollView_->setContentSize(container->getContentSize());
    // Must stay ahead of the pop-up's own priority, or the layer would swallow the drags before
    // the scroll view saw them.
    scrollView_->setTouchPriority(kPictureTouchPriority);
    scrollView_->setDelegate(this);
    // Centres the picture across and starts at its top. With a 480x320 screen and a 400x600 pop-up
    // picture, x is 40 and y is -(600 - 320 + 15) = -295, so the view shows 295 to 615 of a
    // content 615 high. A picture shorter than the view gets a positive y and still touches the
    // top.
    scrollView_->setContentOffset(engine::Point{(visible.width - pictureSize.width) / 2,
                                                -(pictureSize.height - visible.height + reserved)});
    addChild(scrollView_.get());

    if (isPopUp()) {
        engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("btn_close_on.png");
        engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName("btn_close_down.png");
        closeButton_ =
            engine::MenuItemSprite::create(normal, pressed, [this](engine::MenuItem*) { close(); });
        if (closeButton_) {
            closeButton_->setScale(kRulesCloseScale);
            const engine::Size size = closeButton_->getContentSize();
            // The content size is unscaled, so the scale is applied by hand: a button 40 wide gets
            // its centre 18 from the right edge and ends exactly at the screen's corner.
            const double halfWidth = size.width * kRulesCloseScale / 2;
            const double halfHeight = size.height * kRulesCloseScale / 2;
            closeButton_->setPosition(engine::Point{visible.width - halfWidth, visible.height - halfHeight});
        }
        closeMenu_ = engine::Menu::create(closeButton_.get());
        closeMenu_->setPosition(engine::Point{});
        closeMenu_->setTouchPriority(kPictureTouchPriority);
        addChild(closeMenu_.get());

        setTouchPriority(kPopUpTouchPriority);
        // Together with ccTouchBegan() returning true, this stops a touch here instead of passing
        // it on to the table.
        setSwallowsTouches(true);
        setTouchEnabled(true);
        return true;
    }

    // Type 1 and unknown types skip this block and show the bare page.
    if (type_ == kFullScreenWithTitle) {
        titleBar_ = TitleBackgroundNode::create(LocalizedStringFromTable("21點 玩法說明", "settingsString"));
        if (titleBar_) addChild(titleBar_.get(), kRulesTitleZ);
        engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("BT_back.png");
        // Both states use the same picture, so only the grey tint shows that the button is
        // pressed.
        engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName("BT_back.png");
        if (pressed) pressed->setColor(kRulesBackPressedTint);
        backButton_ =
            engine::MenuItemSprite::create(normal, pressed, [this](engine::MenuItem*) { popLayer(); });
        if (backButton_)
            backButton_->setPosition(engine::Point{kRulesBackX, visible.height - kRulesBackDrop});
        engine::Menu* menu = engine::Menu::create(backButton_.get());
        menu->setPosition(engine::Point{});
        addChild(menu, kRulesBackZ);
    }
    return true;
}

void SettingIntroLayer::onEnter()
{
    engine::LayerColor::onEnter();
    // Full screens leave the back key to their screen, and a claim already held is not made twice.
    if (!isPopUp() || backKeyClaimed_) return;
    // A scene that routes the back key hands it to its newest dialog; elsewhere the layer listens itself.
    if (LayerPushScene* scene = LayerPushScene::getRunning()) {
        // Remembered so that onExit() gives back just this kind of claim; the keypad branch leaves
        // the flag false.
        backKeyClaimed_ = true;
        scene->addBackKeyEnableLayer(this, true);
    } else {
        setKeypadEnabled(true);
    }
}

void SettingIntroLayer::onExit()
{
    if (backKeyClaimed_) {
        // Cleared so that a later onEnter() can claim the key again.
        backKeyClaimed_ = false;
        if (LayerPushScene* scene = LayerPushScene::getRunning()) scene->addBackKeyEnableLayer(this, false);
    }
    engine::LayerColor::onExit();
}

void SettingIntroLayer::close()
{
    // The close button calls this from inside a child of the layer; the extra reference keeps the
    // layer alive until the removal has returned.
    engine::RefPtr<SettingIntroLayer> keep(this);
    removeFromParentAndCleanup(true);
}

void SettingIntroLayer::popLayer()
{
    if (LayerPushScene* scene = LayerPushScene::getRunning())
        scene->pushToLayerByFlag(PushLayer::Pop, false, true);
}

bool SettingIntroLayer::ccTouchBegan(engine::Touch* /*touch*/)
{
    // A visible pop-up claims each touch that gets this far. The full screens refuse it, so their
    // own screen can react.
    return isPopUp() && isVisibleInHierarchy();
}

void SettingIntroLayer::keyBackClicked()
{
    if (isPopUp()) close();
}
