// The rules pages: what each type shows and where the picture starts, the pop-up's close button, touch
// barrier and back key, and the lobby page's back button.
#include "support/CaseNames.h"
#include "support/GameFixture.h"
#include "support/LayerTouchCounter.h"

#include "core/NavigationScene.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItem.h"
#include "settings/SettingIntroLayer.h"
#include "toolkit/LocalizedString.h"
#include "toolkit/TitleBackgroundNode.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace setting_intro_layer_test {

using test_support::PrintTo;

// Shows the rules layer in a running scene and checks its layout, its touches and its ways of
// closing. The fixture loads the sprite sheet, runs a scene that counts back keys and adds a probe
// that counts touches; show() then puts a layer above both. A touch or key the layer keeps to
// itself leaves those counters alone, so they tell a pop-up, which blocks the screen below, from a
// full page, which does not. Tests that close a layer and look at it afterwards hold their own
// reference to it.
constexpr int kRulesBackKey = engine::KeypadDispatcher::kKeyBack;
/// The packaged picture's size.
constexpr engine::Size kRulesPicture{400, 900};

/// Names each row of a table of cases by its `name`.
struct RulesCaseName {
    // A template, so both tables of cases can share it. GoogleTest needs these names to be unique
    // within a suite and made of letters, digits and underscores.
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& row) const
    {
        return row.param.name;
    }
};

/// A scene with a navigation stack that counts the back keys reaching it.
class RulesTestScene : public NavigationSceneOf<RulesTestScene> {
public:
    static RulesTestScene* create()
    {
        auto* scene = engine::makeAutoreleased<RulesTestScene>();
        return scene->init() ? scene : nullptr;
    }
    // The root layer is made before the base class's init, so getRootScreen already has a layer to
    // return if that init asks for it.
    bool init() override
    {
        root_ = engine::Layer::create();
        return NavigationScene::init() && root_;
    }
    int rootBackKeys = 0;

protected:
    engine::Layer* getRootScreen() const override { return root_.get(); }
    void rootBackKey() override { ++rootBackKeys; }

private:
    engine::RefPtr<engine::Layer> root_;
};

class SettingIntroLayerTest : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({"SD/", ""});
        // The frames must be loaded before a layer is created from them. A failed ASSERT in SetUp
        // makes GoogleTest skip the test body, so no test runs without its pictures.
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("common/common.plist",
                                                                                     "common/common.png"));
        scene_ = RulesTestScene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        frame();
        // Smaller priority numbers are served first. The pop-up's INT_MIN + 3 comes before this
        // probe, so `began` counts just the touches that the layer let through.
        probe_ = testing_support::LayerTouchCounter::create(engine::touch_priority::kModalDialog);
        scene_->addChild(probe_);
    }

    /// The layer of the type on top of the scene, entered.
    SettingIntroLayer& show(int type)
    {
        SettingIntroLayer* layer = SettingIntroLayer::create(type);
        // EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and this
        // method returns a reference.
        EXPECT_NE(layer, nullptr);
        scene_->addChild(layer, 100);
        frame();
        return *layer;
    }

    static engine::Size visible() { return engine::Director::getInstance()->getVisibleSize(); }
    static engine::TouchDispatcher& touches() { return *engine::TouchDispatcher::getInstance(); }
    static engine::Point centreOf(const engine::Node& node)
    {
        return node.convertToWorldSpace(
            engine::Point{node.getContentSize().width / 2, node.getContentSize().height / 2});
    }
    static engine::Point worldCentre(const engine::MenuItem& item)
    {
        // An item's position is given in its parent's coordinates, so the parent converts it. It
        // is the centre only for an item anchored in its middle.
        return item.getParent()->convertToWorldSpace(item.getPosition());
    }
    /// Drags a finger up across the middle of the view.
    void dragUp(SettingIntroLayer& layer, double points, int id = 1)
    {
        // y grows upwards, so adding to it drags up. For 60 points the finger moves 30 and 30
        // again and lifts where it stopped, and the tests expect the offset to grow by exactly 60.
        const engine::Point start = centreOf(*layer.getScrollView());
        touches().touchBegan(id, start);
        touches().touchMoved(id, engine::Point{start.x, start.y + points / 2});
        touches().touchMoved(id, engine::Point{start.x, start.y + points});
        touches().touchEnded(id, engine::Point{start.x, start.y + points});
    }
    bool isShown(const SettingIntroLayer& layer) const { return layer.getParent() == scene_; }

    RulesTestScene* scene_ = nullptr;
    testing_support::LayerTouchCounter* probe_ = nullptr;
};

// ---- What each type shows ----

struct RulesTypeCase {
    const char* name;
    int type;
    engine::Color4B background;
    /// Taken from the top of the visible area for the view, and below the picture for its start.
    double reserved;
    bool popUp;
    bool titleBar;
};

class SettingIntroLayerType : public SettingIntroLayerTest,
                              public ::testing::WithParamInterface<RulesTypeCase> {};

TEST_P(SettingIntroLayerType, ShowsThePictureFromItsTop)
{
    const RulesTypeCase& row = GetParam();
    SettingIntroLayer& layer = show(row.type);
    EXPECT_EQ(layer.getType(), row.type);
    EXPECT_EQ(layer.getColor4B(), row.background);
    EXPECT_EQ(layer.getContentSize(), visible());

    const engine::ScrollView* view = layer.getScrollView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getDirection(), engine::ScrollViewDirection::Vertical);
    // The view comes before the pop-up's own barrier at INT_MIN + 3; otherwise the barrier would
    // take the drags meant for the picture.
    EXPECT_EQ(view->getTouchPriority(), INT_MIN);
    const engine::Size viewSize =
        row.popUp ? visible() : engine::Size{visible().width, visible().height - row.reserved};
    EXPECT_EQ(view->getViewSize(), viewSize);
    const engine::Point offset = view->getContentOffset();
    EXPECT_DOUBLE_EQ(offset.x, (visible().width - kRulesPicture.width) / 2);
    // With a visible height of 568, say, the pop-up has a view of 568 and content of 900 + 15, so
    // its top lines up at 568 - 915 = -347. A full page has a view of 568 - 32 = 536 and content
    // of 900, which gives -364. The formula yields both: -(900 - 568 + 15) and -(900 - 568 + 32).
    EXPECT_DOUBLE_EQ(offset.y, -(kRulesPicture.height - visible().height + row.reserved));
    // The picture's top edge meets the view's top edge less what is reserved there.
    EXPECT_EQ(view->getContentSize(),
              (engine::Size{kRulesPicture.width, kRulesPicture.height + (row.popUp ? row.reserved : 0)}));

    EXPECT_EQ(layer.getCloseButton() != nullptr, row.popUp);
    EXPECT_EQ(layer.getTitleBar() != nullptr, row.titleBar);
    EXPECT_EQ(layer.getBackButton() != nullptr, row.titleBar);
    // The pictures in a dimmed pop-up are not dimmed with it.
    for (const engine::Node* child : view->getContainer()->getChildren())
        EXPECT_EQ(child->getDisplayedOpacity(), 255);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(diagnostics().empty()) << diagnostics().front();
}

// The last row uses a type without a meaning of its own: it is laid out as the plain full page,
// while getType still returns 7.
INSTANTIATE_TEST_SUITE_P(
    Types, SettingIntroLayerType,
    ::testing::Values(RulesTypeCase{"PopUp", 0, {0, 0, 0, 128}, 15, true, false},
                      RulesTypeCase{"FullScreen", 1, {255, 255, 255, 255}, 32, false, false},
                      RulesTypeCase{"WithTitle", 2, {255, 255, 255, 255}, 32, false, true},
                      RulesTypeCase{"AnyOtherValue", 7, {255, 255, 255, 255}, 32, false, false}),
    RulesCaseName{});

TEST_F(SettingIntroLayerTest, PopUpFramesThePicture)
{
    SettingIntroLayer& layer = show(SettingIntroLayer::kPopUp);
    const engine::Scale9Sprite* frame = nullptr;
    for (const engine::Node* child : layer.getScrollView()->getContainer()->getChildren()) {
        if (const auto* nineSlice = dynamic_cast<const engine::Scale9Sprite*>(child)) frame = nineSlice;
    }
    ASSERT_NE(frame, nullptr);
    // The frame is 415 by 915 and starts 7.5 to the left of and below the picture's corner, which
    // leaves a border of 7.5 on each side. The anchor at 0,0 makes the position its lower left
    // corner.
    EXPECT_EQ(frame->getPreferredSize(), (engine::Size{kRulesPicture.width + 15, kRulesPicture.height + 15}));
    EXPECT_EQ(frame->getPosition(), (engine::Point{-7.5, -7.5}));
    EXPECT_EQ(frame->getAnchorPoint(), (engine::Point{0, 0}));
}

TEST_F(SettingIntroLayerTest, CloseButtonSitsInTheTopRightCornerAndCloses)
{
    SettingIntroLayer& layer = show(SettingIntroLayer::kPopUp);
    const engine::MenuItemSprite* close = layer.getCloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_DOUBLE_EQ(close->getScale(), 0.9);
    // The content size ignores the scale, so it is multiplied here. A button 40 wide is shown 36
    // wide and has its centre 18 from the right edge.
    const engine::Size shown{close->getContentSize().width * 0.9, close->getContentSize().height * 0.9};
    EXPECT_EQ(worldCentre(*close),
              (engine::Point{visible().width - shown.width / 2, visible().height - shown.height / 2}));
    EXPECT_EQ(layer.getCloseMenu()->getTouchPriority(), INT_MIN);

    // Closing takes the layer off its parent. Without this reference it could be freed before
    // isShown reads it.
    engine::RefPtr<SettingIntroLayer> keep(&layer);
    tap(worldCentre(*close));
    EXPECT_FALSE(isShown(layer));
    EXPECT_EQ(probe_->began, 0);
}

// ---- Touches ----

TEST_F(SettingIntroLayerTest, PopUpLetsOnlyThePictureAndTheCloseButtonHaveTouches)
{
    SettingIntroLayer& layer = show(SettingIntroLayer::kPopUp);
    EXPECT_EQ(layer.getTouchPriority(), INT_MIN + 3);
    const double startY = layer.getScrollView()->getContentOffset().y;
    tap(centreOf(*layer.getScrollView()));
    tap(engine::Point{2, 2});
    dragUp(layer, 60);
    // Neither tap nor the drag gets through, although the drag still scrolls the picture. The
    // corner tap is repeated after closing and is then counted, which shows that the barrier goes
    // with the layer.
    EXPECT_EQ(probe_->began, 0);
    EXPECT_DOUBLE_EQ(layer.getScrollView()->getContentOffset().y, startY + 60);

    engine::RefPtr<SettingIntroLayer> keep(&layer);
    tap(worldCentre(*layer.getCloseButton()));
    tap(engine::Point{2, 2});
    EXPECT_EQ(probe_->began, 1);
}

TEST_F(SettingIntroLayerTest, HiddenPopUpStopsNothing)
{
    SettingIntroLayer& layer = show(SettingIntroLayer::kPopUp);
    layer.setVisible(false);
    tap(engine::Point{2, 2});
    EXPECT_EQ(probe_->began, 1);
}

struct FullScreenCase {
    const char* name;
    int type;
};

class SettingIntroLayerFullScreen : public SettingIntroLayerTest,
                                    public ::testing::WithParamInterface<FullScreenCase> {};

TEST_P(SettingIntroLayerFullScreen, LeavesTouchesAndTheBackKeyToItsScreen)
{
    SettingIntroLayer& layer = show(GetParam().type);
    const double startY = layer.getScrollView()->getContentOffset().y;
    dragUp(layer, 40);
    EXPECT_DOUBLE_EQ(layer.getScrollView()->getContentOffset().y, startY + 40);
    tap(engine::Point{visible().width - 2, 2});
    // One count is the start of the drag, the other the tap. The view scrolls without keeping the
    // touch from the screen below.
    EXPECT_EQ(probe_->began, 2);

    pressKey(kRulesBackKey);
    EXPECT_TRUE(isShown(layer));
    EXPECT_EQ(scene_->rootBackKeys, 1);
}

INSTANTIATE_TEST_SUITE_P(Types, SettingIntroLayerFullScreen,
                         ::testing::Values(FullScreenCase{"Plain", 1}, FullScreenCase{"WithTitle", 2}),
                         RulesCaseName{});

// ---- The back key and the back button ----

TEST_F(SettingIntroLayerTest, BackKeyClosesThePopUpAndNotTheScreenBelow)
{
    SettingIntroLayer& layer = show(SettingIntroLayer::kPopUp);
    engine::RefPtr<SettingIntroLayer> keep(&layer);
    pressKey(kRulesBackKey);
    EXPECT_FALSE(isShown(layer));
    EXPECT_EQ(scene_->rootBackKeys, 0);
    frame();
    // Gone, the pop-up gives the key back to the scene.
    pressKey(kRulesBackKey);
    EXPECT_EQ(scene_->rootBackKeys, 1);
}

TEST_F(SettingIntroLayerTest, BackKeyClosesThePopUpInASceneWithoutRouting)
{
    engine::Scene* plain = engine::Scene::create();
    // This takes the place of the fixture's scene, so scene_ and probe_ are not used from here on.
    // The parent is checked directly because isShown compares with scene_.
    engine::Director::getInstance()->replaceScene(plain);
    frame();
    SettingIntroLayer* layer = SettingIntroLayer::create(SettingIntroLayer::kPopUp);
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<SettingIntroLayer> keep(layer);
    plain->addChild(layer);
    frame();
    pressKey(kRulesBackKey);
    EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(SettingIntroLayerTest, LobbyPageHasItsTitleAndGoesBackOnTheStack)
{
    // The page is a screen of the stack: no modal layer stands above its button here.
    probe_->removeFromParent();
    SettingIntroLayer* page = SettingIntroLayer::create(SettingIntroLayer::kFullScreenWithTitle);
    ASSERT_NE(page, nullptr);
    engine::RefPtr<SettingIntroLayer> keep(page);
    scene_->pushToLayerByLayer(page, true, false);
    // Gives the push time to finish before the stack is counted: the root screen and this page.
    advance(1);
    ASSERT_EQ(scene_->getNavigationStack().size(), 2u);

    ASSERT_NE(page->getTitleBar(), nullptr);
    ASSERT_NE(page->getTitleBar()->getTitleLabel(), nullptr);
    EXPECT_EQ(page->getTitleBar()->getTitleLabel()->getString(),
              LocalizedStringFromTable("21點 玩法說明", "settingsString"));
    EXPECT_EQ(page->getTitleBar()->getZOrder(), 5);
    const engine::MenuItemSprite* back = page->getBackButton();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getPosition(), (engine::Point{21, visible().height - 13.5}));
    // Above the title bar's 5, so the bar does not cover the button.
    EXPECT_EQ(back->getParent()->getZOrder(), 10);
    const auto* pressed = dynamic_cast<const engine::Sprite*>(back->getSelectedImage());
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->getColor(), (engine::Color3B{150, 150, 150}));

    tap(worldCentre(*back));
    advance(1);
    EXPECT_EQ(scene_->getNavigationStack().size(), 1u);
}

TEST_F(SettingIntroLayerTest, BackButtonOutsideANavigationSceneDoesNothing)
{
    engine::Scene* plain = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(plain);
    frame();
    SettingIntroLayer* page = SettingIntroLayer::create(SettingIntroLayer::kFullScreenWithTitle);
    ASSERT_NE(page, nullptr);
    plain->addChild(page);
    frame();
    // Called directly, as the button would need a stack to go back on. Without one the page has to
    // stay where it is.
    page->popLayer();
    EXPECT_EQ(page->getParent(), plain);
}

} // namespace setting_intro_layer_test
