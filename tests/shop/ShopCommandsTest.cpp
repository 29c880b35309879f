// The shop's lines to the server: their exact form, and that no id from the
// server can change a command or add a second one.
#include "support/CaseNames.h"
#include "support/GameFixture.h"
#include "support/UsualHost.h"

#include "core/DataModal.h"
#include "core/GameGlobal.h"
#include "data/ShopData.h"
#include "shop/ShopCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using test_support::PrintTo;

// Drives the shop_commands functions against the usual test host and reads back the lines they
// send. Each test calls one or more commands, then checks sent(). Rows in the two tables below
// cover exact wording and refused ids; the plain tests cover gift accounts and a missing data
// modal.
class ShopCommandsTest : public testing_support::GameFixture {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base fixture has to be set up
        // explicitly here.
        GameFixture::SetUp();
        registerUsualHost();
        GameGlobal::initDataModal();
    }
    // Tests compare the whole list or its size, so an extra line fails as surely as a missing one.
    std::vector<std::string> sent() { return testing_support::sentLines(host()); }
};

// The call is wrapped in a function because rows are built before any SetUp has run; it executes
// only in the test body, with the host and data modal in place.
struct CommandCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    std::function<void()> send;
    std::string line;
};

class ShopCommandLines : public ShopCommandsTest, public testing::WithParamInterface<CommandCase> {};

TEST_P(ShopCommandLines, SendExactlyTheirLine)
{
    GetParam().send();
    // Comparing with a one-element list also rejects a command that sends nothing or sends twice.
    EXPECT_EQ(sent(), std::vector<std::string>{GetParam().line});
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ShopCommandLines,
    testing::Values(
        CommandCase{"mall_list", [] { shop_commands::requestMallList(); },
                    R"(store ["A","B","C","M","N","U"])"},
        CommandCase{"extendable", [] { shop_commands::requestExtendable(); }, "extend_livetime_backpack"},
        CommandCase{"backpack_items",
                    [] { shop_commands::requestBackpack(shop_commands::BackpackGroup::Items); },
                    "backpack a,b,g"},
        CommandCase{"backpack_others",
                    [] { shop_commands::requestBackpack(shop_commands::BackpackGroup::Others); },
                    "backpack l"},
        CommandCase{"buy", [] { shop_commands::buyMallItem("M20031"); }, "buy_mall_item M20031"},
        CommandCase{"gift", [] { shop_commands::sendGift({"bob77@an"}, "M20031"); },
                    R"(send_gift [["bob77@an"],M20031])"},
        CommandCase{"gift_to_the_table",
                    [] {
                        // The accounts keep the order given, with no blank after the commas.
                        shop_commands::sendGift({"bob77@an", "alice01@an", "carol5@an"}, "M20031");
                    },
                    R"(send_gift [["bob77@an","alice01@an","carol5@an"],M20031])"},
        // Each account is quoted once, and what it holds is escaped, never a second token.
        CommandCase{"account_with_quote", [] { shop_commands::sendGift({"a\"b"}, "M1"); },
                    R"(send_gift [["a\"b"],M1])"},
        CommandCase{"account_with_line_break", [] { shop_commands::sendGift({"a\nb"}, "M1"); },
                    R"(send_gift [["a\nb"],M1])"},
        CommandCase{"account_with_blank", [] { shop_commands::sendGift({"a b"}, "M1"); },
                    R"(send_gift [["a\u0020b"],M1])"},
        CommandCase{"extension", [] { shop_commands::buyExtendLivetime("88123"); },
                    "buy_extend_livetime 88123"},
        CommandCase{"wear", [] { shop_commands::useItemSocket("88123"); }, "use_item_socket 88123"},
        CommandCase{"take_off", [] { shop_commands::resetItemSocket(); }, "reset_item_socket accessory"}),
    [](const auto& test) { return std::string(test.param.name); });

struct IdCase {
    const char* name;
    std::string id;
    // Expected both from isSafeShopId and from each sender, whose return value says whether it
    // sent.
    bool safe;
};

class ShopIds : public ShopCommandsTest, public testing::WithParamInterface<IdCase> {};

TEST_P(ShopIds, OnlyASafeIdIsEverSent)
{
    const IdCase& c = GetParam();
    EXPECT_EQ(shop_commands::isSafeShopId(c.id), c.safe);
    EXPECT_EQ(shop_commands::buyMallItem(c.id), c.safe);
    EXPECT_EQ(shop_commands::sendGift({"bob77@an"}, c.id), c.safe);
    EXPECT_EQ(shop_commands::buyExtendLivetime(c.id), c.safe);
    EXPECT_EQ(shop_commands::useItemSocket(c.id), c.safe);
    // Four of the calls above send, so an accepted id leaves four lines; a refused one leaves
    // none, not even a shortened or escaped form.
    EXPECT_EQ(sent().size(), c.safe ? 4u : 0u);
}

// Length is accepted up to 64 and refused from 65. The nul row passes its length of 3, since a
// plain literal would stop at the nul and become the acceptable "a".
INSTANTIATE_TEST_SUITE_P(
    Ids, ShopIds,
    testing::Values(IdCase{"mall_id", "M20031", true}, IdCase{"every_allowed_character", "aZ09_-.", true},
                    IdCase{"sixty_four_characters", std::string(64, 'x'), true},
                    IdCase{"sixty_five_characters", std::string(65, 'x'), false}, IdCase{"empty", "", false},
                    IdCase{"path", "../a", false}, IdCase{"blank", "a b", false},
                    IdCase{"M1_blank", "M1 2", false}, IdCase{"bracket", "M1]", false},
                    IdCase{"comma", "M1,M2", false}, IdCase{"quote", "a\"b", false},
                    IdCase{"line_break", "a\nb", false},
                    IdCase{"second_command", "M1\nbuy_mall_item M2", false}, IdCase{"tab", "a\tb", false},
                    IdCase{"nul", std::string("a\0b", 3), false}, IdCase{"not_ascii", "玫瑰", false},
                    IdCase{"ten_kilobytes", std::string(10 * 1024, 'M'), false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ShopCommandsTest, AGiftToNobodySendsNothing)
{
    EXPECT_FALSE(shop_commands::sendGift({}, "M20031"));
    // One empty account refuses the whole gift; it is not dropped in favour of the valid one.
    EXPECT_FALSE(shop_commands::sendGift({"bob77@an", ""}, "M20031"));
    EXPECT_TRUE(sent().empty());
}

// Unlike ids, odd accounts are not refused: sendGift returns true for each, and escaping keeps
// them inside the line.
TEST_F(ShopCommandsTest, HostileAccountsStayInsideOneLineOfTwoWords)
{
    const std::vector<std::string> accounts = {
        "../a", "a b", "a\"b", "a\nb", "a\r\nb", "a\\b", "a\tb", std::string(10 * 1024, 'a') + " " + "b"};
    for (const std::string& account : accounts)
        EXPECT_TRUE(shop_commands::sendGift({account, "bob77@an"}, "M1"));
    for (const std::string& line : sent()) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 1) << line;
    }
}

TEST_F(ShopCommandsTest, TheBackpackRequestIsSentWithoutARegistryToo)
{
    // Takes away the data modal that SetUp created, so the request has to work without it.
    GameGlobal::destoryDataModal();
    shop_commands::requestBackpack(shop_commands::BackpackGroup::Others);
    EXPECT_EQ(sent(), std::vector<std::string>{"backpack l"});
}

} // namespace
