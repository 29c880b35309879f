// The buy dialog around its purchase: its buttons per open type, their captions for the seats taken, the
// money line, the close button, and the touches it keeps.
#include "ShopDialogTestSupport.h"

#include "support/CaseNames.h"
#include "support/LayerTouchCounter.h"

#include "core/NotificationNames.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Label.h"
#include "shop/ShopPurchase.h"
#include "toolkit/LocalizedString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using test_support::PrintTo;
using namespace shop_dialog_test;

using ShopDialogLayerTest = ShopDialogFixture;

// Returns the text of the first label under the button's normal image. A null button, a missing
// image or no label gives an empty string, so a comparison fails with both texts shown instead of
// crashing.
std::string captionOf(const engine::MenuItemSprite* button)
{
    if (!button || !button->getNormalImage()) return "";
    for (engine::Node* child : button->getNormalImage()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    return "";
}

// Builds the expected caption from the localised word, a blank and the amount. The amount is
// passed already formatted, as in "3,000", so the tests check the grouping of digits too.
std::string caption(const char* word, const char* amount)
{
    return std::string(LocalizedStringFromTable(word, "commonString")) + " " + amount;
}

// Walks the limit from both sides: 3 seats * 100 = 300, so 299 is one short and 300 is just
// enough.
TEST_F(ShopDialogLayerTest, ThreePlayersAtAPriceOf100NeedThreeHundredForTheWholeTable)
{
    enterTable(3);
    profile().setCMoney(299);
    ShopDialogLayer* dialog = openDialog(mallItem("M20031", 100), kBob, shop_open_type::kGift);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(captionOf(dialog->getWholeTableButton()), caption("送全桌", "300"));
    EXPECT_EQ(captionOf(dialog->getBuyButton()), caption("立刻買", "100"));
    // The cost is optional because the product may not fit; here it must be present and equal to
    // 300.
    EXPECT_EQ(dialog->costOf(ShopDialogLayer::Purchase::WholeTable), std::optional<std::int64_t>{300});

    // Taken after the dialog has opened, so that only lines caused by the taps are counted.
    const std::size_t before = sentLines().size();
    tapOn(dialog->getWholeTableButton());
    EXPECT_EQ(sentLines().size(), before) << "299 is not enough";
    EXPECT_EQ(posts().count("NotifyBuyShopDone"), 1u);

    profile().setCMoney(300);
    // A new dialog is needed, since even an attempt that ends in a shortage closes the first one.
    dialog = openDialog(mallItem("M20031", 100), kBob, shop_open_type::kGift);
    ASSERT_NE(dialog, nullptr);
    tapOn(dialog->getWholeTableButton());
    ASSERT_EQ(sentLines().size(), before + 1);
    // The whole table includes the user's own seat: Alice is among the three accounts, matching
    // the three prices paid.
    EXPECT_EQ(sentLines().back(), R"(send_gift [["bob77@an","alice01@an","carol5@an"],M20031])");
}

TEST_F(ShopDialogLayerTest, TheTableButtonsFollowTheSeatsTaken)
{
    enterTable(3);
    ShopDialogLayer* dialog = openDialog(mallItem("M20031", 1000), kBob, shop_open_type::kGift);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(captionOf(dialog->getWholeTableButton()), caption("送全桌", "3,000"));

    // One seat left makes the whole table cost 1 * 1000. The open dialog learns of the change
    // through the notification that follows.
    seat(1);
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyUpdateShopPeople);
    EXPECT_EQ(captionOf(dialog->getWholeTableButton()), caption("送全桌", "1,000"));
    EXPECT_TRUE(dialog->getWholeTableButton()->isEnabled());

    seat(0);
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyUpdateShopPeople);
    // With no seats the caption still shows the product, 0, but the button is disabled: a cost of
    // nothing must not count as affordable.
    EXPECT_EQ(captionOf(dialog->getWholeTableButton()), caption("送全桌", "0"));
    EXPECT_FALSE(dialog->getWholeTableButton()->isEnabled()) << "a gift for nobody";
    // The gift to one receiver does not depend on the seats, so its button and price stay as they
    // were.
    EXPECT_TRUE(dialog->getBuyButton()->isEnabled());
    EXPECT_EQ(captionOf(dialog->getBuyButton()), caption("立刻買", "1,000"));
}

struct ButtonsCase {
    const char* name;
    ShopOpenType openType;
    // False means that the second button does not exist at all, not that it is disabled.
    bool twoButtons;
};

class ShopDialogButtons : public ShopDialogFixture, public testing::WithParamInterface<ButtonsCase> {};

TEST_P(ShopDialogButtons, OneButtonInTheLobbyAndForAnExtensionTwoAtTheTable)
{
    // Each row runs at a full table, even the lobby one, so that only the open type can make the
    // difference.
    enterTable(3);
    ShopDialogLayer* dialog = openDialog(mallItem("M20031", 1000), kAlice, GetParam().openType);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getBuyButton(), nullptr);
    EXPECT_EQ(dialog->getWholeTableButton() != nullptr, GetParam().twoButtons);
    EXPECT_EQ(captionOf(dialog->getBuyButton()), caption("立刻買", "1,000"));
}

// Types 0 and 3 have one button. The unlisted value 7 gets two, so an unknown type is treated like
// those opened at the table.
INSTANTIATE_TEST_SUITE_P(OpenTypes, ShopDialogButtons,
                         testing::Values(ButtonsCase{"lobby", 0, false},
                                         ButtonsCase{"own_shop_at_table", 1, true},
                                         ButtonsCase{"gift", 2, true}, ButtonsCase{"extension", 3, false},
                                         ButtonsCase{"unknown", 7, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ShopDialogLayerTest, TheMoneyLineFollowsTheProfile)
{
    enterLobby();
    profile().setCMoney(12345);
    ShopDialogLayer* dialog = openDialog(mallItem("M20031", 1000), kAlice, shop_open_type::kLobby);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getMoneyLabel()->getString(), "12,345");
    EXPECT_NE(dialog->getBody()->getChildByTag(static_cast<int>(ShopDialogLayer::Child::MoneyIcon)), nullptr);

    // Changing the profile alone does not touch the label; code that changes the money must also
    // post NotifyRefreshMoney for an open dialog to show it.
    profile().setCMoney(2000000);
    EXPECT_EQ(dialog->getMoneyLabel()->getString(), "12,345") << "redrawn on the notification only";
    engine::NotificationCenter::getInstance()->postNotification(notification_names::NotifyRefreshMoney);
    EXPECT_EQ(dialog->getMoneyLabel()->getString(), "2,000,000");
}

TEST_F(ShopDialogLayerTest, TheCloseButtonClosesWithoutAPurchase)
{
    enterLobby();
    profile().setCMoney(5000);
    ShopDialogLayer* dialog = openDialog(mallItem("M20031", 1000), kAlice, shop_open_type::kLobby);
    ASSERT_NE(dialog, nullptr);
    // Holds a reference, because the dialog is removed from its parent further down and is still
    // read after that.
    engine::RefPtr<ShopDialogLayer> keep(dialog);
    const std::size_t before = sentLines().size();
    posts().clear();
    tapOn(dialog->getCloseButton());
    EXPECT_TRUE(dialog->isClosing());
    // Closing disables the buy button at once, so the tap during the shrinking below cannot start
    // a purchase.
    EXPECT_FALSE(dialog->getBuyButton()->isEnabled());
    tapOn(dialog->getBuyButton());
    // Stops 0.05 short of the end, where the dialog must still be there; the next 0.1 carries it
    // 0.05 past the end, where it must be gone.
    advance(ShopDialogLayer::kCloseSeconds - 0.05);
    EXPECT_NE(dialog->getParent(), nullptr) << "still shrinking";
    advance(0.1);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(sentLines().size(), before);
    EXPECT_EQ(posts().count("NotifyShopBuyClose"), 0u)
        << "only a purchase attempt closes the shop at the table";
}

TEST_F(ShopDialogLayerTest, TheDialogKeepsEveryTouchItsButtonsLeave)
{
    enterLobby();
    ShopDialogLayer* dialog = openDialog(mallItem("M20031", 1000), kAlice, shop_open_type::kLobby);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTouchPriority(), -200);
    EXPECT_TRUE(dialog->isSwallowsTouches());
    // A menu's priority, so asked before the layers and buttons of the screens below.
    auto* below = testing_support::LayerTouchCounter::create(engine::touch_priority::kMenu);
    // The counter joins the same running scene, so it would see the touch if the dialog let it
    // through.
    running()->addChild(below, 0);
    frame();
    // A point in the corner, meant to miss the dialog's buttons.
    tap(engine::Point{2, 2});
    EXPECT_EQ(below->began, 0);
}

TEST_F(ShopDialogLayerTest, ADialogNeedsAnItem)
{
    EXPECT_EQ(ShopDialogLayer::create(nullptr), nullptr);
    // Parameters without an item are refused just like no parameters, so callers must be ready for
    // a null dialog.
    EXPECT_EQ(ShopDialogLayer::create(ShopDialogParam::create()), nullptr);
}

struct CostCase {
    const char* name;
    std::int64_t price;
    int seats;
    // No value means that no cost can be given, which differs from 0, the valid cost of an empty
    // table.
    std::optional<std::int64_t> cost;
};

// Needs no scene or profile, since wholeTableCost works from its two arguments alone.
class ShopWholeTableCost : public testing::TestWithParam<CostCase> {};

TEST_P(ShopWholeTableCost, IsThePriceForEverySeatOrNothingBeyondTheRange)
{
    EXPECT_EQ(shop_purchase::wholeTableCost(GetParam().price, GetParam().seats), GetParam().cost);
}

// 2^63 - 1, which leaves a remainder of 1 when divided by 3.
constexpr std::int64_t kMaxMoney = std::numeric_limits<std::int64_t>::max();

// Because of that remainder, kMaxMoney / 3 * 3 is kMaxMoney - 1 and still fits. A price one higher
// adds 3, giving kMaxMoney + 2, so there is no cost. A negative price has none either, although -3
// would fit the range.
INSTANTIATE_TEST_SUITE_P(Products, ShopWholeTableCost,
                         testing::Values(CostCase{"three_seats", 100, 3, 300}, CostCase{"no_seat", 100, 0, 0},
                                         CostCase{"largest_that_fits", kMaxMoney / 3, 3, kMaxMoney / 3 * 3},
                                         CostCase{"one_past", kMaxMoney / 3 + 1, 3, std::nullopt},
                                         CostCase{"largest_price_alone", kMaxMoney, 1, kMaxMoney},
                                         CostCase{"negative_price", -1, 3, std::nullopt}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
