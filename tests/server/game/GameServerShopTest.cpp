// The shop through the server: answers in the lobby and at a table, what the
// table is asked to show, and lines it ignores.
#include "tests/server/game/GameServerFixture.h"

namespace server::testing {
namespace {

using ShopJournal = std::vector<std::string>;

// Adds two logged-in players and short cuts that ask the server for alice's backpack or a player's
// money. The helpers send real lines, so their answers stay in the outbox and count in a later
// keysTo.
class GameServerShop : public GameServerFixture {
protected:
    /// alice01@an (client 1) and bob77@an (client 2) logged in; alice at table T1 when `atTable`.
    void twoPlayers(bool atTable)
    {
        loginAs(1, "alice01@an");
        loginAs(2, "bob77@an");
        if (atTable) game().receive(1, "quickJoinP");
        // Emptied last, so a test sees neither the logins nor alice's "T1 enter" line.
        tables.takeJournal();
        outbox.clear();
    }
    /// The backpack id of alice's first item of group a, b or g.
    std::string firstItemOfAlice()
    {
        game().receive(1, "backpack a,b,g");
        return json(outbox.lastText(1, 62))[0]["id"].asString();
    }
    std::int64_t profileMoney(ClientId client)
    {
        game().receive(client, "session_status");
        return json(outbox.lastText(client, 5))["cmoney"].asInt64();
    }
};

TEST_F(GameServerShop, ALobbyPurchaseAnswers57AndTheProfileShowsTheMoney)
{
    twoPlayers(false);
    game().receive(1, R"(store ["A","B","C","M","N","U"])");
    game().receive(1, "buy_mall_item M20031");
    EXPECT_EQ(outbox.keysTo(1), (std::vector<int>{56, 57})) << "no 140 in the lobby";
    EXPECT_EQ(outbox.lastText(1, 57), "[1]");
    // M20031 costs 1,000; bob's unchanged money shows that just the buyer pays.
    EXPECT_EQ(profileMoney(1), 250000 - 1000);
    EXPECT_EQ(profileMoney(2), 250000);
}

TEST_F(GameServerShop, AtATableMoneyIs140AndGiftsAndAccessoriesGoToTheTable)
{
    twoPlayers(true);
    game().receive(1, "buy_mall_item M20041");
    game().receive(1, R"(send_gift [["bob77@an"],M20031])");
    EXPECT_EQ(outbox.keysTo(1), (std::vector<int>{57, 140, 57, 140}));
    // 3,000 for M20041 and 1,000 for the gift leave 246,000, sent as a bare number.
    EXPECT_EQ(outbox.lastText(1, 140), std::to_string(250000 - 3000 - 1000));
    EXPECT_EQ(tables.takeJournal(), ShopJournal{"T1 gift 1 bob77@an C-100231"})
        << "shop lines stay off the table";
    game().receive(2, "backpack a,b,g");
    // Bob is not at the table and still owns the gift: M20031 in the shop is C-100231 in his
    // backpack.
    EXPECT_EQ(json(outbox.lastText(2, 62))[0]["itemid"].asString(), "C-100231");

    outbox.clear();
    // firstItemOfAlice runs first, as part of the argument, which puts its 62 ahead of the 74.
    game().receive(1, "use_item_socket " + firstItemOfAlice());
    game().receive(1, "reset_item_socket accessory");
    EXPECT_EQ(outbox.keysTo(1), (std::vector<int>{62, 74, 75}));
    EXPECT_EQ(outbox.lastText(1, 74), "C-100301");
    EXPECT_EQ(outbox.lastText(1, 75), "[1]");
    // Putting on and taking off reach the table as the same call, which names just the client.
    EXPECT_EQ(tables.takeJournal(), (ShopJournal{"T1 accessory 1", "T1 accessory 1"}));
}

TEST_F(GameServerShop, WearingInTheLobbySendsNothingButTheProfileKeepsIt)
{
    twoPlayers(false);
    game().receive(1, "buy_mall_item M20041");
    game().receive(1, "use_item_socket " + firstItemOfAlice());
    // 57 is the purchase and 62 the helper's backpack request; use_item_socket adds nothing away
    // from a table.
    EXPECT_EQ(outbox.keysTo(1), (std::vector<int>{57, 62}));
    game().receive(1, "session_status");
    EXPECT_EQ(json(outbox.lastText(1, 5))["accessory"].asString(), "C-100301");
}

TEST_F(GameServerShop, AMalformedLineIsLoggedOnceWithoutItsArgument)
{
    twoPlayers(true);
    game().receive(1, "buy_mall_item M2;0031<hostile>");
    // Alice sits at T1, yet the bad line is neither answered nor passed on to the table.
    EXPECT_TRUE(outbox.sent.empty());
    EXPECT_TRUE(tables.takeJournal().empty());
    const std::string log = logText();
    EXPECT_NE(log.find("buy_mall_item"), std::string::npos) << log;
    EXPECT_EQ(log.find("hostile"), std::string::npos) << log;
}

} // namespace
} // namespace server::testing
