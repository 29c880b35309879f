// The shop's counter: each command's answer, money and backpacks, and lines it ignores.
#include "server/game/ShopDesk.h"
#include "server/game/JsonText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace server {
namespace {

// Times handed to the desk are in seconds, so a day later is `now` plus 86400.
constexpr double kDay = 86400;

// Each test gets a fresh book of three accounts with 10000 coins apiece, and one desk that works
// on that book. The account pointers are taken while the book is still growing, so accounts must
// stay at their addresses when later ones are created.
class ShopDeskTest : public ::testing::Test {
protected:
    ShopDeskTest()
    {
        alice = &accounts.create("alice01@an", AccountKind::Password);
        bob = &accounts.create("bob77@an", AccountKind::Password);
        carol = &accounts.create("carol5@an", AccountKind::Password);
    }

    /// The one reply of a command, as "key text".
    std::string answer(Account& buyer, const std::string& line, double now = 0)
    {
        // Only the first blank divides word from argument, so later blanks stay in the argument. A
        // line without a blank, such as "extend_livetime_backpack", is passed on with an empty
        // argument.
        const std::size_t blank = line.find(' ');
        const std::string word = line.substr(0, blank);
        const std::string argument = blank == std::string::npos ? "" : line.substr(blank + 1);
        const ShopOutcome outcome = desk.handle(buyer, word, argument, now);
        // These checks do not end the test, hence the empty string below when there is no reply.
        // Commands that answer at the table or are ignored must call the desk directly.
        EXPECT_TRUE(outcome.ignored.empty()) << line << ": " << outcome.ignored;
        EXPECT_EQ(outcome.replies.size(), 1u) << line;
        return outcome.replies.empty()
                   ? ""
                   : std::to_string(outcome.replies[0].key) + " " + outcome.replies[0].text;
    }
    // Cuts off the key and parses the rest. Text that is no JSON becomes a null value, so the
    // caller's own checks on the list fail instead of a crash here.
    static Json::Value listOf(const std::string& answer)
    {
        return parseJson(answer.substr(answer.find(' ') + 1)).value_or(Json::Value());
    }
    // Keeps the order of the list, so comparisons with the result also pin the order of the
    // answer.
    static std::vector<std::string> itemIds(const Json::Value& list)
    {
        std::vector<std::string> ids;
        for (const Json::Value& entry : list)
            ids.push_back(entry["itemid"].asString());
        return ids;
    }
    /// The backpack id of the newest item of `account`.
    std::string newestItem(const Account& account) { return desk.backpackOf(account.userid).back().id; }

    // Must stay above `desk`: members are built in the order of declaration, and the desk is built
    // from the book.
    AccountBook accounts{10000, 1};
    ShopDesk desk{accounts};
    Account* alice = nullptr;
    Account* bob = nullptr;
    Account* carol = nullptr;
};

TEST_F(ShopDeskTest, TheMallHasEveryTypeStickersExpiriesAndEncodedNames)
{
    const Json::Value mall = listOf(answer(*alice, R"(store ["A","B","C","M","N","U"])"));
    ASSERT_TRUE(mall.isArray());
    // The sets gather what occurs anywhere in the mall, so the checks after the loop do not depend
    // on how many goods there are.
    std::set<std::string> types, tags, groups;
    std::set<int> livetimes;
    for (const Json::Value& goods : mall) {
        types.insert(goods["malltype"].asString());
        tags.insert(goods["tag"].asString());
        groups.insert(goods["itemtype"].asString());
        livetimes.insert(goods["livetime"].asInt());
        for (const char* member : {"name", "itemid", "mallid", "cmoney", "description", "count"})
            EXPECT_TRUE(goods.isMember(member)) << member;
        // A client sends this id back to buy the item, so each id on sale has to pass the shop's
        // own check of ids.
        EXPECT_TRUE(isSafeShopId(goods["mallid"].asString()));
    }
    // Equality, not mere presence: a type that was not asked for fails here too.
    EXPECT_EQ(types, (std::set<std::string>{"A", "B", "C", "M", "N", "U"}));
    EXPECT_TRUE(tags.count("N1") && tags.count("T1") && tags.count(""));
    EXPECT_TRUE(groups.count("l"));
    EXPECT_TRUE(livetimes.count(-1) && livetimes.count(30));
    // Each of the two characters is three bytes in UTF-8, hence six encoded bytes.
    EXPECT_EQ(mall[0]["name"].asString(), "%E7%8E%AB%E7%91%B0") << "玫瑰, URL-encoded";
    EXPECT_EQ(mall[0]["mallid"].asString(), "M20031");

    EXPECT_EQ(itemIds(listOf(answer(*alice, R"(store ["U","C"])"))),
              (std::vector<std::string>{"C-100234", "C-100236"}));
    // An empty list of types is a valid question with an empty answer. An empty argument is not,
    // and is ignored in the malformed lines below.
    EXPECT_EQ(answer(*alice, "store []"), "56 []");
}

TEST_F(ShopDeskTest, PurchasesTakeTheMoneyOrSayWhyNot)
{
    // `money` is what the buyer starts with, and `items` counts the buyer's own backpack, which a
    // gift to others leaves empty.
    struct Case {
        const char* line;
        std::int64_t money;
        const char* reply;
        std::int64_t moneyAfter;
        std::size_t items;
    };
    // The amounts sit on the edge of the price: 1000 buys the item and leaves 0, while 999 buys
    // nothing. Two receivers cost twice 1000, so 10000 becomes 8000 and 1999 is one coin short.
    // One unknown receiver refuses the whole gift, and the known one gets nothing either.
    const Case cases[] = {
        {"buy_mall_item M20031", 10000, "57 [1]", 9000, 1},
        {"buy_mall_item M20031", 1000, "57 [1]", 0, 1},
        {"buy_mall_item M20031", 999, R"(57 [0,"金幣不足"])", 999, 0},
        {"buy_mall_item M99999", 10000, R"(57 [0,"查無此商品"])", 10000, 0},
        {R"(send_gift [["bob77@an","carol5@an"],M20031])", 10000, "57 [1]", 8000, 0},
        {R"(send_gift [["bob77@an","carol5@an"],M20031])", 1999, R"(57 [0,"金幣不足"])", 1999, 0},
        {R"(send_gift [["bob77@an","nobody@an"],M20031])", 10000, R"(57 [0,"查無此玩家"])", 10000, 0},
        {R"(send_gift [["bob77@an"],M99999])", 10000, R"(57 [0,"查無此商品"])", 10000, 0},
    };
    for (const Case& c : cases) {
        // A new book for each case, since its first argument sets the buyer's money and no
        // purchase may carry over.
        AccountBook book(c.money, 1);
        ShopDesk shop(book);
        Account& buyer = book.create("alice01@an", AccountKind::Password);
        book.create("bob77@an", AccountKind::Password);
        book.create("carol5@an", AccountKind::Password);
        const std::string line = c.line;
        const std::size_t blank = line.find(' ');
        const ShopOutcome outcome = shop.handle(buyer, line.substr(0, blank), line.substr(blank + 1), 0);
        ASSERT_EQ(outcome.replies.size(), 1u) << c.line;
        EXPECT_EQ(std::to_string(outcome.replies[0].key) + " " + outcome.replies[0].text, c.reply) << c.line;
        EXPECT_EQ(buyer.player->money, c.moneyAfter) << c.line;
        // The flag has to be true exactly when the balance moved, so a refusal must leave it
        // false.
        EXPECT_EQ(outcome.moneyTaken, c.moneyAfter != c.money) << c.line;
        EXPECT_EQ(shop.backpackOf("alice01@an").size(), c.items) << c.line;
        // A refused gift leaves the pointer null, and then neither backpack may have grown.
        const bool given = outcome.gift != nullptr;
        EXPECT_EQ(shop.backpackOf("bob77@an").size(), given ? 1u : 0u) << c.line;
        EXPECT_EQ(shop.backpackOf("carol5@an").size(), given ? 1u : 0u) << c.line;
    }
}

TEST_F(ShopDeskTest, AGiftNamesItsItemAndReceivers)
{
    const ShopOutcome outcome = desk.handle(*alice, "send_gift", R"([["bob77@an","alice01@an"],M20041])", 0);
    ASSERT_NE(outcome.gift, nullptr);
    EXPECT_EQ(outcome.gift->itemId, "C-100301");
    EXPECT_TRUE(outcome.gift->wearable);
    EXPECT_EQ(outcome.giftReceivers, (std::vector<std::string>{"bob77@an", "alice01@an"}));
    // The buyer's own copy is charged like the other: two at 3000 leave 4000.
    EXPECT_EQ(alice->player->money, 10000 - 2 * 3000);
    EXPECT_EQ(desk.backpackOf("alice01@an").size(), 1u) << "a gift to oneself lands in one's own backpack";
}

TEST_F(ShopDeskTest, BackpackGroupsAreAnsweredApart)
{
    // All three are bought at time 0, the default of `answer`, so the days left below count from
    // there.
    answer(*alice, "buy_mall_item M20031"); // group b, 30 days
    answer(*alice, "buy_mall_item M20036"); // group l
    answer(*alice, "buy_mall_item M20034"); // group a, for ever

    const Json::Value abg = listOf(answer(*alice, "backpack a,b,g", kDay));
    // The items come in the order of purchase, b before a, and not in the order in which the
    // groups were asked for.
    EXPECT_EQ(itemIds(abg), (std::vector<std::string>{"C-100231", "C-100234"}));
    EXPECT_EQ(abg[0]["backpack"].asString(), "b");
    // 30 days less the one that has passed, in seconds. The lasting item shows -1 instead of a
    // time.
    EXPECT_EQ(abg[0]["expire"].asInt64(), 29 * 86400) << "seconds left, a day later";
    EXPECT_EQ(abg[1]["expire"].asInt64(), -1);
    EXPECT_EQ(abg[0]["name"].asString(), "%E7%8E%AB%E7%91%B0");
    EXPECT_NE(abg[0]["id"].asString(), abg[1]["id"].asString());

    const Json::Value l = listOf(answer(*alice, "backpack l"));
    EXPECT_EQ(itemIds(l), (std::vector<std::string>{"C-100236"}));
    EXPECT_EQ(l[0]["backpack"].asString(), "l");
    EXPECT_EQ(answer(*bob, "backpack l"), "62 []");

    // Asked at time 0 and across groups: the answer mixes b and l, and the item without an expiry
    // is left out.
    const Json::Value extendable = listOf(answer(*alice, "extend_livetime_backpack"));
    EXPECT_EQ(itemIds(extendable), (std::vector<std::string>{"C-100231", "C-100236"}))
        << "not the lasting one";
    EXPECT_FALSE(extendable[0].isMember("backpack"));
    EXPECT_EQ(extendable[0]["extend_livetime_cost"].asInt64(), 500);
    EXPECT_EQ(extendable[0]["extend_livetime"].asInt(), 7);
}

TEST_F(ShopDeskTest, AnExtensionAddsItsDaysForItsCost)
{
    answer(*alice, "buy_mall_item M20031");
    // The newest item is the last in the backpack, so its id must be read before the next
    // purchase.
    const std::string rose = newestItem(*alice);
    answer(*alice, "buy_mall_item M20034");
    const std::string cup = newestItem(*alice);
    ASSERT_EQ(alice->player->money, 10000 - 1000 - 5000);

    EXPECT_EQ(answer(*alice, "buy_extend_livetime " + rose), R"(64 {"code":1})");
    EXPECT_EQ(alice->player->money, 4000 - 500);
    // The 7 days are added to the 30 still left and do not replace them, which makes 37.
    EXPECT_EQ(listOf(answer(*alice, "extend_livetime_backpack"))[0]["expire"].asInt64(), 37 * 86400);

    // A lasting item, an id nobody holds and an id with one digit too many are all well formed, so
    // they are answered with code 0 and not ignored.
    for (const std::string& refused : {cup, std::string("99999"), rose + "0"})
        EXPECT_EQ(answer(*alice, "buy_extend_livetime " + refused), R"(64 {"code":0})") << refused;
    EXPECT_EQ(answer(*bob, "buy_extend_livetime " + rose), R"(64 {"code":0})") << "not his";
    // One coin below the cost of 500; the refusal must not touch the balance.
    alice->player->money = 499;
    EXPECT_EQ(answer(*alice, "buy_extend_livetime " + rose), R"(64 {"code":0})");
    EXPECT_EQ(alice->player->money, 499);
}

TEST_F(ShopDeskTest, WearingSetsTheAccessoryAndTakingItOffClearsIt)
{
    answer(*alice, "buy_mall_item M20041");
    // Called directly because `answer` insists on one lobby reply, and this command gives only a
    // table reply.
    const ShopOutcome worn = desk.handle(*alice, "use_item_socket", newestItem(*alice), 0);
    EXPECT_TRUE(worn.replies.empty()) << "nothing in the lobby";
    ASSERT_TRUE(worn.tableReply);
    EXPECT_EQ(worn.tableReply->key, 74);
    EXPECT_EQ(worn.tableReply->text, "C-100301");
    EXPECT_TRUE(worn.accessoryChanged);
    // The player carries the item id, while the command named the backpack id.
    EXPECT_EQ(alice->player->accessory, "C-100301");

    const ShopOutcome off = desk.handle(*alice, "reset_item_socket", "accessory", 0);
    ASSERT_TRUE(off.tableReply);
    EXPECT_EQ(off.tableReply->key, 75);
    EXPECT_EQ(off.tableReply->text, "[1]");
    EXPECT_EQ(alice->player->accessory, "");
}

TEST_F(ShopDeskTest, MalformedLinesAreIgnoredAndChangeNothing)
{
    answer(*alice, "buy_mall_item M20041");
    // A hat that can really be worn, so the line with " x" behind its id is refused for its tail
    // alone.
    const std::string hat = newestItem(*alice);
    const std::int64_t money = alice->player->money;
    // Ignored is not the same as refused: an unknown but well-formed M99999 gets a reply above,
    // while 65 times M gets none because of its length. The id 99999 is ignored by
    // use_item_socket, though buy_extend_livetime answers it.
    const std::pair<const char*, std::string> lines[] = {
        {"store", ""},
        {"store", "[1]"},
        {"store", R"({"A":1})"},
        {"backpack", ""},
        {"backpack", "ab"},
        {"backpack", "a,"},
        {"backpack", "A"},
        {"buy_mall_item", ""},
        {"buy_mall_item", "M2 0031"},
        {"buy_mall_item", "M20031;rm"},
        {"buy_mall_item", std::string(65, 'M')},
        {"send_gift", "M20031"},
        {"send_gift", R"(["bob77@an",M20031])"},
        {"send_gift", R"([[],M20031])"},
        {"send_gift", R"([[1],M20031])"},
        {"send_gift", R"([["bob77@an"],M2 0031])"},
        {"send_gift", R"([["bob77@an"],])"},
        {"send_gift", "[,]"},
        {"send_gift", "["},
        {"buy_extend_livetime", "1 2"},
        {"use_item_socket", ""},
        {"use_item_socket", "99999"},
        {"use_item_socket", hat + " x"},
        {"reset_item_socket", "hat"},
    };
    for (const auto& [word, argument] : lines) {
        const ShopOutcome outcome = desk.handle(*alice, word, argument, 0);
        EXPECT_FALSE(outcome.ignored.empty()) << word << " " << argument;
        EXPECT_TRUE(outcome.replies.empty() && !outcome.tableReply && !outcome.gift)
            << word << " " << argument;
    }
    // The lines all ran against the same desk, so one check at the end covers them together: the
    // hat is still the only item and is not worn.
    EXPECT_EQ(alice->player->money, money);
    EXPECT_EQ(desk.backpackOf("alice01@an").size(), 1u);
    EXPECT_EQ(desk.backpackOf("bob77@an").size(), 0u);
    EXPECT_EQ(alice->player->accessory, "");
}

} // namespace
} // namespace server
