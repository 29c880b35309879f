// The rules of the game: one tall picture to scroll, as a pop-up or a full screen.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/node/Layer.h"
#include "engine/scroll/ScrollView.h"

#include <climits>

namespace engine {
class Menu;
class MenuItemSprite;
class Touch;
} // namespace engine
class TitleBackgroundNode;

/// The rules picture in a vertical scroll view that starts at its top. As the
/// pop-up over the table it dims the screen, frames the picture, has a close
/// button and the back key, and keeps every other touch from the table; as a
/// full screen (the lobby's page, the settings tab) it is a white page that
/// leaves input to its screen, with a title bar and a back button for the
/// lobby's page.
class SettingIntroLayer : public engine::LayerColor, public engine::ScrollViewDelegate {
public:
    /// The values of the type (any value other than these shows the plain full screen).
    enum SettingIntroLayerType : int {
        kPopUp = 0,
        kFullScreen = 1,
        kFullScreenWithTitle = 2,
    };

    static constexpr const char* kPicturePath = "lobby/teach.png";
    /// The picture scrolls and the close button works before anything else is asked.
    static constexpr int kPictureTouchPriority = INT_MIN;
    /// Right after the picture and the close button, the pop-up takes every
    /// touch, so nothing below it reacts while it is up.
    static constexpr int kPopUpTouchPriority = INT_MIN + 3;

    /// 0 the pop-up over the table; any other value full screen; 2 with a title bar and a back button.
    /// Null when the layer cannot be built.
    static SettingIntroLayer* create(int type)
    {
        auto* layer = engine::makeAutoreleased<SettingIntroLayer>();
        return layer->initWithType(type) ? layer : nullptr;
    }
    SettingIntroLayer();
    ~SettingIntroLayer() override;
    SettingIntroLayer(const SettingIntroLayer&) = delete;
    SettingIntroLayer& operator=(const SettingIntroLayer&) = delete;

    bool initWithType(int type);
    int getType() const { return type_; }
    /// Removes the layer from its parent, with cleanup.
    void close();
    /// Pops the running scene's navigation stack, when the running scene has one.
    void popLayer();

    engine::ScrollView* getScrollView() const { return scrollView_.get(); }
    /// The pop-up's close button (null for the full screens).
    engine::Menu* getCloseMenu() const { return closeMenu_.get(); }
    engine::MenuItemSprite* getCloseButton() const { return closeButton_.get(); }
    /// The lobby page's back button and title bar (null for the other types).
    engine::MenuItemSprite* getBackButton() const { return backButton_.get(); }
    TitleBackgroundNode* getTitleBar() const { return titleBar_.get(); }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;

private:
    bool isPopUp() const { return type_ == kPopUp; }

    int type_ = kPopUp;
    bool backKeyClaimed_ = false;
    engine::RefPtr<engine::ScrollView> scrollView_;
    engine::RefPtr<engine::Menu> closeMenu_;
    engine::RefPtr<engine::MenuItemSprite> closeButton_;
    engine::RefPtr<engine::MenuItemSprite> backButton_;
    engine::RefPtr<TitleBackgroundNode> titleBar_;
};
