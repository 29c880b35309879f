// Shop messages a broken or hostile server could send: none may crash, change
// a list it has no right to, or let an id into a command.
#include "data/ShopDataTestSupport.h"

#include "support/CaseNames.h"

#include "shop/ShopCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using shop_data_test::ShopDataFixture;
using test_support::PrintTo;

// Wraps the inner text in the given number of array brackets: nested(2, "1") gives "[[1]]". The
// brackets are balanced, so with valid inner text nothing but the depth can make a parser refuse
// it.
std::string nested(int depth, const std::string& inner)
{
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

/// Every list holds one item before a hostile message arrives.
class HostileShopFixture : public ShopDataFixture {
protected:
    // Three messages fill four lists, since the backpack answer splits: kept-2 has no group and
    // goes to the items tab, kept-3 to the others tab. The posts this causes are cleared, so a
    // test counts from zero.
    void SetUp() override
    {
        ShopDataFixture::SetUp();
        receive(ShopData::kMallListKey, R"([{"itemid":"kept-0","mallid":"M20031","cmoney":1000}])");
        receive(ShopData::kExtendableKey, R"([{"itemid":"kept-1","id":"88123"}])");
        receive(ShopData::kBackpackKey, R"([{"itemid":"kept-2"},{"itemid":"kept-3","backpack":"l"}])");
        clearPosts();
    }
    // Joins the ids of the lists in type order, 0 to 3, into one snapshot. Comparing two snapshots
    // shows whether any list lost, gained or reordered an id.
    std::vector<std::string> allIds()
    {
        std::vector<std::string> every;
        for (ShopType type = 0; type < shop_type::kListCount; ++type)
            for (const std::string& id : ids(type))
                every.push_back(id);
        return every;
    }
};

/// What a text parses as.
enum class Root { None, Array, Object };

struct RootCase {
    const char* name;
    std::string text;
    // None stands both for texts that do not parse and for valid JSON that is neither array nor
    // object, such as 7 or null; a key treats them alike.
    Root root;
};

class ShopRoots : public HostileShopFixture, public testing::WithParamInterface<RootCase> {};

TEST_P(ShopRoots, OnlyTheirOwnRootReachesAKey)
{
    const RootCase& c = GetParam();
    const std::vector<std::string> before = allIds();
    // These four keys take an array, while the extension result, tested after the loop, takes an
    // object. An array makes exactly one post per key, even when it is empty or holds nothing
    // usable.
    for (SocketKey key : {ShopData::kMallListKey, ShopData::kPurchaseResultKey, ShopData::kBackpackKey,
                          ShopData::kExtendableKey}) {
        receive(key, c.text);
        EXPECT_EQ(posts().size(), c.root == Root::Array ? 1u : 0u) << key;
        // Each key is counted alone; without this the posts of earlier keys would add up, also for
        // the extension result below.
        clearPosts();
    }
    // An array may rightly replace the lists, "[]" by emptying them, so they are compared just for
    // the other roots.
    if (c.root != Root::Array) {
        EXPECT_EQ(allIds(), before);
    }
    receive(ShopData::kExtensionResultKey, c.text);
    EXPECT_EQ(posts().size(), c.root == Root::Object ? 1u : 0u);
}

// Depth 200 is accepted and depth 300 refused, so the parser's limit lies between them. The arrays
// of depth 300 and 100000 are well formed, which leaves depth as the one reason to refuse them.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShopRoots,
    testing::Values(RootCase{"number", "7", Root::None}, RootCase{"object", "{}", Root::Object},
                    RootCase{"object_with_members", R"({"a":1})", Root::Object},
                    RootCase{"empty_array", "[]", Root::Array}, RootCase{"null", "null", Root::None},
                    RootCase{"text", R"("x")", Root::None}, RootCase{"truncated", "[1", Root::None},
                    RootCase{"empty", "", Root::None}, RootCase{"true", "true", Root::None},
                    RootCase{"deeply_nested_array", nested(100000, ""), Root::None},
                    RootCase{"nested_past_the_limit", nested(300, "1"), Root::None},
                    RootCase{"nested_within_the_limit", nested(200, "1"), Root::Array},
                    RootCase{"deeply_nested_object", std::string(100000, '{'), Root::None}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(HostileShopFixture, NestedMembersAndElementsReadAsNothing)
{
    // The first element is read as the code and the second as the text. Being arrays, they read as
    // 0 and as an empty text, hence the post that ends in a space.
    receive(ShopData::kPurchaseResultKey, "[" + nested(200, "1") + "," + nested(200, R"("x")") + "]");
    receive(ShopData::kExtensionResultKey, R"({"code":)" + nested(200, "1") + "}");
    // The first element is an array and is skipped; the second is an object and becomes an item,
    // though its id members are containers and read as empty.
    receive(ShopData::kMallListKey,
            "[" + nested(200, "{}") + R"(,{"itemid":{"a":[[[1]]]},"mallid":[["M1"]]}])");
    EXPECT_EQ(posts(),
              (std::vector<std::string>{"NotifyBuyShopDone 0 ",
                                        "NotifyBuyShopDone 0 " + shop_data_test::gameText("延效失敗"),
                                        "NotifyShopDataDone 0"}));
    EXPECT_EQ(item(shop_type::kMall, 0), "type 0 name \"\" mall  item  backpack  tag  malltype  itemtype  "
                                         "cmoney 0 count 0 livetime 0 expire 0 "
                                         "cost 0 extend 0 description \"\"")
        << "only the object element is an item";
    EXPECT_EQ(count(shop_type::kMall), 1u);
}

TEST_F(HostileShopFixture, MembersOfTheWrongTypeReadAsTheirDefaults)
{
    // The integer 7 becomes the text "7", but true, null, 1.5 and containers become empty texts.
    // Number members read the digits a text starts with: "12 days" gives 12, "abc" gives 0.
    receive(ShopData::kMallListKey,
            R"([{"name":7,"itemid":true,"mallid":{"a":1},"cmoney":"abc","tag":null,"description":[1],)"
            R"("count":[1],"malltype":1.5,"itemtype":false,"livetime":"12 days"}])");
    EXPECT_EQ(item(shop_type::kMall, 0),
              "type 0 name \"7\" mall  item  backpack  tag  malltype  itemtype  cmoney 0 count 0 livetime 12 "
              "expire 0 cost 0 extend 0 description \"\"");
    // The other direction: the number 88123 becomes an id text, and "-1", "500" and "3" are read
    // as numbers. Finding this item at index 0 also shows that it replaced kept-2.
    receive(ShopData::kBackpackKey,
            R"([{"id":88123,"expire":"-1","extend_livetime_cost":"500","backpack":["l"],"count":"3"}])");
    EXPECT_EQ(
        item(shop_type::kBackpack, 0),
        "type 2 name \"\" mall  item  backpack 88123 tag  malltype  itemtype  cmoney 0 count 3 livetime 0 "
        "expire -1 cost 500 extend 0 description \"\"")
        << "a group that is no text is not the \"l\" group";
}

struct NumberCase {
    const char* name;
    // Pasted into the JSON without quotes, so it must be a valid number literal.
    std::string value;
    std::int64_t price;
    int count;
};

class ShopHugeNumbers : public HostileShopFixture, public testing::WithParamInterface<NumberCase> {};

// One literal goes into both widths. cmoney and extend_livetime_cost are held to the price; count,
// expire and extend_livetime to the 32-bit value.
TEST_P(ShopHugeNumbers, PricesKeepTheWhole64BitRangeAndCountsThe32BitOne)
{
    const NumberCase& c = GetParam();
    receive(ShopData::kMallListKey, R"([{"cmoney":)" + c.value + R"(,"count":)" + c.value + "}]");
    receive(ShopData::kExtendableKey, R"([{"extend_livetime_cost":)" + c.value + R"(,"expire":)" + c.value +
                                          R"(,"extend_livetime":)" + c.value + "}]");
    auto* good = shop().getShopItemArrayByType(shop_type::kMall)->objectAtIndexAs<ShopItemParam>(0);
    auto* owned = shop().getShopItemArrayByType(shop_type::kExtendable)->objectAtIndexAs<ShopItemParam>(0);
    // Stops the test here if either item is missing, before the pointers are used.
    ASSERT_TRUE(good && owned);
    EXPECT_EQ(good->getCMoney(), c.price);
    EXPECT_EQ(good->getCount(), c.count);
    EXPECT_EQ(owned->getExtend_Livetime_Cost(), c.price);
    EXPECT_EQ(owned->getExpire(), c.count);
    EXPECT_EQ(owned->getExtend_Livetime(), c.count);
}

constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
// The lowest value cannot be written as a plain literal, because its digits without the minus sign
// already exceed the 64-bit range.
constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();

// The two widths treat overflow differently: a price stops at the nearest limit, a count falls to
// 0. So 2147483648, one past the 32-bit maximum, stays whole as a price and gives count 0, while
// 18446744073709551616 gives the largest price and count 0.
INSTANTIATE_TEST_SUITE_P(Numbers, ShopHugeNumbers,
                         testing::Values(NumberCase{"largest_price", "9223372036854775807", kMost, 0},
                                         NumberCase{"minus_one", "-1", -1, -1},
                                         NumberCase{"largest_int", "2147483647", 2147483647, 2147483647},
                                         NumberCase{"past_int", "2147483648", 2147483648, 0},
                                         NumberCase{"past_64_bits", "18446744073709551616", kMost, 0},
                                         NumberCase{"huge_real", "1e300", kMost, 0},
                                         NumberCase{"huge_negative", "-1e300", kLeast, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(HostileShopFixture, AHundredThousandGoodsAreAllListedWithOneAnnouncement)
{
    constexpr int kGoods = 100000;
    std::string text = "[";
    for (int i = 0; i < kGoods; ++i)
        text += (i ? "," : "") + std::string(R"({"mallid":"M)") + std::to_string(i) + R"(","malltype":"M"})";
    text += "]";
    receive(ShopData::kMallListKey, text);
    // Ends the test on a short list, since the next check reads index 99999. That last item being
    // M99999 shows that the order is kept to the end.
    ASSERT_EQ(count(shop_type::kMall), static_cast<std::size_t>(kGoods));
    EXPECT_STREQ(shop()
                     .getShopItemArrayByType(shop_type::kMall)
                     ->objectAtIndexAs<ShopItemParam>(kGoods - 1)
                     ->getMallId(),
                 "M99999");
    EXPECT_EQ(posts(), std::vector<std::string>{"NotifyShopDataDone 0"});
}

TEST_F(HostileShopFixture, BrokenNamesNeitherCrashNorCostTheItem)
{
    // Incomplete escapes, escapes that decode to broken UTF-8 or a zero byte, and raw bytes that
    // are no UTF-8. Just the number of items is checked below, so this test does not fix what text
    // such a name turns into.
    const std::vector<std::string> names = {"%",        "100%",      "%G1",         "%E7%8E",
                                            "%C0%AF",   "%FF%FE",    "%00hidden",   "\xff\xfe",
                                            "\xe7\x8e", "%25%32%35", "%E7%8E%AB%E7"};
    std::string text = "[";
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? "," : "") + std::string(R"({"mallid":"M)") + std::to_string(i) + R"(","name":")" +
                names[i] + R"("})";
    text += "]";
    receive(ShopData::kMallListKey, text);
    receive(ShopData::kBackpackKey,
            R"([{"id":"88123","name":"%E7%8E"},{"id":"1","name":"%","backpack":"l"}])");
    EXPECT_EQ(count(shop_type::kMall), names.size());
    EXPECT_EQ(count(shop_type::kBackpack), 1u);
    EXPECT_EQ(count(shop_type::kBackpackOthers), 1u);
}

TEST_F(HostileShopFixture, HostileIdsAreKeptButNeverSentAndTheNextValidItemStillSells)
{
    // These pass through two levels of escaping. The third reaches the parser as a\"b and becomes
    // a"b; the fourth reaches it as a\nb and becomes a real line break. The last one repeats a
    // letter that valid ids contain, so its length of 10240 is what rules it out.
    const std::vector<std::string> hostile = {"../a", "a b", "a\\\"b", "a\\nb", std::string(10 * 1024, 'M')};
    std::string mall = "[";
    std::string backpack = "[";
    for (std::size_t i = 0; i < hostile.size(); ++i) {
        mall += (i ? "," : "") + std::string(R"({"mallid":")") + hostile[i] + R"("})";
        backpack += (i ? "," : "") + std::string(R"({"id":")") + hostile[i] + R"("})";
    }
    // The valid id comes last, so it is tried after every refused one and shows that a refusal
    // does not block later commands.
    receive(ShopData::kMallListKey, mall + R"(,{"mallid":"M20031"}])");
    receive(ShopData::kBackpackKey, backpack + R"(,{"id":"88123"}])");
    host().clearCalls();

    engine::RefArray* goods = shop().getShopItemArrayByType(shop_type::kMall);
    engine::RefArray* owned = shop().getShopItemArrayByType(shop_type::kBackpack);
    // Both sizes are checked because the loop below walks the two arrays with one index.
    ASSERT_EQ(goods->count(), hostile.size() + 1);
    ASSERT_EQ(owned->count(), hostile.size() + 1);
    EXPECT_STREQ(goods->objectAtIndexAs<ShopItemParam>(3)->getMallId(), "a\nb");
    for (std::size_t i = 0; i < goods->count(); ++i) {
        const std::string mallId = goods->objectAtIndexAs<ShopItemParam>(i)->getMallId();
        const std::string backpackId = owned->objectAtIndexAs<ShopItemParam>(i)->getBackpackId();
        shop_commands::buyMallItem(mallId);
        shop_commands::sendGift({"bob77@an"}, mallId);
        shop_commands::buyExtendLivetime(backpackId);
        shop_commands::useItemSocket(backpackId);
    }
    // Six items with four commands each make 24 attempts, and just the last four get through, in
    // the order of the calls in the loop.
    EXPECT_EQ(sent(), (std::vector<std::string>{"buy_mall_item M20031", R"(send_gift [["bob77@an"],M20031])",
                                                "buy_extend_livetime 88123", "use_item_socket 88123"}));
}

} // namespace
