// Menus: registration, hit tests, the selection machine (dispatched and forwarded) and item alignment.
#include "engine/widgets/Menu.h"

#include "engine/base/RefArray.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/MenuItem.h"

#include "WidgetFixture.h"
#include "engine/input/InputProbes.h"

#include <functional>
#include <string>
#include <vector>

namespace {

/// Table rows print as their names.
using widget_test::PrintTo;

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemSprite;
using engine::Node;
using engine::Point;
using engine::RefPtr;
using engine::Size;
using engine::Sprite;
using engine::TouchDelegateEntry;
using engine::TouchDispatcher;
using widget_test::touchAt;
using widget_test::WidgetFixture;

TouchDispatcher* menuTouches()
{
    return TouchDispatcher::getInstance();
}

/// A menu at the centre of the 1024 x 768 design area with two 16 x 24 card
/// items, A at (-50, 0) and B at (50, 0) in the menu; activations are logged.
class MenuTouch : public WidgetFixture {
protected:
    // The menu sits in a holder node and not directly in the scene, so that tests can move or hide
    // an ancestor without touching the menu.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        a = item("A");
        b = item("B");
        a->setPosition(Point{-50, 0});
        b->setPosition(Point{50, 0});
        menu = Menu::create(a, b);
        holder = Node::create();
        holder->addChild(menu);
        scene->addChild(holder);
    }

    // The callback keeps its own copy of the name, because it runs long after the argument is
    // gone. All activations end up in the shared list, in the order they happen.
    MenuItemSprite* item(const std::string& name)
    {
        MenuItemSprite* made = MenuItemSprite::create(Sprite::createWithSpriteFrameName("card_a.png"),
                                                      Sprite::createWithSpriteFrameName("card_b.png"),
                                                      [this, name](MenuItem*) { fired.push_back(name); });
        EXPECT_NE(made, nullptr);
        return made;
    }

public:
    /// World centres of the items.
    static constexpr Point kOnA{462, 384};
    static constexpr Point kOnB{562, 384};
    // The menu's own origin. It is 42 away from the nearest edge of either item, since the items
    // are only 8 wide to each side of their centres.
    static constexpr Point kBetween{512, 384};

    Node* holder = nullptr;
    Menu* menu = nullptr;
    MenuItemSprite* a = nullptr;
    MenuItemSprite* b = nullptr;
    std::vector<std::string> fired;
};

TEST_F(MenuTouch, RegistersAtMenuPrioritySwallowingWhileRunning)
{
    EXPECT_EQ(menuTouches()->getEntry(menu), (TouchDelegateEntry{engine::touch_priority::kMenu, true}));
    // The new priority has to reach the entry that already exists, and swallowing must survive the
    // change.
    menu->setTouchPriority(-1);
    EXPECT_EQ(menuTouches()->getEntry(menu), (TouchDelegateEntry{-1, true}));
    menu->setTouchEnabled(false);
    EXPECT_FALSE(menuTouches()->isRegistered(menu));

    // Never added to the scene at first: touches are enabled on it, but the registration waits
    // until the menu enters and ends when it leaves.
    Menu* detached = Menu::create();
    EXPECT_TRUE(detached->isTouchEnabled());
    EXPECT_FALSE(menuTouches()->isRegistered(detached)) << "registered only while running";
    scene->addChild(detached);
    EXPECT_TRUE(menuTouches()->isRegistered(detached));
    detached->removeFromParent();
    EXPECT_FALSE(menuTouches()->isRegistered(detached));
}

TEST_F(MenuTouch, ANewMenuHasItsOriginAtTheCentreOfTheDesignArea)
{
    EXPECT_EQ(menu->getPosition(), (Point{512, 384}));
    EXPECT_EQ(menu->getContentSize(), (Size{1024, 768}));
    EXPECT_EQ(menu->convertToWorldSpace(Point{0, 0}), (Point{512, 384}));
}

TEST_F(MenuTouch, ATapActivatesTheItemUnderTheFingerOnceAndSwallowsTheTouch)
{
    input_test::Log probeLog;
    input_test::TouchProbe below("below", probeLog);
    // The probe stands at the default priority and sees only what the menu lets through, which
    // tells a swallowed touch from a declined one.
    menuTouches()->addTargetedDelegate(&below, engine::touch_priority::kDefault, true);

    tap(kOnA);
    EXPECT_EQ(fired, (std::vector<std::string>{"A"}));
    EXPECT_TRUE(probeLog.empty()) << "the menu swallowed the touch";

    // Uses id 1, so that the log entries can be told from those of the first tap.
    tap(kBetween, 1);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(probeLog, (input_test::Log{"below began 1", "below ended 1"})) << "a decline falls through";
    // The probe is a local object and must leave the shared dispatcher before it is destroyed.
    menuTouches()->removeDelegate(&below);
}

// --- Which touches began claims, and which item it selects ---

struct HitCase {
    const char* name;
    // Changes the fixture after SetUp and before the touch. The functions stand outside the class,
    // which is why the members they use are public.
    std::function<void(MenuTouch&)> arrange;
    Point touch;
    /// "A", "B" or "" for a decline.
    const char* selects;
};

class MenuHit : public MenuTouch, public ::testing::WithParamInterface<HitCase> {
protected:
    // Any name other than "A" and "B" gives null, which is also what the menu reports as its
    // selected item after a decline.
    const MenuItemSprite* itemNamed(const std::string& name) const
    {
        return name == "A" ? a : name == "B" ? b : nullptr;
    }
};

// Item A covers x 454..470 and y 372..396. Its corner (454, 372) is a hit and x 453.9 is not.
// Scaled by 2 it covers x 446..478 and y 360..408, so (447, 400) hits only then. Moving the holder
// by 100 brings A to x 562, where B would otherwise be.
const HitCase hitCases[] = {
    {"OnAnItem", [](MenuTouch&) {}, Point{462, 384}, "A"},
    {"OnTheItemsCorner", [](MenuTouch&) {}, Point{454, 372}, "A"},
    {"JustOffTheItem", [](MenuTouch&) {}, Point{453.9, 384}, ""},
    {"BetweenItems", [](MenuTouch&) {}, Point{512, 384}, ""},
    {"DisabledItemIsIgnored", [](MenuTouch& f) { f.a->setEnabled(false); }, Point{462, 384}, ""},
    {"InvisibleItemIsIgnored", [](MenuTouch& f) { f.a->setVisible(false); }, Point{462, 384}, ""},
    {"HiddenMenuDeclines", [](MenuTouch& f) { f.menu->setVisible(false); }, Point{462, 384}, ""},
    {"HiddenAncestorDeclines", [](MenuTouch& f) { f.holder->setVisible(false); }, Point{462, 384}, ""},
    {"DisabledMenuDeclines", [](MenuTouch& f) { f.menu->setEnabled(false); }, Point{462, 384}, ""},
    {"MovedAncestorMovesTheHitArea", [](MenuTouch& f) { f.holder->setPosition(100, 0); }, Point{562, 384},
     "A"},
    {"ScaledItemGrowsItsHitArea", [](MenuTouch& f) { f.a->setScale(2); }, Point{447, 400}, "A"},
    {"TopmostOfOverlappingItemsWins",
     [](MenuTouch& f) {
         // B now covers x 458..474 and A still ends at 470, so the touch at 466 lies on both. B
         // wins as the later child.
         f.b->setPosition(Point{-46, 0});
     },
     Point{466, 384}, "B"},
};

TEST_P(MenuHit, BeganClaimsOnlyOnAnEnabledVisibleItem)
{
    const HitCase& c = GetParam();
    // Must come before the touch, since the hit test reads the state of the tree at that moment.
    c.arrange(*this);
    const RefPtr<engine::Touch> touch = touchAt(1, c.touch);
    const bool claimed = menu->ccTouchBegan(touch.get());
    EXPECT_EQ(claimed, std::string(c.selects) != "");
    // Checked for declines too: a touch that is not claimed must leave no item selected.
    EXPECT_EQ(menu->getSelectedItem(), itemNamed(c.selects));
    if (const MenuItemSprite* selected = itemNamed(c.selects)) {
        EXPECT_TRUE(selected->isSelected());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuHit, ::testing::ValuesIn(hitCases),
                         [](const ::testing::TestParamInfo<HitCase>& test) {
                             return std::string(test.param.name);
                         });

// --- The selection machine ---

TEST_F(MenuTouch, MovingOffTheItemUnselectsItAndTheReleaseFiresNothing)
{
    menuTouches()->touchBegan(1, kOnA);
    EXPECT_TRUE(a->isSelected());
    // The item is let go, but the menu still follows the finger. Tracking ends only with the
    // release.
    menuTouches()->touchMoved(1, kBetween);
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    menuTouches()->touchEnded(1, kBetween);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(menu->isTrackingTouch());
}

TEST_F(MenuTouch, AReleaseAwayFromTheItemWithNoMoveBeforeItFiresWhatIsUnderIt)
{
    menuTouches()->touchBegan(1, kOnA);
    // No move came before this, so the menu still has A selected. It has to test the release point
    // itself and must not fire the item it remembers.
    menuTouches()->touchEnded(1, kBetween);
    EXPECT_TRUE(fired.empty()) << "the finger left between the items";
    EXPECT_FALSE(a->isSelected());
    menuTouches()->touchBegan(2, kOnA);
    // The same rule the other way round: the release lands on B, so B fires although the touch
    // began on A and never reported a move.
    menuTouches()->touchEnded(2, kOnB);
    EXPECT_EQ(fired, (std::vector<std::string>{"B"})) << "as a move onto B would";
}

TEST_F(MenuTouch, MovingOntoAnotherItemSelectsItAndTheReleaseFiresIt)
{
    menuTouches()->touchBegan(1, kOnA);
    menuTouches()->touchMoved(1, kOnB);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    // A small move within B keeps the selection instead of toggling it off.
    menuTouches()->touchMoved(1, kOnB + Point{2, 2});
    EXPECT_TRUE(b->isSelected());
    menuTouches()->touchEnded(1, kOnB);
    EXPECT_EQ(fired, (std::vector<std::string>{"B"}));
    EXPECT_FALSE(b->isSelected());
}

TEST_F(MenuTouch, MovingBackOntoTheItemSelectsItAgain)
{
    menuTouches()->touchBegan(1, kOnA);
    menuTouches()->touchMoved(1, kBetween);
    // Works only because the touch stayed tracked while no item was selected.
    menuTouches()->touchMoved(1, kOnA);
    EXPECT_TRUE(a->isSelected());
    menuTouches()->touchEnded(1, kOnA);
    EXPECT_EQ(fired, (std::vector<std::string>{"A"}));
}

TEST_F(MenuTouch, ACancelledTouchUnselectsAndFiresNothing)
{
    menuTouches()->touchBegan(1, kOnA);
    // The finger is still on A, where a release would have fired it; a cancel must not.
    menuTouches()->touchCancelled(1, kOnA);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(fired.empty());
    tap(kOnB, 2);
    EXPECT_EQ(fired, (std::vector<std::string>{"B"})) << "the menu takes the next touch";
}

TEST_F(MenuTouch, ForwardedTouchesWorkWithoutRegistration)
{
    // Removes the dispatcher's part, so the phases below reach the menu only through direct calls.
    menu->setTouchEnabled(false);
    ASSERT_FALSE(menuTouches()->isRegistered(menu));
    const RefPtr<engine::Touch> touch = touchAt(3, kOnA);
    ASSERT_TRUE(menu->ccTouchBegan(touch.get()));
    // The menu reads the location from the touch object, so it is moved before the move phase is
    // passed on.
    touch->moveTo(kOnB);
    menu->ccTouchMoved(touch.get());
    EXPECT_TRUE(b->isSelected());
    menu->ccTouchEnded(touch.get());
    EXPECT_EQ(fired, (std::vector<std::string>{"B"}));

    const RefPtr<engine::Touch> outside = touchAt(4, kBetween);
    EXPECT_FALSE(menu->ccTouchBegan(outside.get()));
}

TEST_F(MenuTouch, FollowsOneTouchAtATime)
{
    const RefPtr<engine::Touch> first = touchAt(1, kOnA);
    // Placed on the other item, so that a menu that wrongly followed it would select or fire B.
    const RefPtr<engine::Touch> second = touchAt(2, kOnB);
    ASSERT_TRUE(menu->ccTouchBegan(first.get()));
    EXPECT_FALSE(menu->ccTouchBegan(second.get()));
    menu->ccTouchMoved(second.get());
    menu->ccTouchEnded(second.get());
    EXPECT_TRUE(fired.empty()) << "phases of a touch the menu did not claim are ignored";
    EXPECT_TRUE(a->isSelected());
    // The first touch is still followed after the stray phases and fires A as usual.
    menu->ccTouchEnded(first.get());
    EXPECT_EQ(fired, (std::vector<std::string>{"A"}));
}

struct MidTouchCase {
    const char* name;
    // Runs between the began and ended phases, while A is selected.
    std::function<void(MenuTouch&)> change;
};

class MenuMidTouch : public MenuTouch, public ::testing::WithParamInterface<MidTouchCase> {};

// In every row the finger stays on A, so the change alone has to stop the activation.
const MidTouchCase midTouchCases[] = {
    {"MenuDisabled", [](MenuTouch& f) { f.menu->setEnabled(false); }},
    {"MenuTouchesDisabled", [](MenuTouch& f) { f.menu->setTouchEnabled(false); }},
    {"ItemDisabled", [](MenuTouch& f) { f.a->setEnabled(false); }},
    {"ItemTakenOut", [](MenuTouch& f) { f.a->removeFromParent(); }},
};

TEST_P(MenuMidTouch, AChangeDuringTheTouchMeansTheReleaseFiresNothing)
{
    const RefPtr<engine::Touch> touch = touchAt(1, kOnA);
    // The last row takes the item out of the menu and it is looked at afterwards, so something has
    // to hold it.
    RefPtr<MenuItemSprite> keep(a);
    ASSERT_TRUE(menu->ccTouchBegan(touch.get()));
    GetParam().change(*this);
    menu->ccTouchEnded(touch.get());
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(a->isSelected());
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuMidTouch, ::testing::ValuesIn(midTouchCases),
                         [](const ::testing::TestParamInfo<MidTouchCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(MenuTouch, LeavingTheSceneDropsTheTrackedTouch)
{
    menuTouches()->touchBegan(1, kOnA);
    // Keeps the menu alive while it is outside the tree, as it is added to the scene again below.
    RefPtr<Menu> keep(menu);
    menu->removeFromParent();
    EXPECT_FALSE(menu->isTrackingTouch());
    EXPECT_FALSE(a->isSelected());
    // The dispatcher learns of the release after the menu has gone; the item must not fire from
    // outside the scene.
    menuTouches()->touchEnded(1, kOnA);
    EXPECT_TRUE(fired.empty());
    // The menu now hangs directly under the scene. The holder was never moved, so kOnA still
    // points at A.
    scene->addChild(menu);
    tap(kOnA, 2);
    EXPECT_EQ(fired, (std::vector<std::string>{"A"}));
}

TEST_F(MenuTouch, AnItemCallbackMayRemoveTheMenu)
{
    // Replaces the logging callback from the fixture, so this one has to log the name itself.
    a->setCallback([this](MenuItem* sender) {
        fired.push_back("A");
        menu->removeFromParent();
        // The item must already be unselected here, although the menu is still in the middle of
        // handling the release.
        EXPECT_FALSE(sender->isSelected());
    });
    tap(kOnA);
    frame();
    EXPECT_EQ(fired, (std::vector<std::string>{"A"}));
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    // Removing the menu during the release must not leave the touch behind in the shared
    // dispatcher.
    EXPECT_EQ(menuTouches()->getActiveTouchCount(), 0u);
}

TEST_F(MenuTouch, CreatesFromAnArrayOfItemsSkippingOtherObjects)
{
    engine::RefArray* array = engine::RefArray::create();
    array->addObject(item("x"));
    // A plain node between the items: it is left out and the item after it is still taken, which
    // gives two children.
    array->addObject(Node::create());
    array->addObject(item("y"));
    Menu* made = Menu::createWithArray(array);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getChildrenCount(), 2u);
    // A null item gives an empty menu and not null, so the result can be used directly.
    EXPECT_EQ(Menu::createWithItem(nullptr)->getChildrenCount(), 0u);
}

// --- Alignment ---

struct AlignCase {
    const char* name;
    bool vertical;
    // Goes between neighbours only, so n items have n - 1 gaps. It may be negative.
    double padding;
    std::vector<Size> sizes;
    std::vector<double> scales;
    /// x for a row, y for a column.
    std::vector<double> expected;
};

class MenuAlign : public WidgetFixture, public ::testing::WithParamInterface<AlignCase> {};

// Expected values are item centres. Without padding, widths 10 and 20 run from -15 to 15, so the
// centres are -10 and 5. With -4, two heights of 10 take 16 and run from 8 down to -8, so the
// centres are 3 and -3.
const AlignCase alignCases[] = {
    // Widths 10 + 20 + 30 and two gaps of 5: 70 wide, from -35 to 35.
    {"RowWithPadding", false, 5, {{10, 4}, {20, 4}, {30, 4}}, {1, 1, 1}, {-30, -10, 20}},
    {"RowWithoutPadding", false, 0, {{10, 4}, {20, 4}}, {1, 1}, {-10, 5}},
    // 20 (10 scaled 2) + 3 + 10: from -16.5 to 16.5.
    {"RowCountsTheScale", false, 3, {{10, 4}, {10, 4}}, {2, 1}, {-6.5, 11.5}},
    // Heights 24 + 24 + 24 + 24 and three gaps of 5: 111 high, top item first.
    {"ColumnWithPadding",
     true,
     5,
     {{16, 24}, {16, 24}, {16, 24}, {16, 24}},
     {1, 1, 1, 1},
     {43.5, 14.5, -14.5, -43.5}},
    {"ColumnOfOne", true, 5, {{16, 24}}, {1}, {0}},
    {"ColumnNegativePaddingOverlaps", true, -4, {{1, 10}, {1, 10}}, {1, 1}, {3, -3}},
};

TEST_P(MenuAlign, ItemsAreCentredOnTheMenuOriginInChildOrder)
{
    const AlignCase& c = GetParam();
    Menu* menu = Menu::create();
    std::vector<MenuItem*> items;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
        // Bare items are enough, since the layout needs only a size and a scale.
        MenuItem* item = MenuItem::create();
        item->setContentSize(c.sizes[i]);
        item->setScale(c.scales[i]);
        // Starts away from zero on both axes, so that the check of the other axis proves that the
        // alignment writes it too.
        item->setPosition(Point{99, 99});
        menu->addChild(item);
        items.push_back(item);
    }
    if (c.vertical) {
        menu->alignItemsVerticallyWithPadding(c.padding);
    } else {
        menu->alignItemsHorizontallyWithPadding(c.padding);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Adds the item's index to a failure message, which would otherwise not tell which item is
        // misplaced.
        SCOPED_TRACE(i);
        const Point p = items[i]->getPosition();
        EXPECT_DOUBLE_EQ(c.vertical ? p.y : p.x, c.expected[i]);
        // The other coordinate must be 0, so a row lies on the menu's horizontal axis and a column
        // on its vertical one.
        EXPECT_DOUBLE_EQ(c.vertical ? p.x : p.y, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuAlign, ::testing::ValuesIn(alignCases),
                         [](const ::testing::TestParamInfo<AlignCase>& test) {
                             return std::string(test.param.name);
                         });

} // namespace
