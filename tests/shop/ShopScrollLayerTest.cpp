// The tab lists: which item a tap picks, when a list redraws, the mall's filter, and wearing items from the
// items tab.
#include "shop/ShopScreenTestSupport.h"

#include "support/CaseNames.h"
#include "support/NotificationRecorder.h"

#include "engine/base/BoxedValue.h"
#include "engine/input/TouchDispatcher.h"
#include "shop/ShopDialogLayer.h"
#include "shop/ShopNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using shop_screen_test::kAlice;
using shop_screen_test::ShopScreenFixture;
using test_support::PrintTo;

// Four columns and two rows on this page make cells of 99 by 100, which gives the cases below
// round borders to test against.
constexpr engine::Size kListPage{396, 200};

// The point is measured from the page's lower left corner with y growing upward, so y = 190 is the
// upper row. The index counts through the whole list, not within the page.
struct TapCase {
    const char* name;
    int page;
    engine::Point point;
    int index;
};

class ShopTapIndex : public testing::TestWithParam<TapCase> {};

// Worked through for page 1 and point (250, 40): 250 / 99 gives column 2, y below 100 adds 4 for
// the lower row, and the page adds 8, so the index is 8 + 4 + 2 = 14.
TEST_P(ShopTapIndex, PicksPageTimesEightPlusColumnPlusFourBelow)
{
    EXPECT_EQ(ShopScrollLayer::itemIndexAt(GetParam().page, GetParam().point, kListPage), GetParam().index);
}

// The last four cases pin the clamping. At x = 396 the division gives column 4, one too many, and
// must come back to 3; 1e9 on page 2 gives 16 + 3 = 19; -30 in the lower row gives 4 + 0. A NaN
// has to be settled before it is turned into an integer, since that conversion is undefined in
// C++.
INSTANTIATE_TEST_SUITE_P(
    Taps, ShopTapIndex,
    testing::Values(TapCase{"first_page_upper_left", 0, {10, 190}, 0},
                    TapCase{"second_page_lower_row_third_column", 1, {250, 40}, 14},
                    TapCase{"first_page_lower_right", 0, {390, 10}, 7},
                    TapCase{"right_edge_stays_in_the_last_column", 0, {396, 150}, 3},
                    TapCase{"far_right_stays_in_the_last_column", 2, {1e9, 150}, 19},
                    TapCase{"left_of_the_page_stays_in_the_first_column", 0, {-30, 10}, 4},
                    TapCase{"no_number_is_the_first_column", 0, {std::nan(""), 150}, 0}),
    [](const testing::TestParamInfo<TapCase>& test) { return std::string(test.param.name); });

// The type numbers are the tab numbers: 0 mall, 1 extend, 2 items, 3 others. ownListEmpty
// describes the list that receives the notification, not the one it is about.
struct RedrawCase {
    const char* name;
    ShopType own;
    ShopType notified;
    bool ownListEmpty;
    bool redraws;
};

class ShopRedrawRule : public testing::TestWithParam<RedrawCase> {};

// A list redraws for its own type whether or not it is empty. The one cross case is the others
// list, which also redraws on an items notification while it has nothing to show; being empty does
// not make the mall or extend list do the same.
TEST_P(ShopRedrawRule, RedrawsForItsOwnTypeAndTheOthersForTheItemsWhileEmpty)
{
    const RedrawCase& c = GetParam();
    EXPECT_EQ(ShopScrollLayer::redrawsOn(c.own, c.notified, c.ownListEmpty), c.redraws);
}

INSTANTIATE_TEST_SUITE_P(Notifications, ShopRedrawRule,
                         testing::Values(RedrawCase{"mall_on_mall", 0, 0, false, true},
                                         RedrawCase{"mall_on_items", 0, 2, true, false},
                                         RedrawCase{"extend_on_extend_empty", 1, 1, true, true},
                                         RedrawCase{"extend_on_items", 1, 2, true, false},
                                         RedrawCase{"items_on_items", 2, 2, false, true},
                                         RedrawCase{"items_on_others_empty", 2, 3, true, false},
                                         RedrawCase{"others_on_others", 3, 3, false, true},
                                         RedrawCase{"others_on_items_while_empty", 3, 2, true, true},
                                         RedrawCase{"others_on_items_while_full", 3, 2, false, false},
                                         RedrawCase{"others_on_mall_while_empty", 3, 0, true, false}),
                         [](const testing::TestParamInfo<RedrawCase>& test) {
                             return std::string(test.param.name);
                         });

/// Key 56 with `count` goods of mall type "M", named "G0", "G1", ...
std::string shopManyGoods(int count)
{
    std::string list = "[";
    for (int i = 0; i < count; ++i) {
        // The comma goes before each entry but the first, so the text stays valid JSON, and a
        // count of 0 gives "[]".
        if (i) list += ",";
        // The itemid is the same for all goods, so tests tell them apart by name, and the number
        // in the name is the index in the list.
        list += R"({"name":"G)" + std::to_string(i) + R"(","itemid":"C-1","mallid":"M)" + std::to_string(i) +
                R"(","cmoney":10,"malltype":"M"})";
    }
    return list + "]";
}

using ShopScrollLayerTest = ShopScreenFixture;

TEST_F(ShopScrollLayerTest, TheMallListShowsItsFilterEightAPage)
{
    ShopLayer* shop = openShop(0, kAlice, "M");
    ASSERT_NE(shop, nullptr);
    ShopScrollLayer* mall = shop->getScrollLayer(0);
    // The shop is opened before the list arrives, so this also covers a list that fills while it
    // is on screen.
    EXPECT_EQ(mall->getShownCount(), 0u);
    send(56, shop_screen_test::kMallList);
    EXPECT_EQ(mall->getShownCount(), 8u);
    EXPECT_EQ(mall->getPageCount(), 1);
    // Index 7 is the last "M" entry of the ten; the "C" and "A" goods behind it are filtered out.
    EXPECT_STREQ(mall->getShownItem(7)->getName(), "Coffee");
    ASSERT_NE(mall->getNode(7), nullptr);
    mall->setShopItemFilter("C");
    EXPECT_EQ(mall->getShownCount(), 1u);
    mall->setShopItemFilter("Z");
    EXPECT_EQ(mall->getShownCount(), 0u);
    // A filter that matches nothing still leaves one page, so the page count does not drop to 0.
    EXPECT_EQ(mall->getPageCount(), 1);
    // The new goods arrive while the filter is still "Z", and switching back to "M" must find
    // them. Seventeen goods fill two pages of eight and put one on a third.
    send(56, shopManyGoods(17).c_str());
    mall->setShopItemFilter("M");
    EXPECT_EQ(mall->getPageCount(), 3);
}

TEST_F(ShopScrollLayerTest, ATapOnTheSecondPagesLowerRowThirdColumnOffersItemFourteen)
{
    // Fifteen goods have indices 0 to 14, so the item tapped below is the last one: page 1 times 8
    // plus slot 6.
    send(56, shopManyGoods(15).c_str());
    ShopLayer* shop = openShop(0, kAlice, "M");
    ASSERT_NE(shop, nullptr);
    ShopScrollLayer* mall = shop->getScrollLayer(0);
    // No frame runs between this and the tap, so the page has to be in place as soon as the call
    // returns.
    mall->scrollToPage(1, false);
    tapCell(mall, 6);
    // The dialog is looked up by its z constant, which serves as its tag too.
    auto* dialog = dynamic_cast<ShopDialogLayer*>(shop->getChildByTag(ShopLayer::kBuyDialogZ));
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->getParam()->getShopParam()->getName(), "G14");
}

TEST_F(ShopScrollLayerTest, ATapPastTheLastItemDoesNothing)
{
    send(56, shopManyGoods(15).c_str());
    ShopLayer* shop = openShop(0, kAlice, "M");
    ASSERT_NE(shop, nullptr);
    // The recorder starts after the shop is open, so its count covers the taps and selections
    // below.
    testing_support::NotificationRecorder recorder;
    ShopScrollLayer* mall = shop->getScrollLayer(0);
    mall->scrollToPage(1, false);
    // Slot 7 of page 1 is index 15, one past the last item, although the tap lands inside the
    // page.
    tapCell(mall, 7);
    // The direct calls try indices below and far beyond the list, which a tap on a cell would not
    // produce.
    mall->selectItem(-1);
    mall->selectItem(1000);
    EXPECT_EQ(shop->getChildByTag(ShopLayer::kBuyDialogZ), nullptr);
    EXPECT_EQ(recorder.count("NotifyShopBuy"), 0u);
}

TEST_F(ShopScrollLayerTest, ADragTurnsThePageAndOffersNothing)
{
    send(56, shopManyGoods(15).c_str());
    ShopLayer* shop = openShop(0, kAlice, "M");
    ASSERT_NE(shop, nullptr);
    ShopScrollLayer* mall = shop->getScrollLayer(0);
    const engine::Point from = mall->convertToWorldSpace(shop_layout::cellCentre(2, mall->getViewSize()));
    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    // The drag starts in the middle of a filled cell, so a list that took the release for a tap
    // would open the buy dialog.
    touches->touchBegan(0, from);
    touches->touchMoved(0, engine::Point{from.x - 60, from.y});
    touches->touchMoved(0, engine::Point{from.x - 120, from.y});
    touches->touchEnded(0, engine::Point{from.x - 120, from.y});
    // The page settles after the release, so the current page is read once the snap has had time
    // to end.
    advance(engine::PagedScrollView::kPageSnapDuration + 0.05);
    EXPECT_EQ(mall->getCurrentPage(), 1);
    EXPECT_EQ(shop->getChildByTag(ShopLayer::kBuyDialogZ), nullptr);
}

class ShopItemsTab : public ShopScreenFixture {
protected:
    // The backpack is sent before the shop opens, and the tab is changed through its button, so
    // the list is reached the way a player reaches it. Gives null when the shop could not be
    // created, which callers must check.
    ShopScrollLayer* openItems()
    {
        send(62, shop_screen_test::kBackpack);
        ShopLayer* shop = openShop(0, kAlice, "NON");
        if (!shop) return nullptr;
        tapOn(shop->getTabButton(2));
        return shop->getScrollLayer(2);
    }
};

TEST_F(ShopItemsTab, ATapWearsAnItemAndASecondTakesItOff)
{
    ShopScrollLayer* items = openItems();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->getMarkedIndex(), -1);
    testing_support::NotificationRecorder recorder;

    tapCell(items, 0);
    // The socket line carries the entry's "id", while the profile keeps its "itemid". Mixing up
    // the two would break either the request or the mark.
    EXPECT_EQ(sent().back(), "use_item_socket 88123");
    EXPECT_STREQ(profile().getItemAccessory(), "C-100301");
    EXPECT_EQ(items->getMarkedIndex(), 0);
    EXPECT_TRUE(items->getNode(0)->isMarked());

    // One item is worn at a time: choosing the second moves the mark without a tap to take off the
    // first.
    tapCell(items, 1);
    EXPECT_EQ(sent().back(), "use_item_socket 88124");
    EXPECT_EQ(items->getMarkedIndex(), 1);
    EXPECT_FALSE(items->getNode(0)->isMarked());
    EXPECT_TRUE(items->getNode(1)->isMarked());

    // The same cell again now means taking off, which sends the reset and empties the profile's
    // accessory.
    tapCell(items, 1);
    EXPECT_EQ(sent().back(), "reset_item_socket accessory");
    EXPECT_STREQ(profile().getItemAccessory(), "");
    EXPECT_EQ(items->getMarkedIndex(), -1);
    // One post for each of the three taps. Opening the list came before the recorder and does not
    // count.
    EXPECT_EQ(recorder.count("NotifyShopPicDownloadDone"), 3u);
}

TEST_F(ShopItemsTab, TheWornItemIsMarkedAndATapOnItSendsTheReset)
{
    // The accessory is set before the list exists, so the first tap of this test must already be a
    // reset. The choice between wearing and taking off follows the profile, not earlier taps.
    profile().setItemAccessory("C-100301");
    ShopScrollLayer* items = openItems();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->getMarkedIndex(), 0);
    tapCell(items, 0);
    EXPECT_EQ(sent().back(), "reset_item_socket accessory");
    EXPECT_STREQ(profile().getItemAccessory(), "");
}

TEST_F(ShopItemsTab, AnItemWhoseIdCannotBeSentIsNotWorn)
{
    // The id has a space in it, and the socket line uses a space to part the command from its id,
    // so this one could not be sent as a single field.
    send(62, R"([{"name":"Odd","id":"88 123","itemid":"C-9","expire":-1,"backpack":"a"}])");
    ShopLayer* shop = openShop(0, kAlice, "NON");
    ASSERT_NE(shop, nullptr);
    tapOn(shop->getTabButton(2));
    // The whole log is compared, because checking the last line alone would miss a repeat of the
    // same line.
    const std::vector<std::string> before = sent();
    tapCell(shop->getScrollLayer(2), 0);
    EXPECT_EQ(sent(), before);
    EXPECT_STREQ(profile().getItemAccessory(), "");
    EXPECT_EQ(shop->getScrollLayer(2)->getMarkedIndex(), -1);
}

TEST_F(ShopItemsTab, TheOthersTabShowsTheLGroupAndATapDoesNothing)
{
    // The lamp's backpack group is "l", which the others tab must show. The count of 1 makes sure
    // that the tap below hits a real item rather than an empty cell.
    send(62, R"([{"name":"Lamp","id":"7","itemid":"C-7","expire":-1,"backpack":"l"}])");
    ShopLayer* shop = openShop(0, kAlice, "NON");
    ASSERT_NE(shop, nullptr);
    tapOn(shop->getTabButton(3));
    ShopScrollLayer* others = shop->getScrollLayer(3);
    ASSERT_NE(others, nullptr);
    EXPECT_EQ(others->getShownCount(), 1u);
    const std::vector<std::string> before = sent();
    tapCell(others, 0);
    EXPECT_EQ(sent(), before);
    EXPECT_EQ(shop->getChildByTag(ShopLayer::kBuyDialogZ), nullptr);
}

} // namespace
