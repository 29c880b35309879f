// Key 62 answers both backpack requests: each answer replaces the lists of the
// groups it carries, and an answer without items empties the group asked for last.
#include "data/ShopDataTestSupport.h"

#include "support/CaseNames.h"

#include "shop/ShopCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using shop_commands::BackpackGroup;
using shop_data_test::ShopDataFixture;
using test_support::PrintTo;

// Groups "a", "b" and "g" belong to the items tab, list 2; group "l" belongs to the others tab,
// list 3.
constexpr char kItemsAnswer[] = R"([{"itemid":"A-1","backpack":"a"},{"itemid":"G-1","backpack":"g"}])";
constexpr char kOthersAnswer[] = R"([{"itemid":"L-1","backpack":"l"},{"itemid":"L-2","backpack":"l"}])";
// The "l" item stands between two items of list 2, so a case with this answer also shows that
// splitting keeps the order within a list: A-1 before B-1.
constexpr char kMixedAnswer[] =
    R"([{"itemid":"A-1","backpack":"a"},{"itemid":"L-1","backpack":"l"},{"itemid":"B-1","backpack":"b"}])";

struct BackpackAnswerCase {
    const char* name;
    // Decides the outcome just for an answer that yields no items; otherwise the groups named in
    // the answer decide which lists change.
    BackpackGroup askedFor;
    const char* answer;
    // Expected content of each tab after the answer, written as item id, slash, item type, as in
    // "A-1/2" or "old-l/3". An "old-" entry means that the answer left the tab alone.
    std::vector<std::string> list2;
    std::vector<std::string> list3;
    std::vector<std::string> posts;
};

class ShopBackpackAnswers : public ShopDataFixture, public testing::WithParamInterface<BackpackAnswerCase> {
protected:
    /// Both tabs already hold an item from earlier answers.
    void SetUp() override
    {
        // The base fixture has to be set up before anything is requested or received.
        ShopDataFixture::SetUp();
        shop_commands::requestBackpack(BackpackGroup::Items);
        receive(ShopData::kBackpackKey, R"([{"itemid":"old-a","backpack":"a"}])");
        shop_commands::requestBackpack(BackpackGroup::Others);
        receive(ShopData::kBackpackKey, R"([{"itemid":"old-l","backpack":"l"}])");
        // Drops the commands and posts of the preparation, so the test body sees just its own
        // request and answer. The group asked for last is still Others at this point, which is why
        // the body makes its own request before it answers.
        host().clearCalls();
        clearPosts();
    }
};

TEST_P(ShopBackpackAnswers, ReplaceTheListsOfTheGroupsTheyCarryAndAnnounceEach)
{
    const BackpackAnswerCase& c = GetParam();
    // The request does two things the test relies on: it sends the command, and it settles which
    // group an empty answer will clear.
    shop_commands::requestBackpack(c.askedFor);
    // The items tab asks for its three groups in a single command, the others tab for "l" alone.
    EXPECT_EQ(sent(),
              std::vector<std::string>{c.askedFor == BackpackGroup::Items ? "backpack a,b,g" : "backpack l"});
    receive(ShopData::kBackpackKey, c.answer);
    EXPECT_EQ(ids(shop_type::kBackpack), c.list2);
    EXPECT_EQ(ids(shop_type::kBackpackOthers), c.list3);
    EXPECT_EQ(posts(), c.posts);
}

// In "[null,7]" both elements are skipped, which leaves no items, so it acts like "[]" and empties
// the tab asked for. The mixed answer gives the same lists and the same posts, 2 before 3, for
// either request. When an answer carries just the group that was not asked for, the tab that was
// asked for keeps its old item and gets no post.
INSTANTIATE_TEST_SUITE_P(
    AnswerByGroupAskedFor, ShopBackpackAnswers,
    testing::Values(
        BackpackAnswerCase{"items_answered",
                           BackpackGroup::Items,
                           kItemsAnswer,
                           {"A-1/2", "G-1/2"},
                           {"old-l/3"},
                           {"NotifyShopDataDone 2"}},
        // Asking again never repeats the "l" items.
        BackpackAnswerCase{"others_answered",
                           BackpackGroup::Others,
                           kOthersAnswer,
                           {"old-a/2"},
                           {"L-1/3", "L-2/3"},
                           {"NotifyShopDataDone 3"}},
        BackpackAnswerCase{
            "items_empty", BackpackGroup::Items, "[]", {}, {"old-l/3"}, {"NotifyShopDataDone 2"}},
        BackpackAnswerCase{
            "others_empty", BackpackGroup::Others, "[]", {"old-a/2"}, {}, {"NotifyShopDataDone 3"}},
        BackpackAnswerCase{"others_only_skipped_elements",
                           BackpackGroup::Others,
                           "[null,7]",
                           {"old-a/2"},
                           {},
                           {"NotifyShopDataDone 3"}},
        // A mixed answer redraws both tabs, whichever was asked for.
        BackpackAnswerCase{"mixed_for_items",
                           BackpackGroup::Items,
                           kMixedAnswer,
                           {"A-1/2", "B-1/2"},
                           {"L-1/3"},
                           {"NotifyShopDataDone 2", "NotifyShopDataDone 3"}},
        BackpackAnswerCase{"mixed_for_others",
                           BackpackGroup::Others,
                           kMixedAnswer,
                           {"A-1/2", "B-1/2"},
                           {"L-1/3"},
                           {"NotifyShopDataDone 2", "NotifyShopDataDone 3"}},
        // An answer of the other group replaces that group only.
        BackpackAnswerCase{"items_for_others",
                           BackpackGroup::Others,
                           kItemsAnswer,
                           {"A-1/2", "G-1/2"},
                           {"old-l/3"},
                           {"NotifyShopDataDone 2"}},
        BackpackAnswerCase{"others_for_items",
                           BackpackGroup::Items,
                           kOthersAnswer,
                           {"old-a/2"},
                           {"L-1/3", "L-2/3"},
                           {"NotifyShopDataDone 3"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ShopDataFixture, AnEmptyBackpackBeforeAnyRequestEmptiesTheItemsTab)
{
    // An item without a "backpack" member counts for the items tab. It gives that tab something to
    // lose, so the emptiness check below means more than an untouched list.
    receive(ShopData::kBackpackKey, R"([{"itemid":"A-1"}])");
    receive(ShopData::kBackpackKey, R"([{"itemid":"L-1","backpack":"l"}])");
    clearPosts();
    // No request was made in this test, so the empty answer falls back to the items group; L-1 in
    // the others tab survives.
    receive(ShopData::kBackpackKey, "[]");
    EXPECT_TRUE(ids(shop_type::kBackpack).empty());
    EXPECT_EQ(ids(shop_type::kBackpackOthers), std::vector<std::string>{"L-1/3"});
    EXPECT_EQ(posts(), std::vector<std::string>{"NotifyShopDataDone 2"});
}

} // namespace
