// The shop data's messages: what each key puts into the lists and what it posts.
#include "data/ShopDataTestSupport.h"

#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using shop_data_test::gameText;
using shop_data_test::ShopDataFixture;
using test_support::PrintTo;

// The rose of the buying walk-through, and the hat of the backpack one.
const std::string kRose =
    R"({"name":"%E7%8E%AB%E7%91%B0","itemid":"C-100231","mallid":"M20031","cmoney":1000,"tag":"N1",)"
    R"("description":"Rose","count":1,"malltype":"M","itemtype":"b","livetime":30})";
// Has no mallid, tag, malltype, cmoney or livetime, so the tests that list it expect those as
// empty or 0. One test swaps its group by searching for the exact text of the "backpack" member,
// so keep that spelling without spaces.
const std::string kHat =
    R"({"name":"Hat","id":"88123","itemid":"C-100231","count":1,"extend_livetime_cost":500,)"
    R"("extend_livetime":7,"itemtype":"a","expire":90061,"description":"","backpack":"a"})";

TEST_F(ShopDataFixture, AMallListFillsTheMallWithEveryMemberAndSaysSo)
{
    // The flag is false before the first mall list and true after it, so both checks are needed to
    // show that the message sets it.
    EXPECT_FALSE(shop().getGetShopItemDone());
    // The null between the two goods must not take up an index: M7 is expected at 1. Names are
    // URL-decoded, so the escapes become 玫瑰 and the plus sign in "a+b" a space. The price
    // 9000000000 does not fit into 32 bits.
    receive(ShopData::kMallListKey,
            "[" + kRose + R"(,null,{"mallid":"M7","cmoney":9000000000,"name":"a+b"}])");

    ASSERT_EQ(count(shop_type::kMall), 2u) << "the null element is skipped";
    EXPECT_EQ(
        item(shop_type::kMall, 0),
        "type 0 name \"玫瑰\" mall M20031 item C-100231 backpack  tag N1 malltype M itemtype b cmoney 1000 "
        "count 1 livetime 30 expire 0 cost 0 extend 0 description \"Rose\"");
    EXPECT_EQ(
        item(shop_type::kMall, 1),
        "type 0 name \"a b\" mall M7 item  backpack  tag  malltype  itemtype  cmoney 9000000000 count 0 "
        "livetime 0 expire 0 cost 0 extend 0 description \"\"")
        << "missing members read as empty texts and 0; the price is 64-bit";
    EXPECT_TRUE(shop().getGetShopItemDone());
    EXPECT_EQ(posts(), std::vector<std::string>{"NotifyShopDataDone 0"});
}

// A mall list replaces the whole list instead of adding to it, and each message makes its own
// post, even with the same type as the one before.
TEST_F(ShopDataFixture, AMallListTwiceInARowLeavesOnlyTheSecond)
{
    receive(ShopData::kMallListKey, R"([{"itemid":"first-1"},{"itemid":"first-2"}])");
    receive(ShopData::kMallListKey, R"([{"itemid":"second"}])");
    EXPECT_EQ(ids(shop_type::kMall), std::vector<std::string>{"second/0"});
    EXPECT_EQ(posts(), (std::vector<std::string>{"NotifyShopDataDone 0", "NotifyShopDataDone 0"}));
}

TEST_F(ShopDataFixture, ABackpackItemCarriesItsBackpackIdCostAndExpiry)
{
    receive(ShopData::kBackpackKey, "[" + kHat + "]");
    EXPECT_EQ(
        item(shop_type::kBackpack, 0),
        "type 2 name \"Hat\" mall  item C-100231 backpack 88123 tag  malltype  itemtype a cmoney 0 count 1 "
        "livetime 0 expire 90061 cost 500 extend 7 description \"\"");
    EXPECT_EQ(posts(), std::vector<std::string>{"NotifyShopDataDone 2"});
}

// The group picks both the list and the type stored in the item, here 3. List 2 gets no post,
// since the answer carries nothing for it.
TEST_F(ShopDataFixture, AnItemOfTheLGroupGoesToListThreeWithTypeThree)
{
    receive(ShopData::kBackpackKey, R"([{"itemid":"L-1","id":"77","backpack":"l","name":"%E7%8E%AB"}])");
    EXPECT_TRUE(ids(shop_type::kBackpack).empty());
    EXPECT_EQ(ids(shop_type::kBackpackOthers), std::vector<std::string>{"L-1/3"});
    EXPECT_EQ(posts(), std::vector<std::string>{"NotifyShopDataDone 3"});
}

TEST_F(ShopDataFixture, TheExtensionListHasTheBackpackMembersAndIgnoresTheGroup)
{
    // Puts in an item that the second message has to replace; the count of 1 below checks that.
    receive(ShopData::kExtendableKey, R"([{"itemid":"old"}])");
    std::string hatOfGroupL = kHat;
    // The 14 is the length of the replaced text, quotes and colon included, so it has to change
    // together with that text. If the search found nothing, replace would throw std::out_of_range.
    hatOfGroupL.replace(hatOfGroupL.find(R"("backpack":"a")"), 14, R"("backpack":"l")");
    receive(ShopData::kExtendableKey, "[" + hatOfGroupL + "]");

    EXPECT_EQ(
        item(shop_type::kExtendable, 0),
        "type 1 name \"Hat\" mall  item C-100231 backpack 88123 tag  malltype  itemtype a cmoney 0 count 1 "
        "livetime 0 expire 90061 cost 500 extend 7 description \"\"");
    EXPECT_EQ(count(shop_type::kExtendable), 1u);
    // The hat now says group "l", which would send it to list 3 under the backpack key; under the
    // extension key it stays in list 1.
    EXPECT_TRUE(ids(shop_type::kBackpackOthers).empty());
    EXPECT_EQ(posts(), (std::vector<std::string>{"NotifyShopDataDone 1", "NotifyShopDataDone 1"}));
}

/// A purchase or extension result and the one "NotifyBuyShopDone" it makes.
struct ResultCase {
    const char* name;
    SocketKey key;
    std::string text;
    int code;
    /// The server's own text, or the key of the game's string table when `localised`.
    std::string message;
    // True by default, so a case leaves it out when its message is a string table key and writes
    // false for the server's own text or for none.
    bool localised = true;
};

class ShopResults : public ShopDataFixture, public testing::WithParamInterface<ResultCase> {};

TEST_P(ShopResults, PostOneReportWithTheCodeAndItsText)
{
    const ResultCase& c = GetParam();
    receive(c.key, c.text);
    // An empty message that is not localised still leaves the space after the code, as in
    // "NotifyBuyShopDone 0 ".
    const std::string message = c.localised ? gameText(c.message.c_str()) : c.message;
    EXPECT_EQ(posts(),
              std::vector<std::string>{"NotifyBuyShopDone " + std::to_string(c.code) + " " + message});
}

// The two keys judge codes differently. For 57, 0 is the refusal, and 2 and -1 count as bought;
// for 64, code 2 is a failure like 0, though the post still reports 2. A missing code reads as 0,
// so "[]" and "{}" are refusals, and a code sent as the text "1" works like the number.
INSTANTIATE_TEST_SUITE_P(
    Keys57And64, ShopResults,
    testing::Values(ResultCase{"bought", 57, "[1]", 1, "購買成功"},
                    ResultCase{"refused_with_its_text", 57, R"([0,"庫存不足"])", 0, "庫存不足", false},
                    // Every code but 0 is a success, whatever text comes with it.
                    ResultCase{"other_success_code", 57, R"([2,"ignored"])", 2, "購買成功"},
                    ResultCase{"negative_success_code", 57, "[-1]", -1, "購買成功"},
                    ResultCase{"code_as_text", 57, R"(["1"])", 1, "購買成功"},
                    ResultCase{"refused_without_text", 57, "[0]", 0, "", false},
                    ResultCase{"empty_answer_is_a_refusal", 57, "[]", 0, "", false},
                    ResultCase{"extended", 64, R"({"code":1})", 1, "延效成功"},
                    ResultCase{"extension_code_2_failed", 64, R"({"code":2})", 2, "延效失敗"},
                    ResultCase{"extension_refused", 64, R"({"code":0})", 0, "延效失敗"},
                    ResultCase{"extension_without_code", 64, "{}", 0, "延效失敗"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ShopDataFixture, OtherKeysAndUnparsableTextsChangeNothing)
{
    receive(ShopData::kMallListKey, "[" + kRose + "]");
    receive(ShopData::kBackpackKey, "[" + kHat + "]");
    clearPosts();
    // These keys get a well-formed list, so the key is the one reason it is ignored.
    for (SocketKey key : {55, 58, 59, 60, 61, 65, 74, 75})
        receive(key, "[" + kRose + "]");
    // Here the keys are ones the shop data handles, and the text is at fault: first cut off in the
    // middle, then null. Neither may post or empty a list, so the checks below still find the rose
    // and the hat.
    for (SocketKey key : {56, 57, 62, 63, 64}) {
        receive(key, R"([{"itemid":"x")");
        shop().processKeyValue(key, nullptr);
    }
    EXPECT_TRUE(posts().empty());
    EXPECT_EQ(ids(shop_type::kMall), std::vector<std::string>{"C-100231/0"});
    EXPECT_EQ(ids(shop_type::kBackpack), std::vector<std::string>{"C-100231/2"});
}

TEST_F(ShopDataFixture, LeavingTheLobbyEmptiesEveryListAndAsksForTheMallAgain)
{
    // Three messages fill all four lists, the last one both backpack tabs, so the loop below finds
    // no list that was empty from the start.
    receive(ShopData::kMallListKey, "[" + kRose + "]");
    receive(ShopData::kExtendableKey, "[" + kHat + "]");
    receive(ShopData::kBackpackKey, "[" + kHat + R"(,{"itemid":"L-1","backpack":"l"}])");
    clearPosts();

    shop().resetAllValue();
    for (ShopType type = 0; type < shop_type::kListCount; ++type)
        EXPECT_EQ(count(type), 0u) << type;
    // The flag set by the mall list has to fall back together with the lists; otherwise it would
    // still report goods that are gone.
    EXPECT_FALSE(shop().getGetShopItemDone());
    EXPECT_TRUE(posts().empty()) << "no screen is open to redraw";
}

TEST_F(ShopDataFixture, OnlyTypesZeroToThreeHaveALists)
{
    // One value below the range, one named type without a list, and one far above it. Each gives
    // null, not an empty array, so a caller with an unchecked type has to test the pointer first.
    for (ShopType type : {-1, shop_type::kPictureOnly, 1000})
        EXPECT_EQ(shop().getShopItemArrayByType(type), nullptr);
}

} // namespace
