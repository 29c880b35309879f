// The item cells: the time left and the stickers as tables, the picture's wait for its download, the
// picture-only prize, and the buy dialog's keep line.
#include "shop/ShopScreenTestSupport.h"

#include "support/CaseNames.h"

#include "engine/base/BoxedValue.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Label.h"
#include "shop/ShopBigNode.h"
#include "shop/ShopItemTexts.h"
#include "shop/ShopNode.h"
#include "toolkit/ShopPicDownloadManage.h"
#include "toolkit/ShopPicDownloadParam.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

namespace {

using shop_layout::ItemChild;
using shop_screen_test::ShopScreenFixture;
using test_support::PrintTo;

// The first half checks plain functions as tables: seconds split into days, hours and minutes, and
// a tag turned into a sticker. The second half builds item cells and reads their labels by child
// tag. A cell whose picture file is absent asks the download manager for it and waits for a
// notification carrying its id; the helpers arrive and announce play the two halves of that
// download separately, so a test can place the file without telling the cell.
struct TimeLeftCase {
    const char* name;
    int seconds;
    int days;
    int hours;
    int minutes;
};

class ShopTimeLeft : public testing::TestWithParam<TimeLeftCase> {};

TEST_P(ShopTimeLeft, CountsWholeDaysHoursAndMinutes)
{
    const shop_item_texts::TimeLeft left = shop_item_texts::timeLeftOf(GetParam().seconds);
    EXPECT_EQ(left.days, GetParam().days);
    EXPECT_EQ(left.hours, GetParam().hours);
    EXPECT_EQ(left.minutes, GetParam().minutes);
}

// Seconds left over are dropped: 90061 is 86400 + 3600 + 60 + 1, which gives 1, 1 and 1. INT_MAX
// is 24855 days and 11647 seconds, so 3 hours and 14 minutes. Negative values count as 0, down to
// INT_MIN, which has no positive counterpart in an int.
INSTANTIATE_TEST_SUITE_P(Seconds, ShopTimeLeft,
                         testing::Values(TimeLeftCase{"a_day_an_hour_a_minute", 90061, 1, 1, 1},
                                         TimeLeftCase{"nothing", 0, 0, 0, 0},
                                         TimeLeftCase{"under_a_minute", 59, 0, 0, 0},
                                         TimeLeftCase{"a_day_less_a_second", 86399, 0, 23, 59},
                                         TimeLeftCase{"below_forever_counts_as_nothing", -2, 0, 0, 0},
                                         TimeLeftCase{"most_negative_counts_as_nothing", INT_MIN, 0, 0, 0},
                                         TimeLeftCase{"largest", INT_MAX, 24855, 3, 14}),
                         [](const testing::TestParamInfo<TimeLeftCase>& test) {
                             return std::string(test.param.name);
                         });

struct StickerCase {
    const char* tag;
    const char* frame;
    const char* text;
};

class ShopSticker : public testing::TestWithParam<StickerCase> {};

TEST_P(ShopSticker, IsTheTimedOneForT1AndT3Only)
{
    const shop_item_texts::Sticker sticker = shop_item_texts::stickerFor(GetParam().tag);
    // EXPECT_STREQ tells a null pointer from an empty string, so an unknown tag must give empty
    // strings and not null.
    EXPECT_STREQ(sticker.frame, GetParam().frame);
    EXPECT_STREQ(sticker.text, GetParam().text);
}

// Tags are matched exactly: "n1" in lower case and the bare "T" get no sticker.
INSTANTIATE_TEST_SUITE_P(
    Tags, ShopSticker,
    testing::Values(
        StickerCase{"N1", "sticker_0.png", "新品到"}, StickerCase{"N2", "sticker_0.png", "新話題"},
        StickerCase{"N3", "sticker_0.png", "新上架"}, StickerCase{"D1", "sticker_0.png", "優惠中"},
        StickerCase{"D2", "sticker_0.png", "特價中"}, StickerCase{"D3", "sticker_0.png", "破盤價"},
        StickerCase{"Q1", "sticker_0.png", "限量版"}, StickerCase{"T1", "sticker_T.png", "限時優惠"},
        StickerCase{"T2", "sticker_0.png", "期間限定"}, StickerCase{"T3", "sticker_T.png", "限時銷售"},
        StickerCase{"H1", "sticker_0.png", "熱賣中"}, StickerCase{"H2", "sticker_0.png", "熱門商品"},
        StickerCase{"", "", ""}, StickerCase{"n1", "", ""}, StickerCase{"T", "", ""}),
    [](const testing::TestParamInfo<StickerCase>& test) {
        // A test name may not be empty, so the empty tag is called "none". "n1" gets a suffix to
        // keep it apart from "N1" where case is ignored.
        return std::string(*test.param.tag ? test.param.tag : "none") +
               (*test.param.tag == 'n' ? "_lower" : "");
    });

class ShopNodeTest : public ShopScreenFixture {
protected:
    // Price and expiry are set for all types, so a label that does not appear is left out because
    // of the type and not for want of a value.
    static ShopItemParam* item(ShopType type, const char* itemId)
    {
        ShopItemParam* item = ShopItemParam::create();
        item->setType(type);
        item->setName("Hat");
        item->setItemId(itemId);
        item->setCMoney(1000);
        item->setExpire(90061);
        return item;
    }
    static std::string textOf(const engine::Node* node, ItemChild child)
    {
        auto* label = dynamic_cast<const engine::Label*>(node->getChildByTag(static_cast<int>(child)));
        return label ? label->getString() : "<none>";
    }
    static void arrive(const char* id)
    {
        // The file goes where the download would have stored it. The same picture serves for any
        // id, as the tests ask whether a picture is shown, not which one.
        const std::filesystem::path to = ShopPicDownloadParam::localPathFor(id);
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(std::string(BLACKJACK_TEST_FIXTURES) + "/http/store/SD/C-100231.png", to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    static void announce(engine::RefCounted* object)
    {
        engine::NotificationCenter::getInstance()->postNotification("NotifyShopPicDownloadDone", object);
    }
};

TEST_F(ShopNodeTest, AMissingPictureIsAskedForOnceAndShownWhenItsIdIsAnnounced)
{
    engine::RefPtr<ShopNode> node(ShopNode::create(item(0, "C-4242")));
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->hasPicture());
    EXPECT_TRUE(ShopPicDownloadManage::getSharedObj()->isPending("C-4242"));

    arrive("C-4242");
    // The file is already there, but the announcement names another id, so the cell must go on
    // waiting. This shows that it compares ids and does not simply look again at any notification.
    announce(engine::BoxedString::create("C-9999"));
    EXPECT_FALSE(node->hasPicture());
    announce(engine::BoxedString::create("C-4242"));
    EXPECT_TRUE(node->hasPicture());
}

TEST_F(ShopNodeTest, AnIdThatIsNoFileNameIsNeverLookedUp)
{
    // An id with path parts could lead outside the picture folder, so it must never become a
    // pending download.
    engine::RefPtr<ShopNode> node(ShopNode::create(item(0, "../C-1")));
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(ShopPicDownloadManage::getSharedObj()->isPending("../C-1"));
    // An announcement without an id must be ignored without reading the null object.
    announce(nullptr);
    EXPECT_FALSE(node->hasPicture());
}

TEST_F(ShopNodeTest, MallItemsShowThePriceAndBackpackItemsTheTimeLeft)
{
    engine::RefPtr<ShopNode> good(ShopNode::create(item(0, "C-1")));
    EXPECT_EQ(textOf(good.get(), ItemChild::Name), "Hat");
    EXPECT_EQ(textOf(good.get(), ItemChild::Price), "$1,000");
    EXPECT_EQ(textOf(good.get(), ItemChild::TimeLeft), "<none>");

    ShopItemParam* extendable = item(1, "C-1");
    // The price label of a type 1 item shows this cost of 500 and not the mall price of 1000 that
    // the helper sets.
    extendable->setExtend_Livetime_Cost(500);
    engine::RefPtr<ShopNode> extension(ShopNode::create(extendable));
    EXPECT_EQ(textOf(extension.get(), ItemChild::Price), "$500");

    engine::RefPtr<ShopNode> owned(ShopNode::create(item(2, "C-1")));
    EXPECT_EQ(textOf(owned.get(), ItemChild::Price), "<none>");
    EXPECT_EQ(textOf(owned.get(), ItemChild::TimeLeft), shop_item_texts::timeLeftText(90061));
    EXPECT_EQ(shop_item_texts::timeLeftText(90061), "1d 1h 1m");
    // -1 alone means forever; timeLeftOf counts -2 as no time left.
    EXPECT_EQ(shop_item_texts::timeLeftText(-1), "Forever");
}

TEST_F(ShopNodeTest, APrizeShowsItsPictureAlone)
{
    // The picture must be there before the node is created, because no announcement follows in
    // this test.
    arrive("C-77");
    engine::RefPtr<ShopNode> prize(ShopNode::create(item(ShopNode::kPictureOnly, "C-77")));
    ASSERT_NE(prize, nullptr);
    ASSERT_TRUE(prize->hasPicture());
    // The single child is the picture: no name, price or time label is added, although the item
    // has values for them.
    EXPECT_EQ(prize->getChildrenCount(), 1u);
}

TEST_F(ShopNodeTest, TheBigNodeSaysHowLongTheItemKeeps)
{
    ShopItemParam* good = item(0, "C-1");
    good->setLivetime(30);
    engine::RefPtr<ShopBigNode> big(ShopBigNode::create(good));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(textOf(big.get(), ItemChild::KeepLine), "Keeps: 30 days");
    good->setLivetime(-1);
    // keepDaysOf reads the item at the time of the call, so the changed life time counts without
    // building a new node.
    EXPECT_EQ(ShopBigNode::keepDaysOf(*good), -1);
    EXPECT_EQ(shop_item_texts::keepLineText(-1), "Keeps: forever");
    // Below -1 the days count as 0, so -7 does not show as forever or as a negative number.
    EXPECT_EQ(shop_item_texts::keepLineText(-7), "Keeps: 0 days");
    ShopItemParam* owned = item(2, "C-1");
    // A type 0 item gives its life time in days, but a type 2 item gives seconds until it expires:
    // 90061 / 86400 is 1 whole day. An expiry of -5 gives 0.
    EXPECT_EQ(ShopBigNode::keepDaysOf(*owned), 1);
    owned->setExpire(-5);
    EXPECT_EQ(ShopBigNode::keepDaysOf(*owned), 0);
}

} // namespace
