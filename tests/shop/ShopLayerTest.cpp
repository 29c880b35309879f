// The shop dialog: the category it opens on, the mall tab's categories and badge, the requests its tabs send,
// the buy dialog it opens, its touches, and how it closes.
#include "shop/ShopScreenTestSupport.h"

#include "support/CaseNames.h"
#include "support/LayerTouchCounter.h"

#include "engine/notify/NotificationCenter.h"
#include "engine/render/Label.h"
#include "shop/ShopDialogLayer.h"
#include "toolkit/BadgeNode.h"
#include "toolkit/LocalizedString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using shop_screen_test::kAlice;
using shop_screen_test::ShopScreenFixture;
using test_support::PrintTo;

// The tests open the shop on a running scene through openShop, act on it by taps, server messages
// or posted notifications, and read the result from the shop's getters and from sent(), the lines
// the client sent. sent() is compared as a whole list, so an extra, lost or reordered request
// fails. The choice of the first category needs no scene and is tested as a table of plain calls.
// Where a test closes the shop, it holds a reference and advances the clock past the closing time,
// because the shop leaves its parent by itself.
constexpr char kShopMallRequest[] = R"(store ["A","B","C","M","N","U"])";

struct StartCase {
    const char* name;
    const char* filter;
    ShopOpenType type;
    const char* openTag;
    std::string starting;
    int button;
};

class ShopStartingFilter : public testing::TestWithParam<StartCase> {};

TEST_P(ShopStartingFilter, PicksTheFilterAndItsButton)
{
    // Both steps are checked from one row: the filter that is chosen, then the button that filter
    // selects. With "NON", type 0 and open tag "C" the filter is "C" and the button 3.
    const StartCase& c = GetParam();
    EXPECT_EQ(ShopLayer::startingFilter(c.filter, c.type, c.openTag), c.starting);
    EXPECT_EQ(ShopLayer::categoryIndexOf(c.starting), c.button);
}

// A filter other than "NON" is kept as it is. "NON" takes the open tag for type 0, with button 0
// if the tag is empty, and becomes "M" for types 1 and 2 even when an open tag is set. An unknown
// filter such as "moods" is passed through unchanged and falls back to button 0.
INSTANTIATE_TEST_SUITE_P(
    Openings, ShopStartingFilter,
    testing::Values(StartCase{"given_filter_wins", "U", 0, "C", "U", 5},
                    StartCase{"given_filter_at_the_table", "A", 2, "", "A", 0},
                    StartCase{"lobby_any_takes_the_open_tag", "NON", 0, "C", "C", 3},
                    StartCase{"lobby_any_without_open_tag", "NON", 0, "", "", 0},
                    StartCase{"own_shop_at_the_table_any_is_love", "NON", 1, "C", "M", 2},
                    StartCase{"gift_shop_any_is_love", "NON", 2, "B", "M", 2},
                    StartCase{"unknown_filter_selects_the_first", "moods", 1, "", "moods", 0}),
    [](const testing::TestParamInfo<StartCase>& test) { return std::string(test.param.name); });

using ShopLayerTest = ShopScreenFixture;

// The caption is the child with tag 1. A null button or a child that is no label gives an empty
// string, so the caller's comparison fails instead of the test crashing.
std::string shopCaptionOf(const engine::Node* button)
{
    auto* label = button ? dynamic_cast<const engine::Label*>(button->getChildByTag(1)) : nullptr;
    return label ? label->getString() : "";
}

TEST_F(ShopLayerTest, TheLobbyShopWithTheOpenTagCOpensOnTalkWithItsBadgeAndAsksForTheMall)
{
    // The tag must be set before the shop opens, because a lobby shop opened with "NON" takes its
    // first category from it.
    shopData().setShopOpenTag("C");
    ShopLayer* shop = openShop(0, kAlice, "NON");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getSelectedTab(), 0);
    EXPECT_EQ(shop->getSelectedCategory(), 3);
    EXPECT_EQ(shopCaptionOf(shop->getCategoryButton(3)), LocalizedStringFromTable("話題", "commonString"));
    ASSERT_NE(shop->getScrollLayer(0), nullptr);
    EXPECT_EQ(shop->getScrollLayer(0)->getShopItemFilter(), "C");

    BadgeNode* badge = shop->getBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->getLabel()->getString(), "!");
    const engine::Point button = shop->getCategoryButton(3)->getPosition();
    // The badge sits on the right edge of the selected button: the button's centre plus half its
    // width, give or take 4.
    EXPECT_NEAR(badge->getPosition().x, button.x + shop_layout::kCategorySize.width / 2, 4);
    // The one request names all six categories, so opening on "C" needs no request of its own.
    EXPECT_EQ(sent(), (std::vector<std::string>{kShopMallRequest}));
}

TEST_F(ShopLayerTest, OnlyTheMallTabShowsTheCategoriesAndEachOtherTabAsksEachTimeItIsShown)
{
    ShopLayer* shop = openShop(0, kAlice, "NON");
    ASSERT_NE(shop, nullptr);
    engine::Node* categories =
        shop->getBody()->getChildByTag(static_cast<int>(shop_layout::BodyChild::Categories));
    ASSERT_NE(categories, nullptr);

    // The taps go 2, 0, 2, 1, 3. Tab 2 asks on both visits, while the return to tab 0 sends
    // nothing although no mall list has arrived yet. That gives the five lines expected at the
    // end.
    tapOn(shop->getTabButton(2));
    EXPECT_EQ(shop->getSelectedTab(), 2);
    EXPECT_FALSE(categories->isVisible());
    EXPECT_FALSE(shop->getBadge()->isVisible());
    EXPECT_FALSE(shop->getScrollLayer(0)->isVisible());
    EXPECT_TRUE(shop->getScrollLayer(2)->isVisible());

    tapOn(shop->getTabButton(0));
    EXPECT_TRUE(categories->isVisible());
    EXPECT_TRUE(shop->getBadge()->isVisible());
    tapOn(shop->getTabButton(2));
    tapOn(shop->getTabButton(1));
    tapOn(shop->getTabButton(3));
    EXPECT_EQ(sent(), (std::vector<std::string>{kShopMallRequest, "backpack a,b,g", "backpack a,b,g",
                                                "extend_livetime_backpack", "backpack l"}));
}

TEST_F(ShopLayerTest, AReceivedMallListIsShownWithoutAskingAgain)
{
    // The list arrives before the shop exists, so the shop must find it in the stored data when it
    // opens.
    send(56, shop_screen_test::kMallList);
    ShopLayer* shop = openShop(0, kAlice, "M");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getScrollLayer(0)->getShownCount(), 8u);
    // Changing the category filters the list already held, from 8 shown items to 1, and sends
    // nothing.
    tapOn(shop->getCategoryButton(0));
    EXPECT_EQ(shop->getSelectedCategory(), 0);
    EXPECT_EQ(shop->getScrollLayer(0)->getShopItemFilter(), "A");
    EXPECT_EQ(shop->getScrollLayer(0)->getShownCount(), 1u);
    EXPECT_TRUE(sent().empty());
}

TEST_F(ShopLayerTest, TheShopKeepsEveryTouchItsPartsLeave)
{
    // The counter lies under the shop and counts the touches that get through to it. It must stay
    // at 0 both for a tap in the corner and for one on a tab button.
    auto* below = testing_support::LayerTouchCounter::create();
    running()->addChild(below, 0);
    ShopLayer* shop = openShop(0, kAlice, "NON");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getTouchPriority(), -200);
    tap(engine::Point{2, 2});
    tapOn(shop->getTabButton(1));
    EXPECT_EQ(below->began, 0);
    // The tab still changes, so the shop keeps touches from the layers below without taking them
    // from its own buttons.
    EXPECT_EQ(shop->getSelectedTab(), 1);
}

struct BuyCase {
    const char* name;
    ShopOpenType shopType;
    ShopType itemType;
    ShopOpenType dialogType;
};

class ShopBuyDialog : public ShopScreenFixture, public testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuyDialog, OpensOverTheShopWithTheOpenTypeOfTheItem)
{
    const BuyCase& c = GetParam();
    // Types 1 and 2 belong to the table, so those cases run on a scene with the game tag.
    if (c.shopType != 0) enterScene(scene_tag::kGame);
    ShopLayer* shop = openShop(c.shopType, "bob77@an", "NON");
    ASSERT_NE(shop, nullptr);
    ShopItemParam* item = ShopItemParam::create();
    item->setType(c.itemType);
    // Both ids are set, so the same item serves as a mall good and as an owned item to extend.
    item->setMallId("M20031");
    item->setBackpackId("88123");
    item->setCMoney(100);
    engine::NotificationCenter::getInstance()->postNotification("NotifyShopBuy", item);
    // The second post stands for a double tap: it must not stack another dialog on the first.
    engine::NotificationCenter::getInstance()->postNotification("NotifyShopBuy", item);

    std::vector<ShopDialogLayer*> dialogs;
    for (engine::Node* child : shop->getChildren()) {
        if (auto* dialog = dynamic_cast<ShopDialogLayer*>(child)) dialogs.push_back(dialog);
    }
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs.front()->getZOrder(), 100);
    // The pointers are compared: the dialog works on the posted item itself, not on a copy.
    EXPECT_EQ(dialogs.front()->getParam()->getShopParam(), item);
    EXPECT_EQ(dialogs.front()->getParam()->getSendID(), "bob77@an");
    EXPECT_EQ(dialogs.front()->getParam()->getShopOpenType(), c.dialogType);
}

// An item of type 1 opens the dialog with type 3 whatever the shop's type. An item of type 0 hands
// on the shop's type, so a gift shop of type 2 gives 2.
INSTANTIATE_TEST_SUITE_P(Items, ShopBuyDialog,
                         testing::Values(BuyCase{"lobby_good", 0, 0, 0}, BuyCase{"lobby_extension", 0, 1, 3},
                                         BuyCase{"gift_good", 2, 0, 2}, BuyCase{"own_at_table_good", 1, 0, 1},
                                         BuyCase{"table_extension", 1, 1, 3}),
                         [](const testing::TestParamInfo<BuyCase>& test) {
                             return std::string(test.param.name);
                         });

TEST_F(ShopLayerTest, UnderTheBuyDialogTheShopsPartsDoNotReact)
{
    // Without a list there would be no cell to tap and no dialog to open.
    send(56, shop_screen_test::kMallList);
    ShopLayer* shop = openShop(0, kAlice, "M");
    ASSERT_NE(shop, nullptr);
    tapCell(shop->getScrollLayer(0), 0);
    ASSERT_NE(shop->getChildByTag(ShopLayer::kBuyDialogZ), nullptr);
    tapOn(shop->getTabButton(2));
    EXPECT_EQ(shop->getSelectedTab(), 0);
    EXPECT_TRUE(sent().empty());

    // In the lobby this notification ends the dialog alone: the shop stays open and its tabs react
    // again.
    engine::NotificationCenter::getInstance()->postNotification("NotifyShopBuyClose");
    advance(0.3);
    EXPECT_FALSE(shop->isClosing());
    tapOn(shop->getTabButton(2));
    EXPECT_EQ(shop->getSelectedTab(), 2);
}

TEST_F(ShopLayerTest, ABuyDialogClosingAtTheTableClosesTheShop)
{
    enterScene(scene_tag::kGame);
    // The reference keeps the shop alive after its parent drops it, so that getParent() can still
    // be read.
    engine::RefPtr<ShopLayer> shop(openShop(2, "bob77@an", "NON"));
    ASSERT_NE(shop, nullptr);
    engine::NotificationCenter::getInstance()->postNotification("NotifyShopBuyClose");
    EXPECT_TRUE(shop->isClosing());
    advance(ShopLayer::kCloseSeconds + 0.05);
    EXPECT_EQ(shop->getParent(), nullptr);
}

TEST_F(ShopLayerTest, TheBackKeyAndTheCloseButtonCloseTheShop)
{
    engine::RefPtr<ShopLayer> byKey(openShop(0, kAlice, "NON"));
    ASSERT_NE(byKey, nullptr);
    pressKey(4);
    EXPECT_TRUE(byKey->isClosing());
    advance(ShopLayer::kCloseSeconds + 0.05);
    EXPECT_EQ(byKey->getParent(), nullptr);

    engine::RefPtr<ShopLayer> byButton(openShop(0, kAlice, "NON"));
    ASSERT_NE(byButton, nullptr);
    tapOn(byButton->getCloseButton());
    advance(ShopLayer::kCloseSeconds + 0.05);
    EXPECT_EQ(byButton->getParent(), nullptr);
}

TEST_F(ShopLayerTest, TheBodyScalesIn)
{
    ShopLayer* shop = ShopLayer::create(0, kAlice, "NON");
    running()->addChild(shop);
    // The scale is read before time advances, which shows that the body starts at 0 and does not
    // flash at full size.
    EXPECT_EQ(shop->getBody()->getScale(), 0);
    advance(ShopLayer::kScaleInSeconds + 0.02);
    EXPECT_DOUBLE_EQ(shop->getBody()->getScale(), 1);
}

} // namespace
